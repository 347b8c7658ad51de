# tools.sh - sourced by the benchmarks: need_tools COMMAND:PACKAGE... installs the Debian
# packages of the commands that are missing, as root or through sudo.
need_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "${tool%%:*}" > /dev/null || missing+=("${tool#*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# corpus_script ROOT - the path of the corpus script: MAKE_CORPUS, or make_corpus.sh in the
# shared folder beside the repository (ROOT/../shared/bench). Says so and fails when it is
# not there.
corpus_script() {
  local script=${MAKE_CORPUS:-$1/../shared/bench/make_corpus.sh}
  if [ ! -f "$script" ]; then
    echo "the corpus script $script is missing: it lies in the shared folder beside the" >&2
    echo "repository (../shared/bench/make_corpus.sh); set MAKE_CORPUS to where it is" >&2
    return 1
  fi
  echo "$script"
}
