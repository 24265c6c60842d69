#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-asan" -DSALON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_TESTS=ON \
    -DSALON_BENCH=OFF
cmake --build "$root/build-asan" -j"$(nproc)"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
