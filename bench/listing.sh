#!/bin/sh
# The time to list a directory of 5,000 files through the DOS layer, against `ls -l` on the
# same directory, in one run. Usage: bench/listing.sh [build-dir] (default build).
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
DIR=bench/out/listing
COUNT=${COUNT:-5000}
if [ ! -d "$DIR" ] || [ "$(ls "$DIR" | wc -l)" -ne "$COUNT" ]; then
  rm -rf "$DIR" && mkdir -p "$DIR"
  i=0
  while [ $i -lt "$COUNT" ]; do
    # half 8.3 names, half long lower-case names that need aliases
    if [ $((i % 2)) -eq 0 ]; then printf 'line %d\n' $i > "$DIR/F$i.TXT"; else printf 'line %d\n' $i > "$DIR/report number $i.txt"; fi
    i=$((i + 1))
  done
fi
ours=$("$BUILD/bin/retka_listing_bench" "$DIR" 5)
echo "$ours"
ours_s=$(echo "$ours" | awk '/^seconds/ {print $2}')
ls_s=$(python3 - "$DIR" <<'PY'
import subprocess, sys, time
best = 1e9
for _ in range(5):
    t = time.perf_counter()
    subprocess.run(["ls", "-l", sys.argv[1]], stdout=subprocess.DEVNULL, check=True)
    best = min(best, time.perf_counter() - t)
print(f"{best:.6f}")
PY
)
echo "ls -l seconds $ls_s"
python3 -c "print(f'listing time ratio (ours / ls -l): {float($ours_s)/float($ls_s):.2f}')"
