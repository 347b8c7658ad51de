#!/usr/bin/env bash
# batch_run.sh - the whole program as the user runs it: a batch run of qv that writes an index
# of every find, against ripgrep (one thread, and all cores) counting the same finds in the
# same files, and ugrep for the fuzzy search; whole process against whole process, warm cache.
#
# Three shapes of the benchmark corpus (each in a subdirectory CORPUS, found through /A):
#   big     the corpus's files, about 1,000 of 1 MiB
#   small   SMALL files (default 10,000) of 4-20 KiB, cut at line ends from the corpus
#   single  the corpus as one file of 1 GiB
# and four searches:
#   common  qv /N /VW /O C:\OUT.QVD /CI /A "system"        rg -j1 -c -i --count-matches system
#   rare    ... "penguin"                                 ... penguin
#   phrase  ... "file system"                             ... 'file system'
#   fuzzy   ... /EA "system"                              ugrep -J1 -Z2 -c -i system
# qv's finds are its "LINE:" records; rg's are its matches. A phrase that qv joins across a
# line end ("file" at the end of a line, "system" at the start of the next) is one find
# for qv and none for rg: the table shows both counts. ugrep's fuzzy matching (up to two
# edits) is another rule than exactness A: its count is shown, not compared.
#
# The machine may be shared: the commands take turns in ROUNDS hyperfine runs of RUNS runs
# each; a command's figure is the median of its round medians. Ratios are the other tool's
# time over qv's (above 1: qv is faster). Peak resident sizes (KiB) come from /usr/bin/time.
#
# Environment: QV (default BUILD/bin/qv, built RelWithDebInfo when missing), BUILD (default
# build), OUT (corpus directory, default bench/out/corpus-1g), MAKE_CORPUS (default
# ../shared/bench/make_corpus.sh beside the repository), SMALL, SHAPES (default "big small
# single"), SEARCHES (default "common rare phrase fuzzy"), RUNS (default 5), ROUNDS (default
# 3; the fuzzy search: FUZZY_RUNS, default 2, in one round), TAG (name of the result files, default batch_run). Needs hyperfine, ripgrep and ugrep
# (installed when missing, as root or through sudo).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${OUT:-$ROOT/bench/out/corpus-1g}
BUILD=${BUILD:-$ROOT/build}
SMALL=${SMALL:-10000}
SHAPES=${SHAPES:-big small single}
SEARCHES=${SEARCHES:-common rare phrase fuzzy}
RUNS=${RUNS:-5}
ROUNDS=${ROUNDS:-3}
FUZZY_RUNS=${FUZZY_RUNS:-2}
TAG=${TAG:-batch_run}
RESULTS=$ROOT/bench/out/results
WORK=$ROOT/bench/out/batch
mkdir -p "$RESULTS" "$WORK"

# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
need_tools rg:ripgrep ugrep:ugrep hyperfine:hyperfine /usr/bin/time:time

# --- the corpus and the three trees ---
if [ ! -f "$OUT/single/all.txt" ]; then
  script=$(corpus_script "$ROOT") || { echo "batch_run.sh: no corpus in $OUT" >&2; exit 1; }
  SKIP_APT=${SKIP_APT:-1} OUT=$OUT bash "$script" > /dev/null
