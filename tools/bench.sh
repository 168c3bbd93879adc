#!/usr/bin/env bash
# Runs every benchmark of a build five times, briefly, and prints the mean,
# median and spread of its figures (one short run on a shared machine can be
# off by a tenth or more).
#   tools/bench.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/normal}
# The tests hold the software GL driver to 2 threads; the benchmarks draw with
# the threads each names (the driver's default otherwise), as on a player's machine.
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "-- $(basename "$b")"
  env -u LP_NUM_THREADS "$b" --benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
