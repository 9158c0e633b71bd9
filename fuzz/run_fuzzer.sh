#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: fuzz/run_fuzzer.sh <fuzzer> <seed folder>
# <work folder> <seconds>. New inputs go to <work folder>/corpus (the seeds in the
# repository stay as they are); a finding is kept in <work folder>/findings and fails
# the run. Give more seconds for a long run: 1800 is half an hour.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
mkdir -p "$work/corpus" "$work/findings"
# Leaks count as findings; a slow or greedy input too (10 s, 2 GB).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$seeds"
