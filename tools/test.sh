#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a normal build,
# an AddressSanitizer + UndefinedBehaviorSanitizer build (both also running
# every test program whole and shuffled), the benchmarks once
# (their figures are printed), and a short run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The stages in the order they run. When one fails, the script says which
# one and which stages after it did not run, and exits with its status.
stages=("normal build" "normal tests" "normal whole-shuffled"
        "sanitizer build" "sanitizer tests" "sanitizer whole-shuffled"
        "thread sanitizer" "benchmarks" "fuzzing")
current=-1  # index of the stage running; -1 before the first
stage() {
  local i
  for i in "${!stages[@]}"; do
    if [ "${stages[$i]}" = "$1" ]; then
      current=$i
      echo "== $1"
      return
    fi
  done
  echo "test.sh: unknown stage $1" >&2
  exit 2
}
report_stages() {
  local status=$? left
  [ "$status" -eq 0 ] && return
  if [ "$current" -ge 0 ]; then
    echo "test.sh: stage '${stages[$current]}' failed (exit status $status)" >&2
  else
    echo "test.sh: the set-up failed (exit status $status)" >&2
  fi
  left=("${stages[@]:$((current + 1))}")
  if [ "${#left[@]}" -gt 0 ]; then
    printf -v left '%s, ' "${left[@]}"
    echo "test.sh: not run: ${left%, }" >&2
  fi
  exit "$status"
}
trap report_stages EXIT

"$root/tools/install-deps.sh"

export LP_NUM_THREADS=2 ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

# ctest runs each case in a process of its own; this runs every test program
# whole, its cases shuffled, three times over, so a case that depends on what
# ran before it in the process fails here.
# A program's output is shown only when it fails.
run_whole_shuffled() {
  local dir=$1/tests program log
  log=$(mktemp)
  for program in "$dir"/railux_*_tests; do
    echo "-- $(basename "$program") whole, shuffled, 3 times"
    if ! (cd "$dir" && "$program" --gtest_shuffle --gtest_repeat=3 --gtest_brief=1) >"$log" 2>&1; then
      cat "$log"
      rm -f "$log"
      return 1
    fi
  done
  rm -f "$log"
}

stage "normal build"
"$root/tools/build.sh" normal
stage "normal tests"
ctest --test-dir "$root/build/normal" -j "$jobs" --output-on-failure
stage "normal whole-shuffled"
run_whole_shuffled "$root/build/normal"

stage "sanitizer build"
"$root/tools/build.sh" sanitize
stage "sanitizer tests"
ctest --test-dir "$root/build/sanitize" -j "$jobs" --output-on-failure
stage "sanitizer whole-shuffled"
run_whole_shuffled "$root/build/sanitize"

stage "thread sanitizer"
"$root/tools/build.sh" tsan
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tools/tsan.supp" \
  "$root/build/tsan/tests/railux_loading_tests"

stage "benchmarks"
"$root/tools/bench.sh" "$root/build/normal"

stage "fuzzing"
"$root/tools/build.sh" fuzz
"$root/tools/fuzz.sh" "$root/build/fuzz" "${RAILUX_FUZZ_SECONDS:-30}"
