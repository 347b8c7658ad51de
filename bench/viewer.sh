#!/usr/bin/env bash
# viewer.sh - the viewer's End and Home on one 300 MB text file, against less on the same file
# in the same run.
#
# Our figures come from retka_viewer_bench (the scan started as Browse starts it, then End and
# Home each drawn into the video buffer; best of RUNS; peak resident size). less runs in a
# tmux pane of 80x25, so that it draws to a real terminal; for start and End its initial
# commands stand in for the keys and it quits by itself, timed by the pane's shell:
#   less -X +q FILE      start only
#   less -X +Gq FILE     start, End: less's End is the +Gq time less the +q time
# Home is timed as a key: less -X +G FILE waits at "(END)", g is sent, and the time runs until
# the pane shows the file's first line (tmux's round trips, a few ms, count in it).
# Each of our figures is printed as a ratio to less's (less time / our time).
#
# Environment: SIZE file bytes (default 300000000), FILE (default bench/out/viewer/big.txt,
# cut from the corpus's single file repeated), TARGET and OUT as for the corpus, BUILD build
# directory (default build, configured Release when missing), PARAGRAPHS search buffer size in
# paragraphs (default 3750: 60000 bytes), RUNS (best of, 5). Needs less and tmux.
set -euo pipefail
export LC_ALL=C
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
SIZE=${SIZE:-300000000}
FILE=${FILE:-$ROOT/bench/out/viewer/big.txt}
TARGET=${TARGET:-268435456}
OUT=${OUT:-$ROOT/bench/out/corpus}
BUILD=${BUILD:-$ROOT/build}
PARAGRAPHS=${PARAGRAPHS:-3750}
RUNS=${RUNS:-5}
RESULTS=$ROOT/bench/out/results
mkdir -p "$RESULTS" "$(dirname "$FILE")"

# --- the file ---
if [ ! -f "$FILE" ] || [ "$(stat -c %s "$FILE")" -ne "$SIZE" ]; then
  if [ ! -f "$OUT/single/all.txt" ]; then
    SKIP_APT=${SKIP_APT:-1} TARGET=$TARGET OUT=$OUT bash "$(corpus_script "$ROOT")" > /dev/null
  fi
  # the corpus repeated until the size is reached
  copies=$(( SIZE / $(stat -c %s "$OUT/single/all.txt") + 1 ))
  for _ in $(seq 1 "$copies"); do cat "$OUT/single/all.txt"; done | head -c "$SIZE" > "$FILE" || true
fi
cat "$FILE" > /dev/null # warm the cache

# --- our benchmark ---
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
cmake --build "$BUILD" --target retka_viewer_bench -j"$(nproc)" > /dev/null
"$BUILD/bin/retka_viewer_bench" "$FILE" "$PARAGRAPHS" "$RUNS" | tee "$RESULTS/viewer.txt"

# --- less in a tmux pane ---
SESSION=retka-viewer-bench-$$
now() { date +%s%N; }
pane_shows() { tmux capture-pane -p -t "$SESSION" | grep -qF -- "$1"; }
wait_for_pane() { until pane_shows "$1"; do :; done; }
ms() { awk -v ns="$1" 'BEGIN { printf "%.6f", ns / 1e9 }'; }
min() { if [ "$1" -lt "$2" ]; then echo "$1"; else echo "$2"; fi; }

# Start, End and Home as initial commands; less quits by itself and the pane's shell times it.
less_commands() {
  local log best=999999 t
  log=$(mktemp)
  for _ in $(seq 1 "$RUNS"); do
    tmux new-session -d -s "$SESSION" -x 80 -y 25 \
      "env -u LESSOPEN -u LESSCLOSE LESS= bash -c 'TIMEFORMAT=%R; { time less -X \"+$1\" \"$FILE\"; } 2> $log; tmux wait-for -S $SESSION-done'"
    tmux wait-for "$SESSION-done"
    tmux kill-session -t "$SESSION" 2> /dev/null || true
    t=$(tail -n 1 "$log")
    best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (b < a ? b : a) }')
  done
  rm -f "$log"
  echo "$best"
}
start=$(less_commands q)
to_end=$(less_commands Gq)

# Home after End, as keys: from sending g until the pane shows the file's first line (the
# figure includes tmux's own round trips, a few milliseconds).
FIRST=$(head -n 1 "$FILE" | cut -c1-40 | sed 's/[[:space:]]*$//')
home_best=999999999999
for _ in $(seq 1 "$RUNS"); do
  tmux new-session -d -s "$SESSION" -x 80 -y 25 "env -u LESSOPEN -u LESSCLOSE LESS= less -X +G \"$FILE\""
  wait_for_pane "(END)"
  t0=$(now); tmux send-keys -t "$SESSION" g; wait_for_pane "$FIRST"; t1=$(now)
  home_best=$(min "$home_best" $(( t1 - t0 )))
  tmux send-keys -t "$SESSION" q
  tmux kill-session -t "$SESSION" 2> /dev/null || true
done
{
  awk -v s="$start" 'BEGIN { printf "tool=less action=start seconds=%.6f\n", s }'
  awk -v s="$start" -v e="$to_end" 'BEGIN { printf "tool=less action=end seconds=%.6f\n", e - s }'
  echo "tool=less action=home seconds=$(ms "$home_best")"
} | tee -a "$RESULTS/viewer.txt"

ours() { sed -n "s/^action=$1 .*seconds=\([0-9.]*\).*/\1/p" "$RESULTS/viewer.txt"; }
theirs() { sed -n "s/^tool=less action=$1 seconds=\([0-9.-]*\).*/\1/p" "$RESULTS/viewer.txt"; }
# Not like with like for Home: ours is Home drawn into the video buffer inside one process
# (no terminal); less's is the g key sent through tmux until the pane shows the first line,
# tmux's round trips and the terminal's drawing included. The ratio says how far apart they
# are, not that ours is that much faster on a screen.
echo "home: ours = Home drawn into the video buffer, no terminal; less = g through tmux until the first line shows"
for action in end home; do
  awk -v a="$action" -v o="$(ours "$action")" -v t="$(theirs "$action")" \
    'BEGIN { if (o > 0) printf "ratio=less/ours action=%s value=%.0f\n", a, t / o }'
done | tee -a "$RESULTS/viewer.txt"
