#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window; the
# arguments go to the game. Without a display (no DISPLAY and no
# WAYLAND_DISPLAY) it plays the scripted demo headless instead (the games of
# tools/demo/games.txt), writes the demo's screenshots into a folder it
# prints, and ends with exit code 0 when every game reached its completion
# panel (the game prints "Final score: N" then), 1 when one did not.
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
export LP_NUM_THREADS=${LP_NUM_THREADS:-4} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
echo "run-game: no display; playing the scripted demo headless (screenshots in $out)"

# One whole game over a bundled map package: the walk through every screen of
# first-start.touch with the package's place in the menu's sorted list (y of
# its item), then in-game.touch; the run ends after the given frames at 60
# frames per second of engine time, a little after the driver's timetable.
# Fails when the game ends without having shown its completion panel.
play() {
  local package=$1 item_y=$2 frames=$3
  local run=$out/$package
  mkdir -p "$run"
  sed "s/^15.1 press 0 600 368$/15.1 press 0 600 $item_y/" "$root/tools/demo/first-start.touch" > "$run/play.touch"
  cat "$root/tools/demo/in-game.touch" >> "$run/play.touch"
  local shots=(
    60=01-launch-first-logo.png
    240=02-launch-second-logo.png
    438=03-language-choice.png
    480=04-menu.png
    564=05-options.png
    738=06-credits.png
    924=07-maps.png
    1020=08-scenario-and-train.png
    1050=09-loading.png
    1260=10-cab-at-the-first-stop.png
    3300=11-cab-driving.png
    3720=12-orbit-view.png
    4080=13-fixed-view.png
    4500=14-cab-again.png
    "$((frames - 10))=15-complete.png"
  )
  local args=(--headless --data "$dir/bundle" --fixed-step 0.0166667 --frames "$frames" --input "$run/play.touch")
  for shot in "${shots[@]}"; do
    args+=(--screenshot-at "${shot%%=*}=$run/${shot#*=}")
  done
  echo "run-game: $package"
  # A writable folder of its own: every run is a first start, which asks for the language.
  XDG_DATA_HOME=$run/appdata XDG_CACHE_HOME=$run/cache "$game" "${args[@]}" < /dev/null | tee "$run/output.txt"
  local status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "run-game: $package: the game ended with exit code $status" >&2
    return 1
  fi
  if ! grep -q '^Final score: ' "$run/output.txt"; then
    echo "run-game: $package: the game did not reach its completion panel" >&2
    return 1
  fi
}

failed=0
while read -r package item_y frames; do
  play "$package" "$item_y" "$frames" || failed=1
done < <(grep -v -e '^#' -e '^[[:space:]]*$' "$root/tools/demo/games.txt")
exit "$failed"
