#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   tools/build.sh normal|sanitize|tsan|fuzz [build-dir]
# The tsan flavour builds only the parallel load test (and the bundle it reads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-normal}
dir=${2:-$root/build/$flavour}
jobs=$(nproc)
targets=()

case "$flavour" in
  normal)   flags=() ;;
  sanitize) flags=(-DRAILUX_SANITIZE=ON -DRAILUX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
  tsan)     flags=(-DRAILUX_TSAN=ON -DRAILUX_BENCH=OFF); targets=(--target railux_loading_tests map_packages) ;;
  fuzz)     flags=(-DRAILUX_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build.sh: unknown flavour $flavour" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}"
