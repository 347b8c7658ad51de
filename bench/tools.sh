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
