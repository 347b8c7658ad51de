#!/usr/bin/env bash
# utilities.sh - the file utilities over a directory of text files against the common tools,
# whole process against whole process, fresh processes, in one run: Copy against cp,
# comPress against gzip -1 and Expand against gzip -d (one gzip process per file, as the
# utility takes one file after another). The figure is the best of RUNS; the ratio is
# retka time / tool time.
#
# Environment: TARGET bytes of text (default 1073741824), OUT work directory (default
# bench/out/utilities), BUILD build directory (default build, configured Release when
# missing), PARAGRAPHS search buffer size in paragraphs (default 3750: 60000 bytes), RUNS
# (best of, 3). The text is the corpus of /work/shared/bench/make_corpus.sh cut into files
# of 15 MiB, below the 16 MiB a compressed file can describe.
set -euo pipefail
export LC_ALL=C
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGET=${TARGET:-1073741824}
OUT=${OUT:-$ROOT/bench/out/utilities}
BUILD=${BUILD:-$ROOT/build}
PARAGRAPHS=${PARAGRAPHS:-3750}
RUNS=${RUNS:-3}
MAKE_CORPUS=${MAKE_CORPUS:-/work/shared/bench/make_corpus.sh}
CORPUS=$OUT/corpus

if [ ! -f "$CORPUS/single/all.txt" ] || [ "$(stat -c %s "$CORPUS/single/all.txt")" -ne "$TARGET" ]; then
  SKIP_APT=${SKIP_APT:-1} TARGET=$TARGET OUT=$CORPUS bash "$MAKE_CORPUS" > /dev/null
fi
SRC=$OUT/src
if [ ! -d "$SRC" ] || [ "$(du -sb "$SRC" | cut -f1)" -ne "$TARGET" ]; then
  rm -rf "$SRC" && mkdir -p "$SRC"
  split -b 15M -d -a 3 --additional-suffix=.TXT "$CORPUS/single/all.txt" "$SRC/P"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRETKA_WERROR=OFF > /dev/null
fi
if ! cmake --build "$BUILD" --target retka_utilities_bench -j"$(nproc)" > "$BUILD/utilities_bench.log" 2>&1; then
  tail -20 "$BUILD/utilities_bench.log" >&2
  exit 1
fi
BENCH=$BUILD/bin/retka_utilities_bench

# best wall time of RUNS runs, in seconds: "$1" empties the target directory first (not timed)
best() {
  local target=$1 best=999999999999999 start end t
  shift
  for _ in $(seq 1 "$RUNS"); do
    rm -rf "$target" && mkdir -p "$target" && sync
    start=$(date +%s%N); "$@" > /dev/null; end=$(date +%s%N)
    t=$(( end - start ))
    [ "$t" -lt "$best" ] && best=$t
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

cat "$SRC"/* > /dev/null # warm cache
files=$(ls "$SRC" | wc -l)
copy_r=$(best "$OUT/copy" "$BENCH" copy "$SRC" "$OUT/copy" "$PARAGRAPHS")
cmp -s <(cat "$SRC"/*) <(cat "$OUT/copy"/*) || { echo "copy differs" >&2; exit 1; }
copy_t=$(best "$OUT/copy" sh -c "cp -p '$SRC'/* '$OUT/copy'/")

compress_r=$(best "$OUT/cmp" "$BENCH" compress "$SRC" "$OUT/cmp" "$PARAGRAPHS")
compress_t=$(best "$OUT/gz" sh -c "for f in '$SRC'/*; do gzip -1 -c \"\$f\" > '$OUT/gz'/\$(basename \"\$f\").gz; done")
expand_r=$(best "$OUT/back" "$BENCH" expand "$OUT/cmp" "$OUT/back" "$PARAGRAPHS")
cmp -s <(cat "$SRC"/*) <(cat "$OUT/back"/*) || { echo "expand differs" >&2; exit 1; }
expand_t=$(best "$OUT/gunzip" sh -c "for f in '$OUT/gz'/*; do gzip -d -c \"\$f\" > '$OUT/gunzip'/\$(basename \"\$f\" .gz); done")
cmp_size=$(du -sb "$OUT/cmp" | cut -f1)
gz_size=$(du -sb "$OUT/gz" | cut -f1)

awk -v bytes="$TARGET" -v files="$files" -v cr="$copy_r" -v ct="$copy_t" -v pr="$compress_r" \
    -v pt="$compress_t" -v er="$expand_r" -v et="$expand_t" -v cs="$cmp_size" -v gs="$gz_size" \
    -v buffer=$((PARAGRAPHS * 16)) 'BEGIN {
  mb = bytes / 1048576
  printf "%d files, %.1f MiB of text, buffer %d bytes, best of the runs\n", files, mb, buffer
  printf "%-26s %10s %10s %8s\n", "", "retka s", "tool s", "ratio"
  printf "%-26s %10.3f %10.3f %8.2f\n", "Copy / cp -p", cr, ct, cr / ct
  printf "%-26s %10.3f %10.3f %8.2f\n", "comPress / gzip -1", pr, pt, pr / pt
  printf "%-26s %10.3f %10.3f %8.2f\n", "Expand / gzip -d", er, et, er / et
  printf "size: CMP %.1f%%, gzip -1 %.1f%% of the text\n", 100 * cs / bytes, 100 * gs / bytes
}'
