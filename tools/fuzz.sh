#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, all at once, each
# from its seed corpus in tests/fuzz/corpus/<name> and the seeds that live
# elsewhere in the tree (see extra_seeds). Any crash, leak or hang
# fails the run. The crash, leak and timeout files a run finds, with the
# failing target's log, are kept in the artifacts folder the script prints
# (RAILUX_FUZZ_ARTIFACTS, else build-dir/fuzz-artifacts).
#   tools/fuzz.sh [build-dir] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/fuzz}" && pwd)
seconds=${2:-30}
artifacts=${RAILUX_FUZZ_ARTIFACTS:-$dir/fuzz-artifacts}
mkdir -p "$artifacts"
artifacts=$(cd "$artifacts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The targets' own temporary files go with the run's, whatever they leave.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# Files of the tree that are seeds of a target as they stand: the bundle's GUI
# files, the demo's input scripts.
extra_seeds() {
  case $1 in
    gui_dialog) ls "$root"/data/bundle/Data/Vision/Samples/Engine/Railux1.2/GUI/*.xml ;;
    touch_script) ls "$root"/tools/demo/*.touch ;;
  esac
}

pids=()
names=()
for target in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  extra_seeds "${name#fuzz_}" | while read -r seed; do cp "$seed" "$corpus"/; done
  ( cd "$work" && "$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      "-artifact_prefix=$artifacts/$name-" >"$work/$name.log" 2>&1 ) &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -Eo 'Done [0-9]+ runs' "$work/${names[$i]}.log" | tail -1)"
  else
    echo "fuzz ${names[$i]}: FAILED"
    tail -n 60 "$work/${names[$i]}.log"
    cp "$work/${names[$i]}.log" "$artifacts/"
    status=1
  fi
done
echo "fuzz: crash, leak and timeout files are kept in $artifacts"
exit $status
