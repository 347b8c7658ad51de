#!/usr/bin/env bash
# matcher.sh - the matcher beside common tools on the benchmark corpus, like with like.
#
# Whole processes over the same files (the comparison): `retka_matcher_bench --count` is one
# process that maps each file and runs the matcher over the file scan's two alternating
# buffers of the delivered size; each tool reads the same files. Fresh processes, warm cache,
# one thread each, output to a pipe. The two commands take turns in ROUNDS hyperfine runs of
# RUNS runs; a command's figure is the median of its round medians, and the ratio is the
# tool's time over ours (above 1: ours is faster). Both counts stand beside, checked:
#   case     ours                          tool (count)
#   common   "the"                         rg -j1 -c -i --count-matches the        (matches)
#   rare     "kangaroo"                    rg -j1 -c -i --count-matches kangaroo   (matches)
#   phrase   "regular expression"          rg -j1 -U -c -i --count-matches
#                                            'regular[^a-z0-9]+expression'         (matches)
#   fuzzy    exactness A "kangaroo"        ugrep -J1 -Z2 -c -i kangaroo            (lines)
#   fuzzy32  the same on a 32 MiB slice    tre-agrep -2 -c -i kangaroo             (lines)
#   and      "kangaroo" AND "penguin",     rg -j1 -l -i kangaroo FILES | xargs rg -j1 -l -i
#            files with a find               penguin                               (files)
# A count that differs is marked with the rule that makes it differ; the fuzzy tools count
# lines within two edits, which is another rule than exactness A, so those are shown only.
#
# In memory (ours alone: no tool can be timed on text already in memory): the matcher over
# resident buffers (every block laid out before the clock starts) and over the alternating
# buffers, in bytes per second, NEARBY among the cases; nothing is compared with it.
#
# Environment: OUT corpus directory (default bench/out/corpus; made with
# ../shared/bench/make_corpus.sh beside the repository, TARGET bytes, default 268435456,
# when it has no single/all.txt), BUILD build directory (default build; configured when
# missing), RUNS per round (default 5), ROUNDS (default 3; fuzzy: FUZZY_RUNS, default 2, in
# one round, ugrep taking some 20 s a GiB), SLICE bytes for tre-agrep (default 33554432),
# MEMORY=0 leaves the in-memory figures out. Needs ripgrep ugrep tre-agrep hyperfine (Debian
# packages of those names); installs the missing ones with apt-get, as root or through sudo.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGET=${TARGET:-268435456}
OUT=${OUT:-$ROOT/bench/out/corpus}
BUILD=${BUILD:-$ROOT/build}
RUNS=${RUNS:-5}
ROUNDS=${ROUNDS:-3}
FUZZY_RUNS=${FUZZY_RUNS:-2}
SLICE=${SLICE:-33554432}
MEMORY=${MEMORY:-1}
RESULTS=$ROOT/bench/out/results
mkdir -p "$RESULTS"

# --- tools ---
# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
need_tools rg:ripgrep ugrep:ugrep tre-agrep:tre-agrep hyperfine:hyperfine

# --- corpus ---
if [ ! -f "$OUT/single/all.txt" ]; then
  script=$(corpus_script "$ROOT") || { echo "matcher.sh: no corpus in $OUT" >&2; exit 1; }
  OUT=$OUT TARGET=$TARGET bash "$script"
fi
CORPUS=$OUT/single/all.txt
FILES=$OUT/files
SLICED=$RESULTS/slice.txt
head -c "$SLICE" "$CORPUS" > "$SLICED"

