#!/usr/bin/env bash
# Writes the reference pictures of the screen tests (tests/screens/reference)
# anew from the screens as the game draws them now, for a change of the
# screens that is meant: builds the normal flavour's screen tests, runs them
# with RAILUX_UPDATE_SCREEN_REFERENCES=1, then runs them again as a check.
# Look at the pictures before you commit them.
#   tools/update-screen-references.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/normal}
jobs=$(( $(nproc) < 5 ? $(nproc) : 5 ))

export LP_NUM_THREADS=2 ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S "$root" -B "$dir" -G Ninja >/dev/null
cmake --build "$dir" -j "$jobs" --target bundle railux_screens_tests
cd "$dir/tests"
# The layout checks may fail while the references are written; the pictures are written all the same.
RAILUX_UPDATE_SCREEN_REFERENCES=1 ./railux_screens_tests --gtest_filter='Languages/HardScreensTest.*' \
  --gtest_brief=1 >/dev/null || true
echo "references written to $root/tests/screens/reference:"
git -C "$root" status --short -- tests/screens/reference
# The same screens again must match what was just written: the screens are drawn deterministically.
./railux_screens_tests --gtest_filter='Languages/HardScreensTest.*' --gtest_brief=1 2>&1 |
  grep -E "differ from the reference|no reference" && { echo "the references do not repeat" >&2; exit 1; }
echo "the references repeat"
