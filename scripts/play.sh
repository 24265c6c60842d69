#!/usr/bin/env bash
# Builds the game (Release) and starts it: in a window when there is a display, otherwise headless
# through the scripted tour, whose state dumps land in out/tour/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF -DSALON_BENCH=OFF
cmake --build "$root/build" -j"$(nproc)"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$root/build/salon" "$@"
fi

# The tour's paths are relative to the current folder, so it runs from the repo root.
cd "$root"
echo "play: no display; running the scripted tour headless (scripts/tour.txt)"
status=0
build/salon --headless --script scripts/tour.txt --data-dir out/data "$@" || status=$?
echo "play: the tour's outputs are in $root/out/tour/"
if [[ -d out/tour ]]; then
    ls -l out/tour
fi
exit "$status"
