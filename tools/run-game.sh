#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window; the
# arguments go to the game. Without a display (no DISPLAY and no
# WAYLAND_DISPLAY) it plays the scripted demo headless instead, writes the
# demo's screenshots into a folder it prints, and ends with exit code 0.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build/normal
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" -j "$(nproc)" --target railux2 map_packages
game=$dir/railux2

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" --data "$dir/bundle" "$@"
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/railux2-demo.XXXXXX")
# A writable folder of its own: the demo is always a first start, which asks for the language.
export XDG_DATA_HOME=$out/appdata XDG_CACHE_HOME=$out/cache
export LP_NUM_THREADS=${LP_NUM_THREADS:-4} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# Frame numbers at 60 frames per second of engine time.
shots=(
  60=01-launch-first-logo.png
  240=02-launch-second-logo.png
  438=03-language-choice.png
  480=04-menu.png
  564=05-options.png
  738=06-credits.png
  924=07-maps.png
  1020=08-scenario-and-train.png
  1050=09-loading.png
)
args=(--headless --data "$dir/bundle" --fixed-step 0.0166667 --frames 1080
      --input "$root/tools/demo/first-start.touch")
for shot in "${shots[@]}"; do
  args+=(--screenshot-at "${shot%%=*}=$out/${shot#*=}")
done
echo "run-game: no display; playing the scripted demo headless"
"$game" "${args[@]}"
echo "run-game: the demo's screenshots are in $out"
