#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
# -O1 with line tables: what the sanitizers need for speed and readable reports, at half the compile time of
# -O2 -g, so the whole run stays short on a small machine.
cmake -S "$root" -B "$root/build-asan" -DSALON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_TESTS=ON \
    -DSALON_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
cmake --build "$root/build-asan" -j"$(nproc)"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
