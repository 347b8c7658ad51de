#!/usr/bin/env bash
# utf8_text.sh - UTF-8 text files against plain ones: the whole batch run of qv over the
# benchmark corpus made pure ASCII (its few bytes from 80h left out), and over the same text
# with " a " written as " à " in every file (UTF-8, a little larger), whole process against
# whole process, warm cache, in one hyperfine run. With QV_BASE (the qv of an earlier build) the ASCII corpus is also run
# by it, so that the cost of looking for UTF-8 in plain files shows as a ratio.
#   qv /N /VW /O C:\OUT.QVD /CI /A "system"      (from the directory above the files)
# Prints the ratios of the median times and checks that every run finds the same lines.
#
# Environment: CORPUS a directory of text files (default: the 1 GiB corpus of
# make_corpus.sh, made when missing), BUILD (default build), QV_BASE (optional), RUNS
# (default 5). Needs hyperfine (installed when missing).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RUNS=${RUNS:-5}
MAKE_CORPUS=${MAKE_CORPUS:-$ROOT/../shared/bench/make_corpus.sh}
WORK=$ROOT/bench/out/utf8
RESULTS=$ROOT/bench/out/results
mkdir -p "$RESULTS"

# shellcheck source=bench/tools.sh
. "$ROOT/bench/tools.sh"
need_tools hyperfine:hyperfine

if [ -z "${CORPUS:-}" ]; then
  CORPUS=$ROOT/bench/out/corpus-1g/files
  if [ ! -d "$CORPUS" ]; then
    if [ ! -f "$MAKE_CORPUS" ]; then
      echo "utf8_text.sh: $MAKE_CORPUS is missing: set CORPUS or MAKE_CORPUS" >&2
      exit 1
    fi
    SKIP_APT=${SKIP_APT:-1} OUT=$ROOT/bench/out/corpus-1g bash "$MAKE_CORPUS" > /dev/null
  fi
fi

rm -rf "$WORK"
mkdir -p "$WORK/ascii/CORPUS" "$WORK/utf8/CORPUS"
for f in "$CORPUS"/*; do
  name=$(basename "$f")
  tr -d '\200-\377' < "$f" > "$WORK/ascii/CORPUS/$name"
  sed 's/ a / à /g' "$WORK/ascii/CORPUS/$name" > "$WORK/utf8/CORPUS/$name"
done

cmake --build "$BUILD" --target qv qv_image -j"$(nproc)" > /dev/null
QV=$BUILD/bin/qv
RUN="/N /VW /O 'C:\\OUT.QVD' /CI /A '\"system\"' < /dev/null"

finds() { (cd "$WORK/$2" && rm -f OUT.QVD && eval "'$1' $RUN" && grep -c '^LINE:' OUT.QVD); }
ascii=$(finds "$QV" ascii)
utf8=$(finds "$QV" utf8)
base=$ascii
[ -n "${QV_BASE:-}" ] && base=$(finds "$QV_BASE" ascii)
echo "finds: ascii=$ascii utf8=$utf8 base=$base"
if [ "$ascii" != "$utf8" ] || [ "$ascii" != "$base" ]; then
  echo "utf8_text.sh: the runs found different lines" >&2
  exit 1
fi

commands=(-n ascii "cd $WORK/ascii && rm -f OUT.QVD && '$QV' $RUN"
          -n utf8 "cd $WORK/utf8 && rm -f OUT.QVD && '$QV' $RUN")
[ -n "${QV_BASE:-}" ] && commands+=(-n base "cd $WORK/ascii && rm -f OUT.QVD && '$QV_BASE' $RUN")
hyperfine --warmup 1 --runs "$RUNS" --export-json "$RESULTS/utf8_text.json" "${commands[@]}" \
  > /dev/null
python3 - "$RESULTS/utf8_text.json" <<'PY'
import json, sys
runs = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
print(f"UTF-8 corpus / ASCII corpus: {runs['utf8'] / runs['ascii']:.2f} (goal: at most 1.5)")
if "base" in runs:
    print(f"ASCII corpus, this build / earlier build: {runs['ascii'] / runs['base']:.2f} (goal: 1 within noise)")
PY
