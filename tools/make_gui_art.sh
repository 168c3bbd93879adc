#!/usr/bin/env bash
# Builds the GUI picture generator and redraws the dialogs' pictures into the
# bundle's GUI folder. The pictures are committed; run this after changing
# tools/gui_art/make_gui_art.cpp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$out/make_gui_art" "$root/tools/gui_art/make_gui_art.cpp" \
  $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
"$out/make_gui_art" "$root/data/bundle/Data/Vision/Samples/Engine/Railux1.2/GUI"
