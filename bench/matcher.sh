#!/usr/bin/env bash
# matcher.sh - the matcher alone on the benchmark corpus, beside common tools, in one run.
#
# Not like with like: our figures are the matcher over text already in memory, in the file
# scan's two alternating buffers of the delivered size (every block copied in as it is
# reached), while the tools are whole processes reading files. The table shows both per byte
# and their counts, and no ratio; bench/batch_run.sh compares whole processes.
#
# Builds (or reuses) the corpus with ../shared/bench/make_corpus.sh (beside the repository) under bench/out/, runs
# retka_matcher_bench (one thread, text already in memory) and times, one thread each, warm
# cache, output to a pipe:
#   rg -j1 -c -i --count-matches WORD        common word, exactness U
#   rg -j1 -c -i WORD                        rare word
#   rg -j1 -U -c -i 'A[^a-z0-9]+B'           two-word phrase
#   ugrep -J1 -Z2 -c -i WORD                 exactness A (up to two errors)
#   tre-agrep -2 -c -i WORD                  exactness A, on a slice (it is slow), per byte
#   rg -j1 -l -i RARE | xargs rg -j1 -l -i COMMON    AND over the small files (files found)
#
# Environment: TARGET corpus bytes (default 268435456), OUT corpus directory (default
# bench/out/corpus), BUILD build directory (default build, the project's; configured when
# missing), RUNS per measurement (default 5), SLICE bytes for tre-agrep (default 33554432).
# Needs ripgrep ugrep tre-agrep hyperfine (Debian packages of those names); installs the
# missing ones with apt-get, as root or through sudo.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGET=${TARGET:-268435456}
OUT=${OUT:-$ROOT/bench/out/corpus}
BUILD=${BUILD:-$ROOT/build}
RUNS=${RUNS:-5}
SLICE=${SLICE:-33554432}
RESULTS=$ROOT/bench/out/results
mkdir -p "$RESULTS"

# --- tools ---
# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
need_tools rg:ripgrep ugrep:ugrep tre-agrep:tre-agrep hyperfine:hyperfine

# --- corpus ---
if [ ! -f "$OUT/single/all.txt" ] || [ "$(stat -c %s "$OUT/single/all.txt")" -ne "$TARGET" ]; then
  OUT=$OUT TARGET=$TARGET bash "$(corpus_script "$ROOT")"
fi
CORPUS=$OUT/single/all.txt
FILES=$OUT/files

# --- our benchmark ---
BENCH=$BUILD/bin/retka_matcher_bench
if [ ! -x "$BENCH" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD" --target retka_matcher_bench -j"$(nproc)" > /dev/null
"$BENCH" "$CORPUS" "$FILES" "$RUNS" | tee "$RESULTS/ours.txt"

# ours CASE LAYOUT: our best seconds; bytes CASE: the bytes the case searched.
ours() { sed -n "s/^case=$1 layout=$2 .* seconds=\([0-9.]*\) .*/\1/p" "$RESULTS/ours.txt"; }
bytes() { sed -n "s/^case=$1 layout=resident bytes=\([0-9]*\) .*/\1/p" "$RESULTS/ours.txt"; }

# Best (shortest) time of a shell command, from hyperfine.
timed() {
  local name=$1; shift
  hyperfine --style none --warmup 1 --runs "$RUNS" --output=pipe \
    --export-json "$RESULTS/$name.json" "$1" > /dev/null 2>> "$RESULTS/hyperfine.log"
  python3 -c 'import json,sys; print(min(json.load(open(sys.argv[1]))["results"][0]["times"]))' \
    "$RESULTS/$name.json"
}

head -c "$SLICE" "$CORPUS" > "$RESULTS/slice.txt"

declare -A TOOL TOOL_BYTES
TOOL[common_word_U]=$(timed rg_common "rg -j1 -c -i --count-matches the '$CORPUS'")
TOOL[rare_word_U]=$(timed rg_rare "rg -j1 -c -i kangaroo '$CORPUS'")
TOOL[phrase_U]=$(timed rg_phrase "rg -j1 -U -c -i 'regular[^a-z0-9]+expression' '$CORPUS'")
TOOL[word_A]=$(timed ugrep_fuzzy "ugrep -J1 -Z2 -c -i kangaroo '$CORPUS'")
TOOL[word_A_tre]=$(timed tre_agrep "tre-agrep -2 -c -i kangaroo '$RESULTS/slice.txt'")
TOOL_BYTES[word_A_tre]=$SLICE
TOOL[and_files]=$(timed rg_and "rg -j1 -l -i kangaroo '$FILES' | xargs -r rg -j1 -l -i penguin")
# The tools' counts, summed over files, beside our finds.
declare -A COUNT
total() { bash -c "$1" | awk -F: '{ n += $NF } END { print n + 0 }'; }
COUNT[common_word_U]=$(total "rg -j1 -c -i --count-matches the '$CORPUS'")
COUNT[rare_word_U]=$(total "rg -j1 -c -i kangaroo '$CORPUS'")
COUNT[phrase_U]=$(total "rg -j1 -U -c -i 'regular[^a-z0-9]+expression' '$CORPUS'")
COUNT[word_A]=$(total "ugrep -J1 -Z2 -c -i kangaroo '$CORPUS'")
COUNT[word_A_tre]=$(total "tre-agrep -2 -c -i kangaroo '$RESULTS/slice.txt'")
COUNT[and_files]=$(bash -c "rg -j1 -l -i kangaroo '$FILES' | xargs -r rg -j1 -l -i penguin" | wc -l)

# --- per byte: ours (the matcher over the alternating buffers) and the tool's whole process,
# each with its count (lines for -c, matches for --count-matches, files for AND).
finds() { sed -n "s/^case=$1 layout=alternating .* finds=\([0-9]*\) .*/\1/p" "$RESULTS/ours.txt"; }
printf '\n%-12s %9s %10s %10s  %-48s %9s %10s %10s\n' case "ours s" "ours MB/s" "ours finds" tool \
  "tool s" "tool MB/s" "tool count"
report() {
  local case=$1 ourCase=$2 tool=$3
  python3 - "$case" "$(ours "$ourCase" alternating)" "$(bytes "$ourCase")" "$(finds "$ourCase")" \
    "$tool" "${TOOL[$case]}" "${TOOL_BYTES[$case]:-$(bytes "$ourCase")}" "${COUNT[$case]}" <<'PY'
import sys
case, our, our_bytes, our_finds, tool, their, their_bytes, their_count = sys.argv[1:]
our, their = float(our), float(their)
print(f"{case:<12} {our:9.4f} {float(our_bytes) / our / 1e6:10.0f} {our_finds:>10}  {tool:<48} "
      f"{their:9.4f} {float(their_bytes) / their / 1e6:10.0f} {their_count:>10}")
PY
}
report common_word_U common_word_U "rg -j1 -c -i --count-matches the"
report rare_word_U rare_word_U "rg -j1 -c -i kangaroo"
report phrase_U phrase_U "rg -j1 -U -c -i 'regular[^a-z0-9]+expression'"
report word_A word_A "ugrep -J1 -Z2 -c -i kangaroo"
report word_A_tre word_A "tre-agrep -2 -c -i kangaroo (32 MiB slice)"
report and_files and_files "rg -l kangaroo | xargs rg -l penguin"
