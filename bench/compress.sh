#!/usr/bin/env bash
# compress.sh - coding and decoding throughput of the compressed format against gzip -1 and
# gzip -d, on the same text in the same run, with the ratios.
#
# Environment: TARGET corpus bytes (default 268435456), OUT corpus directory (default
# bench/out/corpus), BUILD build directory (default build, configured Release when missing),
# PARAGRAPHS search buffer size in paragraphs (default 3750: 60000 bytes), RUNS (best of, 3).
# The corpus is built by ../shared/bench/make_corpus.sh (beside the repository) from what is installed
# (SKIP_APT=1 unless set otherwise). Our text is coded as files of at most 16 MiB, the most
# the format describes; gzip takes it as one file.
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

if [ ! -f "$OUT/single/all.txt" ] || [ "$(stat -c %s "$OUT/single/all.txt")" -ne "$TARGET" ]; then
  SKIP_APT=${SKIP_APT:-1} TARGET=$TARGET OUT=$OUT bash "$(corpus_script "$ROOT")" > /dev/null
fi
TEXT=$OUT/single/all.txt

# Warnings stay warnings here: GCC 12 at -O3 raises false -Wrestrict alarms in std::string.
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DRETKA_WERROR=OFF > /dev/null
fi
if ! cmake --build "$BUILD" --target retka_compress_bench -j"$(nproc)" > "$BUILD/compress_bench.log" 2>&1; then
  tail -20 "$BUILD/compress_bench.log" >&2
  exit 1
fi

# best wall time of RUNS runs of a command, in seconds
best() {
  local best=999999999999999 start end t
  for _ in $(seq 1 "$RUNS"); do
    start=$(date +%s%N); "$@"; end=$(date +%s%N)
    t=$(( end - start ))
    [ "$t" -lt "$best" ] && best=$t
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

cat "$TEXT" > /dev/null # warm cache
GZ=$(mktemp -d)
trap 'rm -rf "$GZ"' EXIT
gzip -1 -c "$TEXT" > "$GZ/all.gz"
gzip_c=$(best sh -c "gzip -1 -c '$TEXT' > /dev/null")
gzip_d=$(best sh -c "gzip -d -c '$GZ/all.gz' > /dev/null")
gzip_size=$(stat -c %s "$GZ/all.gz")

read -r line < <("$BUILD/bin/retka_compress_bench" "$TEXT" "$PARAGRAPHS" "$RUNS")
eval "$(echo "$line" | tr ' ' '\n' | sed 's/^/r_/')"

awk -v bytes="$r_bytes" -v rsize="$r_compressed" -v renc="$r_encode_s" -v rdec="$r_decode_s" \
    -v gsize="$gzip_size" -v genc="$gzip_c" -v gdec="$gzip_d" -v files="$r_files" \
    -v buffer="$r_buffer" -v text="$TEXT" 'BEGIN {
  mb = bytes / 1048576
  printf "text: %s, %d bytes (%.1f MiB), coded as %d files of at most 16 MiB, buffer %d bytes\n",
         text, bytes, mb, files, buffer
  printf "%-10s %14s %8s %14s %14s\n", "", "size", "size %", "encode MiB/s", "decode MiB/s"
  printf "%-10s %14d %7.1f%% %14.1f %14.1f\n", "retka", rsize, 100 * rsize / bytes, mb / renc, mb / rdec
  printf "%-10s %14d %7.1f%% %14.1f %14.1f\n", "gzip -1/-d", gsize, 100 * gsize / bytes, mb / genc, mb / gdec
  printf "ratios retka/gzip: size %.2f, encode speed %.2f, decode speed %.2f\n",
         rsize / gsize, genc / renc, gdec / rdec
}'