# --- our benchmark ---
BENCH=$BUILD/bin/retka_matcher_bench
if [ ! -x "$BENCH" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD" --target retka_matcher_bench -j"$(nproc)" > /dev/null

# Each case: our case name, what it reads, the tool's command, how the tool's output is
# counted (sum: the per-file counts added; lines: its lines), and why the counts may differ
# ("" when they must be equal; "-": another rule, shown only).
declare -A OUR TEXT TOOL COUNT_BY WHY
add_case() { OUR[$1]=$2 TEXT[$1]=$3 TOOL[$1]=$4 COUNT_BY[$1]=$5 WHY[$1]=$6; }
add_case common common_word_U "$CORPUS" "rg -j1 -c -i --count-matches the '$CORPUS'" sum \
  "ours joins a word over a hyphen (t-he, th-e, a hyphen at a line end)"
add_case rare rare_word_U "$CORPUS" "rg -j1 -c -i --count-matches kangaroo '$CORPUS'" sum ""
add_case phrase phrase_U "$CORPUS" \
  "rg -j1 -U -c -i --count-matches 'regular[^a-z0-9]+expression' '$CORPUS'" sum \
  "ours joins no phrase over a slash (regular // expression, a comment mark in code)"
add_case fuzzy word_A "$CORPUS" "ugrep -J1 -Z2 -c -i kangaroo '$CORPUS'" sum "-"
add_case fuzzy32 word_A "$SLICED" "tre-agrep -2 -c -i kangaroo '$SLICED'" sum "-"
add_case and and_files "$FILES" \
  "rg -j1 -l -i kangaroo '$FILES' | xargs -r rg -j1 -l -i penguin" lines ""
CASES=${CASES:-common rare phrase fuzzy fuzzy32 and}

our_command() { echo "$BENCH --count ${OUR[$1]} '${TEXT[$1]}'"; }
our_count() { # finds, or files with a find for AND
  local field=finds
  [ "$1" = and ] && field=files
  bash -c "$(our_command "$1")" | sed -n "s/.*\\b$field=\\([0-9]*\\).*/\\1/p"
}
tool_count() {
  if [ "${COUNT_BY[$1]}" = lines ]; then
    bash -c "${TOOL[$1]}" | wc -l
  else
    bash -c "${TOOL[$1]}" | awk -F: '{ n += $NF } END { print n + 0 }'
  fi
}

TABLE=$RESULTS/matcher.txt
: > "$RESULTS/matcher.log"
{
  echo "whole processes over the same files; ratio = tool's median time / ours"
  printf '%-8s %9s %9s %7s %10s %10s  %s\n' case ours_s tool_s ratio ours_count tool_count \
    counts
} | tee "$TABLE"
for name in $CASES; do
  ours=$(our_count "$name")
  theirs=$(tool_count "$name")
  if [ "$ours" = "$theirs" ]; then
    check="equal"
  elif [ "${WHY[$name]}" = "-" ]; then
    check="another rule: not compared"
  elif [ -n "${WHY[$name]}" ]; then
    check="differ: ${WHY[$name]}"
  else
    check="DIFFER (must be equal)"
  fi
  runs=$RUNS rounds=$ROUNDS warmup=1
  case $name in fuzzy) runs=$FUZZY_RUNS rounds=1 warmup=0 ;; esac
  for round in $(seq 1 "$rounds"); do
    hyperfine --warmup "$warmup" --runs "$runs" --output=pipe \
      --export-json "$RESULTS/matcher_${name}_$round.json" \
      -n ours "$(our_command "$name")" -n tool "${TOOL[$name]}" >> "$RESULTS/matcher.log"
  done
  python3 - "$RESULTS/matcher_$name" "$rounds" "$name" "$ours" "$theirs" "$check" <<'PY' |
import json, statistics, sys
base, rounds, name, ours, theirs, check = sys.argv[1:]
medians = {'ours': [], 'tool': []}
for r in range(1, int(rounds) + 1):
    for result in json.load(open(f'{base}_{r}.json'))['results']:
        medians[result['command']].append(result['median'])
o, t = (statistics.median(medians[k]) for k in ('ours', 'tool'))
print(f'{name:<8} {o:9.3f} {t:9.3f} {t / o:7.2f} {ours:>10} {theirs:>10}  {check}')
PY
    tee -a "$TABLE"
done

# --- in memory: ours alone ---
if [ "$MEMORY" != 0 ]; then
  "$BENCH" "$CORPUS" "$FILES" "$RUNS" > "$RESULTS/ours.txt"
  {
    echo
    echo "in memory, ours alone (no tool to compare with)"
    printf '%-14s %-11s %9s %10s %10s %6s\n' case layout seconds "MB/s" finds files
    sed -n 's/^case=\([^ ]*\) layout=\([^ ]*\) bytes=\([0-9]*\) finds=\([0-9]*\) files=\([0-9]*\) seconds=\([0-9.]*\) .*/\1 \2 \3 \4 \5 \6/p' \
      "$RESULTS/ours.txt" | while read -r c layout bytes finds files seconds; do
      python3 -c 'import sys
c, l, b, f, n, s = sys.argv[1:]
print(f"{c:<14} {l:<11} {float(s):9.4f} {float(b) / float(s) / 1e6:10.0f} {f:>10} {n:>6}")' \
        "$c" "$layout" "$bytes" "$finds" "$files" "$seconds"
    done
  } | tee -a "$TABLE"
fi
