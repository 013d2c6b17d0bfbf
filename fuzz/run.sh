#!/bin/sh
# Runs every fuzz target built in BUILD_DIR for SECONDS each, one after the other:
#   fuzz/run.sh [--fresh] BUILD_DIR SECONDS
# A target starts from its seeds (fuzz/corpus/<target>) and the corpus it grew before
# (BUILD_DIR/corpus/<target>; with --fresh that one starts empty, so the run covers the
# seeds alone). Crashes, leaks and timeouts are kept in BUILD_DIR/crashes/<target>/, the
# fuzzer's output in BUILD_DIR/logs/<target>.log. Prints the executions of each target and
# fails when any of them found a fault.
set -eu

fresh=no
if [ "${1:-}" = "--fresh" ]; then
  fresh=yes
  shift
fi
if [ $# -ne 2 ]; then
  echo "usage: $0 [--fresh] BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
seeds=$(cd "$(dirname "$0")/corpus" && pwd)

# The fuzz targets' temporary drives; a crashed run leaves its own behind.
rm -rf "$build/tmp"
mkdir -p "$build/tmp" "$build/logs"

failed=""
for binary in "$build"/bin/*_fuzz; do
  target=$(basename "$binary")
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  log="$build/logs/$target.log"
  [ "$fresh" = yes ] && rm -rf "$corpus"
  mkdir -p "$corpus" "$crashes"
  status=0
  TMPDIR="$build/tmp" "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    printf '%-20s %10s runs in %s s, no fault\n' "$target" "${runs:-?}" "$seconds"
  else
    printf '%-20s FAULT (exit status %s) after %s runs; the input is in %s\n' \
      "$target" "$status" "${runs:-?}" "$crashes"
    grep -E 'ERROR|SUMMARY|fuzz check failed|runtime error|Test unit written' "$log" | head -n 8 | awk '{ print "    " $0 }'
    failed="$failed $target"
  fi
done

if [ -n "$failed" ]; then
  echo "Faults found by:$failed (logs in $build/logs)" >&2
  exit 1
fi
