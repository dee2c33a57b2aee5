#!/usr/bin/env bash
# Builds the fuzzers of tests/fuzz with clang in build/fuzz and runs each one from its seed
# corpus in tests/fuzz/corpus/NAME/.
#
#   scripts/fuzz.sh                each fuzzer for 5 seconds (what ./test.sh runs)
#   scripts/fuzz.sh --seconds N    each fuzzer for N seconds
#   scripts/fuzz.sh --runs N       each fuzzer for N executions (scripts/fuzz-long.sh)
#   scripts/fuzz.sh --runs N --seconds M   whichever comes first
#   scripts/fuzz.sh --seeds-only ...       start from the committed seeds alone, keeping nothing
#   scripts/fuzz.sh ... NAME...    only these (encoders, profile, rtf, lines, read_back)
#
# Inputs that reach new code go to build/fuzz/corpus/NAME/ (and are read again by the next run),
# never into the committed seeds; a failing input is kept as build/fuzz/findings/NAME-crash-...
# and the script fails. Each run's figures (executions, seconds, executions per second) are
# printed at the end. QUORVEL_FUZZ_BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=()
names=()
seedsOnly=false
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit+=(-max_total_time="$2"); shift 2 ;;
    --runs) limit+=(-runs="$2"); shift 2 ;;
    --seeds-only) seedsOnly=true; shift ;;
    *) names+=("$1"); shift ;;
  esac
done
[ ${#limit[@]} -gt 0 ] || limit=(-max_total_time=5)
[ ${#names[@]} -gt 0 ] || names=(encoders profile rtf lines read_back)

build=${QUORVEL_FUZZ_BUILD:-build/fuzz}
source scripts/clang-tools.sh
CC=$(clang_tool clang) CXX=$(clang_tool clang++) cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "$(nproc)" --target quorvel_fuzzers >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log"
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings"
summary=()
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  log="$build/findings/$name.log"
  if $seedsOnly; then
    # Apart from a longer run's corpus and log, which may be in use.
    corpus="$build/corpus-scratch/$name"
    log="$build/corpus-scratch/$name.log"
    rm -rf "$corpus"
  fi
  mkdir -p "$corpus"
  echo "fuzz_$name: ${limit[*]}"
  start=$EPOCHREALTIME
  # The first folder takes what the run finds; the committed seeds are only read.
  if ! "$build/bin/fuzz_$name" "${limit[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
      "$corpus" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$name FAILED; the input is in $build/findings/" >&2
    exit 1
  fi
  seconds=$(awk "BEGIN { print $EPOCHREALTIME - $start }")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  if $seedsOnly; then
    rm -rf "$corpus"
  fi
  summary+=("$(printf 'fuzz_%-9s %12s executions in %8.1f s (%s/s), no finding' \
    "$name" "$runs" "$seconds" "$rate")")
done
printf '%s\n' "${summary[@]}"
