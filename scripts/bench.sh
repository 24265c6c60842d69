#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs each one in build-bench/bench/, printing its figures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DSALON_BENCH=ON -DSALON_TESTS=OFF
cmake --build "$root/build-bench" -j"$(nproc)"

# The benchmarks sit one folder below the Resources folder that the build makes.
export SALON_RESOURCES="$root/build-bench/Resources"
ran=0
failed=()
for bench in "$root"/build-bench/bench/*; do
    [[ -f "$bench" && -x "$bench" ]] || continue
    ran=$((ran + 1))
    echo "== $(basename "$bench")"
    "$bench" || failed+=("$(basename "$bench")")
done

if ((ran == 0)); then
    echo "bench: no benchmarks were built (bench/ has no sources yet)"
elif ((${#failed[@]} > 0)); then
    echo "bench: failed: ${failed[*]}" >&2
    exit 1
fi
