#!/usr/bin/env bash
# batch_run.sh - the whole program: a batch run of qv that writes an index of every line with
# "system" over the benchmark corpus's files, against ripgrep counting the same word in the
# same files, whole process against whole process, warm cache, one thread, in one hyperfine
# run:
#   qv /N /VW /O C:\OUT.QVD /CI /A "system"      (from the directory above the files)
#   rg -j1 -c -i --count-matches system          (in the same directory)
# The files (hard links to the corpus's) lie in one subdirectory, CORPUS, because a
# directory's file table holds at most 500 names; /A walks the subdirectories, which is
# where they are found. The export file is removed before each run. Prints the ratio of the
# median times (ours / rg's; target: at most 1.25) and qv's peak resident size.
#
# Environment: TARGET corpus bytes (default 1073741824: 1,024 files of 1 MiB), OUT corpus
# directory (default bench/out/corpus-1g), BUILD build directory (default build, configured
# RelWithDebInfo when missing), RUNS per round (default 7), ROUNDS (default 5). Needs hyperfine and ripgrep (installed
# when missing, as root or through sudo).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGET=${TARGET:-1073741824}
OUT=${OUT:-$ROOT/bench/out/corpus-1g}
BUILD=${BUILD:-$ROOT/build}
RUNS=${RUNS:-7}
ROUNDS=${ROUNDS:-5}
MAKE_CORPUS=${MAKE_CORPUS:-/work/shared/bench/make_corpus.sh}
RESULTS=$ROOT/bench/out/results
WORK=$ROOT/bench/out/batch
mkdir -p "$RESULTS"

# --- tools ---
# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
need_tools rg:ripgrep hyperfine:hyperfine

# --- corpus, and the tree both tools search ---
if [ ! -f "$OUT/single/all.txt" ] || [ "$(stat -c %s "$OUT/single/all.txt")" -ne "$TARGET" ]; then
  SKIP_APT=${SKIP_APT:-1} OUT=$OUT TARGET=$TARGET bash "$MAKE_CORPUS" > /dev/null
fi
rm -rf "$WORK"
mkdir -p "$WORK/CORPUS"
ln "$OUT"/files/* "$WORK/CORPUS/"
files=$(find "$WORK/CORPUS" -type f | wc -l)

# --- qv ---
if [ ! -x "$BUILD/bin/qv" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD" --target qv qv_image -j"$(nproc)" > /dev/null 2>&1 ||
  cmake --build "$BUILD" -j"$(nproc)" > /dev/null
QV=$BUILD/bin/qv

cd "$WORK"
# Both find the same lines: qv writes a "LINE:" record per find, rg counts them.
rm -f OUT.QVD
"$QV" /N /VW /O 'C:\OUT.QVD' /CI /A '"system"' < /dev/null
ours=$(grep -c '^LINE:' OUT.QVD)
theirs=$(rg -j1 -c -i --count-matches system CORPUS | awk -F: '{ n += $NF } END { print n }')
searched=$(grep -c '^FILE:' OUT.QVD)
echo "files=$files files_with_finds=$searched finds_qv=$ours matches_rg=$theirs" | tee "$RESULTS/batch_run.txt"

# The machine may be shared: the two commands take turns in ROUNDS hyperfine runs, and each
# round's medians give a ratio; the median of those ratios is the figure.
: > "$RESULTS/batch_run.log"
ratios=()
for round in $(seq 1 "$ROUNDS"); do
  hyperfine -N --warmup 2 --runs "$RUNS" --prepare 'rm -f OUT.QVD' \
    --export-json "$RESULTS/batch_run_$round.json" \
    -n qv "$QV /N /VW /O C:\\\\OUT.QVD /CI /A '\"system\"'" \
    -n rg 'rg -j1 -c -i --count-matches system' >> "$RESULTS/batch_run.log"
  ratios+=("$(python3 - "$RESULTS/batch_run_$round.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
qv, rg = results["qv"], results["rg"]
print(f'{qv["median"] / rg["median"]:.4f} {qv["median"]:.4f} {rg["median"]:.4f} {qv["min"] / rg["min"]:.4f}')
PY
)")
  echo "round=$round qv/rg median ratio, qv median, rg median, min ratio: ${ratios[-1]}" | tee -a "$RESULTS/batch_run.txt"
done
rm -f OUT.QVD
peak=$( { /usr/bin/time -f '%M' "$QV" /N /VW /O 'C:\OUT.QVD' /CI /A '"system"' < /dev/null; } 2>&1 | tail -1 )
rm -f OUT.QVD
median=$(printf '%s\n' "${ratios[@]}" | cut -d' ' -f1 | sort -n | sed -n "$(( (ROUNDS + 1) / 2 ))p")
printf 'ratio=qv/rg value=%.2f (median of %s rounds)\nqv_peak_kib=%s\n' "$median" "$ROUNDS" "$peak" |
  tee -a "$RESULTS/batch_run.txt"
