#!/usr/bin/env bash
# matcher.sh - the in-memory matcher against common tools on the benchmark corpus, in one run.
#
# Builds (or reuses) the corpus with /work/shared/bench/make_corpus.sh under bench/out/, runs
# retka_matcher_bench (one thread, text already in memory) and times, one thread each, warm
# cache, output to a pipe:
#   rg -j1 -c -i --count-matches WORD        common word, exactness U
#   rg -j1 -c -i WORD                        rare word
#   rg -j1 -U -c -i 'A[^a-z0-9]+B'           two-word phrase
#   ugrep -J1 -Z2 -c -i WORD                 exactness A (up to two errors)
#   tre-agrep -2 -c -i WORD                  exactness A, on a slice (it is slow), per byte
#   rg -j1 -l -i RARE | xargs rg -j1 -l -i COMMON    AND and NEARBY over the small files
# and prints each of our figures as a ratio to the tool's (tool time / our time, per byte).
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
  OUT=$OUT TARGET=$TARGET bash /work/shared/bench/make_corpus.sh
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
TOOL[nearby5_files]=${TOOL[and_files]}

# --- ratios: tool time per byte / our time per byte (above 1: we are faster). The target is
# for the resident buffers (the matcher alone, text in memory); the last column is the same
# ratio with the file scan's two alternating buffers, every block copied in as it is reached.
printf '\n%-16s %9s %10s %-42s %9s %7s %-16s %s\n' case "ours s" "ours MB/s" tool "tool s" ratio target \
  "copying ratio"
report() {
  local case=$1 ourCase=$2 tool=$3 target=$4
  local our ourBytes copying their theirBytes
  our=$(ours "$ourCase" resident)
  copying=$(ours "$ourCase" alternating)
  ourBytes=$(bytes "$ourCase")
  their=${TOOL[$case]}
  theirBytes=${TOOL_BYTES[$case]:-$ourBytes}
  python3 - "$case" "$our" "$copying" "$ourBytes" "$tool" "$their" "$theirBytes" "$target" <<'PY'
import sys
case, our, copying, our_bytes, tool, their, their_bytes, target = sys.argv[1:]
our, copying, their = float(our), float(copying), float(their)
per_byte = their / float(their_bytes)
ratio = per_byte / (our / float(our_bytes))
copying_ratio = per_byte / (copying / float(our_bytes))
if target:
    goal = f">= {target} " + ("met" if ratio >= float(target) else "MISSED")
else:
    goal = "(none)"
print(f"{case:<16} {our:9.4f} {float(our_bytes) / our / 1e6:10.0f} {tool:<42} {their:9.4f} "
      f"{ratio:7.2f} {goal:<16} {copying_ratio:.2f}")
PY
}
report common_word_U common_word_U "rg -j1 -c -i --count-matches the" 1.0
report rare_word_U rare_word_U "rg -j1 -c -i kangaroo" 0.8
report phrase_U phrase_U "rg -j1 -U -c -i 'regular[^a-z0-9]+expression'" 1.5
report word_A word_A "ugrep -J1 -Z2 -c -i kangaroo" 5.0
report word_A_tre word_A "tre-agrep -2 -c -i kangaroo (32 MiB slice)" ""
report and_files and_files "rg -l kangaroo | xargs rg -l penguin" 1.0
report nearby5_files nearby5_files "rg -l kangaroo | xargs rg -l penguin" 1.0
