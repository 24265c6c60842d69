#!/usr/bin/env bash
# Builds the game (Release) and starts it: in a window when there is a display, otherwise headless
# through the scripted tours (the app's start, then the runtime demo), whose screenshots and state dumps
# land in out/tour/ and out/demo-tour/.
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
echo "play: no display; running the scripted tours headless (scripts/tour.txt, scripts/demo-tour.txt)"
status=0
# Paced to real time: the SDK's start-up answers from a thread of its own, in real time, before the menu opens.
build/salon --headless --realtime --script scripts/tour.txt --data-dir out/data "$@" || status=$?
build/salon --headless --scene 2 --script scripts/demo-tour.txt --data-dir out/data "$@" || status=$?
for folder in out/tour out/demo-tour; do
    if [[ -d $folder ]]; then
        echo "play: $root/$folder/"
        ls -l "$folder"
    fi
done
exit "$status"
