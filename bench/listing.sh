#!/bin/sh
# The time to list a directory of 5,000 files through the DOS layer, against `ls -l` on the
# same directory, in one run: each a fresh process (a second listing in the same process
# would come from the kept listing), whole process against whole process, the median of RUNS.
# Usage: bench/listing.sh [build-dir] (default build).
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
"$BUILD/bin/retka_listing_bench" "$DIR" 1 # entries and peak resident size
python3 - "$BUILD/bin/retka_listing_bench" "$DIR" "${RUNS:-11}" <<'PY'
import statistics, subprocess, sys, time
bench, directory, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
commands = {"ours": [bench, directory, "1"], "ls -l": ["ls", "-l", directory]}
times = {name: [] for name in commands}
for _ in range(runs):  # the two take turns
    for name, command in commands.items():
        t = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append(time.perf_counter() - t)
median = {name: statistics.median(t) for name, t in times.items()}
for name, seconds in median.items():
    print(f"{name} fresh process median seconds {seconds:.6f}")
print(f"listing time ratio (ours / ls -l): {median['ours'] / median['ls -l']:.2f}")
PY
