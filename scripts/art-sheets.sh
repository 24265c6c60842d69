#!/usr/bin/env bash
# Builds the art and draws docs/art/contact-sheet.png (every sprite with its resource path) and
# docs/art/animals.png (the 20 animals seated, each wearing its first hairdo).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF -DSALON_BENCH=OFF
cmake --build "$root/build" -j"$(nproc)" --target salon_assets artsheet
mkdir -p "$root/docs/art"
SDL_VIDEODRIVER=dummy "$root/build/tools/artsheet/artsheet" --resources "$root/build/Resources" \
    --contact-sheet "$root/docs/art/contact-sheet.png" --animals "$root/docs/art/animals.png"
