#!/usr/bin/env bash
# scaling.sh - qv's batch run over ever more small files in one directory (COUNTS, default
# 2,500 to 20,000 files of 4-20 KiB), the common word, through batch_run.sh: the time per file
# should stay flat as the directory grows. Prints one line per count: files, qv's and
# rg -j1's median seconds, and microseconds per file for each.
#
# Environment: COUNTS, and what batch_run.sh takes (RUNS, ROUNDS, QV, OUT, BUILD).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
COUNTS=${COUNTS:-2500 5000 10000 20000}
RESULTS=$ROOT/bench/out/results
printf '%8s %9s %9s %12s %12s\n' files qv_s rg1_s qv_us_file rg1_us_file | tee "$RESULTS/scaling.txt"
for count in $COUNTS; do
  SMALL=$count SHAPES=small SEARCHES=common TAG=scaling_$count bash "$ROOT/bench/batch_run.sh" \
    > /dev/null
  awk -v n="$count" '$1 == "small" && $2 == "common" {
      printf "%8d %9.3f %9.3f %12.1f %12.1f\n", n, $3, $4, $3 / n * 1e6, $4 / n * 1e6 }' \
    "$RESULTS/scaling_$count.txt" | tee -a "$RESULTS/scaling.txt"
done
