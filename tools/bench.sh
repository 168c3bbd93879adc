#!/usr/bin/env bash
# Runs every benchmark of a build once, briefly, and prints its figures.
#   tools/bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/normal}
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "-- $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
