#!/bin/bash
# resident.sh - qv resident against the bare terminal and tmux, in one run, on a terminal of
# 80x25 played by resident_pty.py (it reads everything and draws nothing):
#   throughput: `cat BIG` (200 MB of text) bare, under `qv --` and under tmux; qv/tmux and
#               qv/bare ratios of the median of 3 runs (goal: qv/tmux at most 1)
#   key latency: a key to its echo from cat, through qv and bare; what qv adds (goal: < 1 ms)
#   hot key: Alt-R to the main bar drawn (goal: < 16 ms)
# Usage: bench/resident.sh [build directory]   (results also in bench/results/resident.txt)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-$HERE/../build}
. "$HERE/tools.sh"
need_tools tmux:tmux python3:python3
QV=$BUILD/bin/qv
[ -x "$QV" ] || { echo "build qv first (make)"; exit 1; }
RESULTS=$HERE/results
mkdir -p "$RESULTS"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; tmux -L retka-bench kill-server 2>/dev/null || true' EXIT
cd "$WORK"
# yes ends on the closed pipe, which is no failure.
{ yes "The quick brown fox jumps over the lazy dog, line after line of plain text here." ||
  true; } | head -c 200000000 > BIG
PTY="python3 $HERE/resident_pty.py"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
run3() { for _ in 1 2 3; do $PTY throughput "$@" | cut -d' ' -f1; done | median; }

bare_bytes=$($PTY throughput cat BIG | cut -d' ' -f2)
qv_bytes=$($PTY throughput "$QV" -- cat BIG | cut -d' ' -f2)
echo "bytes read: bare=$bare_bytes qv=$qv_bytes (qv adds its start and end sequences)"
bare=$(run3 cat BIG)
qv=$(run3 "$QV" -- cat BIG)
tm=$(run3 tmux -L retka-bench -f /dev/null new-session "cat BIG")
key_bare=$($PTY keys cat)
key_qv=$($PTY keys "$QV" -- cat)
hot=$($PTY hotkey "$QV" -- cat)
{
  echo "throughput seconds: bare=$bare qv=$qv tmux=$tm"
  awk -v q="$qv" -v t="$tm" -v b="$bare" 'BEGIN {printf "qv/tmux=%.3f qv/bare=%.3f\n", q/t, q/b}'
  awk -v q="$key_qv" -v b="$key_bare" \
    'BEGIN {printf "key latency ms (median): bare=%.3f qv=%.3f added=%.3f ratio=%.2f\n", b, q, q-b, q/b}'
  echo "hot key to main bar ms (median): $hot (goal 16: ratio $(awk -v h="$hot" 'BEGIN{printf "%.3f", h/16}'))"
} | tee "$RESULTS/resident.txt"