fi
# The directory a shape's tree lies in (the small files' by their count).
shape_dir() { if [ "$1" = small ]; then echo "$WORK/small-$SMALL"; else echo "$WORK/$1"; fi; }
shape_tree() {
  local top
  top=$(shape_dir "$1")
  [ -f "$top/.made" ] && return 0
  rm -rf "$top"
  mkdir -p "$top/CORPUS"
  case $1 in
  big) ln "$OUT"/files/* "$top/CORPUS/" ;;
  single) ln "$OUT/single/all.txt" "$top/CORPUS/" ;;
  small) cut_small_files "$OUT/single/all.txt" "$top/CORPUS" "$SMALL" ;;
  esac
  touch "$top/.made"
}
# COUNT files of 4,096 to 20,480 bytes (seeded sizes), each ending at a line end.
cut_small_files() {
  python3 - "$@" <<'PY'
import random, sys
source, into, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
sizes = random.Random(15)
with open(source, 'rb') as text:
    data = text.read(count * 20480 + 65536)
at = 0
for i in range(count):
    end = data.rfind(b'\n', at, at + sizes.randint(4096, 20480))
    if end < at:
        end = at + 4095
    with open(f'{into}/s{i:05d}.txt', 'wb') as out:
        out.write(data[at:end + 1])
    at = end + 1
PY
}

# --- qv ---
if [ -z "${QV:-}" ]; then
  if [ ! -x "$BUILD/bin/qv" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  fi
  cmake --build "$BUILD" --target qv qv_image -j"$(nproc)" > /dev/null 2>&1 ||
    cmake --build "$BUILD" -j"$(nproc)" > /dev/null
  QV=$BUILD/bin/qv
fi

declare -A TEXT=([common]=system [rare]=penguin [phrase]='file system' [fuzzy]=system)
qv_command() { # the search's qv command line, as hyperfine runs it
  local exactness=""
  [ "$1" = fuzzy ] && exactness="/EA "
  echo "$QV /N /VW /O C:\\\\OUT.QVD /CI /A $exactness'\"${TEXT[$1]}\"'"
}
other_commands() { # name=command pairs, one a line
  if [ "$1" = fuzzy ]; then
    echo "ugrep=ugrep -J1 -Z2 -c -i ${TEXT[$1]} CORPUS"
  else
    echo "rg1=rg -j1 -c -i --count-matches '${TEXT[$1]}' CORPUS"
    echo "rgN=rg -c -i --count-matches '${TEXT[$1]}' CORPUS"
  fi
}
sum_counts() { awk -F: '{ n += $NF } END { print n + 0 }'; }
peak_kib() { # the command's peak resident size in KiB
  /usr/bin/time -f '%M' -o "$WORK/peak" "$@" < /dev/null > /dev/null 2> /dev/null
  cat "$WORK/peak"
}

TABLE=$RESULTS/$TAG.txt
: > "$RESULTS/$TAG.log"
printf '%-7s %-7s %9s %9s %7s %9s %7s %9s %9s %8s %8s\n' shape search qv_s other_s ratio \
  rgN_s ratio qv_finds finds qv_kib other_kib | tee "$TABLE"
for shape in $SHAPES; do
  shape_tree "$shape"
  cd "$(shape_dir "$shape")"
  for search in $SEARCHES; do
    exactness=()
    [ "$search" = fuzzy ] && exactness=(/EA)
    rm -f OUT.QVD
    "$QV" /N /VW /O 'C:\OUT.QVD' /CI /A "${exactness[@]}" "\"${TEXT[$search]}\"" < /dev/null \
      2> /dev/null
    ours=$(grep -c '^LINE:' OUT.QVD || true)
    rm -f OUT.QVD
    qv_kib=$(peak_kib "$QV" /N /VW /O 'C:\OUT.QVD' /CI /A "${exactness[@]}" "\"${TEXT[$search]}\"")
    mapfile -t others < <(other_commands "$search")
    first=${others[0]#*=}
    theirs=$(bash -c "$first" | sum_counts)
    other_kib=$(peak_kib bash -c "exec $first")
    names=(qv)
    args=(-n qv "$(qv_command "$search")")
    for pair in "${others[@]}"; do
      names+=("${pair%%=*}")
      args+=(-n "${pair%%=*}" "${pair#*=}")
    done
    runs=$RUNS rounds=$ROUNDS warmup=1
    # ugrep takes some 20 s over a GiB with two errors allowed: fewer runs of it
    [ "$search" = fuzzy ] && runs=$FUZZY_RUNS rounds=1 warmup=0
    for round in $(seq 1 "$rounds"); do
      hyperfine -N --warmup "$warmup" --runs "$runs" --output=pipe --prepare 'rm -f OUT.QVD' \
        --export-json "$RESULTS/${TAG}_${shape}_${search}_$round.json" "${args[@]}" \
        >> "$RESULTS/$TAG.log"
    done
    rm -f OUT.QVD
    python3 - "$RESULTS/${TAG}_${shape}_${search}" "$rounds" "$shape" "$search" "$ours" \
      "$theirs" "$qv_kib" "$other_kib" "${names[@]}" <<'PY' | tee -a "$TABLE"
import json, statistics, sys
base, rounds, shape, search, ours, theirs, qv_kib, other_kib = sys.argv[1:9]
names = sys.argv[9:]
medians = {n: [] for n in names}
for r in range(1, int(rounds) + 1):
    for result in json.load(open(f'{base}_{r}.json'))['results']:
        medians[result['command']].append(result['median'])
m = {n: statistics.median(v) for n, v in medians.items()}
qv = m['qv']
other = m[names[1]]
rgn = m.get('rgN')
rgn_text = f'{rgn:9.3f} {rgn / qv:7.2f}' if rgn else f'{"-":>9} {"-":>7}'
print(f'{shape:<7} {search:<7} {qv:9.3f} {other:9.3f} {other / qv:7.2f} {rgn_text} '
      f'{ours:>9} {theirs:>9} {qv_kib:>8} {other_kib:>8}')
PY
  done
done
echo "ratio = the other tool's median time / qv's (rg -j1, or ugrep -J1 -Z2 for fuzzy; rgN: rg on all cores)" |
  tee -a "$TABLE"
