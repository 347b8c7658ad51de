#!/usr/bin/env bash
# filescan.sh - the file scan's throughput over the benchmark corpus's files, with no find,
# against plain reading of the same files in the same run.
#
# Builds (or reuses) the corpus with ../shared/bench/make_corpus.sh (beside the repository) under bench/out/, then
# times, warm cache, one thread:
#   cat FILES/* > /dev/null                  plain reading, as a shell does it
#   retka_filescan_bench FILES               read(2) in 128 KiB pieces; the file scan alone;
#                                            the scan with the matcher looking for a word
#                                            that occurs nowhere
# and prints each of our figures as a ratio of times to cat's (target: at most 1.5).
#
# Environment: TARGET corpus bytes (default 268435456), OUT corpus directory (default
# bench/out/corpus), BUILD build directory (default build, configured when missing),
# PARAGRAPHS search buffer size in paragraphs (default 3750: 60000 bytes), RUNS (default 3).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
TARGET=${TARGET:-268435456}
OUT=${OUT:-$ROOT/bench/out/corpus}
BUILD=${BUILD:-$ROOT/build}
PARAGRAPHS=${PARAGRAPHS:-3750}
RUNS=${RUNS:-3}
RESULTS=$ROOT/bench/out/results
mkdir -p "$RESULTS"

# --- corpus ---
if [ ! -f "$OUT/single/all.txt" ] || [ "$(stat -c %s "$OUT/single/all.txt")" -ne "$TARGET" ]; then
  OUT=$OUT TARGET=$TARGET bash "$(corpus_script "$ROOT")"
fi
FILES=$OUT/files

# --- our benchmark ---
BENCH=$BUILD/bin/retka_filescan_bench
if [ ! -x "$BENCH" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD" --target retka_filescan_bench -j"$(nproc)" > /dev/null

# --- cat, best of RUNS, after one warming pass ---
cat "$FILES"/* > /dev/null
best=""
for _ in $(seq 1 "$RUNS"); do
  start=$(date +%s.%N)
  cat "$FILES"/* > /dev/null
  end=$(date +%s.%N)
  took=$(echo "$end - $start" | bc -l)
  if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" = 1 ]; then best=$took; fi
done
echo "mode=cat seconds=$best" | tee "$RESULTS/filescan.txt"

"$BENCH" "$FILES" "$PARAGRAPHS" "$RUNS" | tee -a "$RESULTS/filescan.txt"

seconds() { sed -n "s/^mode=$1 .*seconds=\([0-9.]*\).*/\1/p" "$RESULTS/filescan.txt"; }
for mode in read scan search; do
  printf 'ratio=%s/cat value=%.2f\n' "$mode" "$(echo "$(seconds "$mode") / $best" | bc -l)"
done | tee -a "$RESULTS/filescan.txt"
