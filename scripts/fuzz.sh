#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer) and runs each one for
# FUZZ_SECONDS (default 120) seconds, starting from its seed corpus in fuzz/corpus/. New inputs collect in
# build-fuzz/corpus/; crashes are written to build-fuzz/crashes/ and make the command fail.
#   bash scripts/fuzz.sh [TARGET...]      (default: every *Fuzz target)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-120}"

bash "$root/scripts/install-deps.sh" clang libclang-rt-14-dev
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_FUZZ=ON -DSALON_TESTS=OFF -DSALON_BENCH=OFF

targets=("$@")
if ((${#targets[@]} == 0)); then
    for src in "$root"/fuzz/*Fuzz.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi
cmake --build "$root/build-fuzz" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$root/build-fuzz/crashes"
failed=()
for target in "${targets[@]}"; do
    corpus="$root/build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target for ${seconds}s"
    if ! "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -artifact_prefix="$root/build-fuzz/crashes/$target-" "$corpus" "$root/fuzz/corpus/$target"; then
        failed+=("$target")
    fi
done
if ((${#failed[@]} > 0)); then
    echo "fuzz: failures in ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
    exit 1
fi
echo "fuzz: no failures"
