#!/bin/sh
# Makes the user guide's screenshots again from the real programs: each screen is reached in
# a tmux terminal of 80x25, captured with its colours (capture-pane -e) and drawn as a PNG by
# ansi_to_png.py.
#
# usage: tools/screenshots.sh [build directory] [output directory]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-docs/images}" && cd "${2:-docs/images}" && pwd)
terminals=0
socket="retka-screenshots-$$-0"
scratch=$(mktemp -d /tmp/retka-screenshots-XXXXXX)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

t() { tmux -L "$socket" "$@"; }

# Waits until the screen shows the text; fails after ten seconds.
wait_for() {
  tries=0
  until t capture-pane -p -t shots | grep -qF -- "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
      echo "screenshots: \"$1\" never came on the screen:" >&2
      t capture-pane -p -t shots >&2
      exit 1
    fi
    sleep 0.05
  done
}

# The screen as it stands, once it has stopped changing, drawn into NAME.png.
shot() {
  previous=""
  while :; do
    now=$(t capture-pane -e -N -p -t shots)
    [ "$now" = "$previous" ] && break
    previous=$now
    sleep 0.2
  done
  printf '%s\n' "$now" > "$scratch/$1.ans"
  "$here/ansi_to_png.py" "$scratch/$1.ans" "$out/$1.png"
  echo "  $out/$1.png"
}

# Waits until the text has left the screen.
wait_gone() {
  tries=0
  while t capture-pane -p -t shots | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && { echo "screenshots: \"$1\" stays on the screen" >&2; exit 1; }
    sleep 0.05
  done
}

keys() { t send-keys -t shots "$@"; }
text() { t send-keys -t shots -l "$1"; }

# Each terminal in a server of its own, the last one ended first.
fresh_terminal() {
  t kill-server 2>/dev/null || true
  terminals=$((terminals + 1))
  socket="retka-screenshots-$$-$terminals"
  t new-session -d -x 80 -y 25 -s shots "env TERM=xterm-256color PS1='$ ' bash --norc --noprofile"
  t set-option -g status off
  wait_for '$'
}

cp -r "$(dirname "$here")/samples" "$scratch/samples"

echo "A first search:"
fresh_terminal
text "cd '$scratch/samples' && clear && '$build/bin/qv' /N"; keys Enter
wait_for "ENTER TEXT TO GO FOR"
text "report"
shot 01-text-entry
keys M-f
wait_for "ENTER OR EDIT DRIVE"
shot 02-drive-path
keys Enter
wait_for "Select Source Files"
keys a
shot 03-file-list
keys Enter
wait_for "Execute Search"
shot 04-output
keys Enter
wait_for "Next Find"
shot 05-view-find
keys Escape
wait_for "SUMMARY"
shot 06-summary

echo "Export to a disk file:"
keys Escape
wait_for "Retka Main Menu"
keys v
wait_for "Execute Search"
keys w
shot 07-export-choice

echo "Utilities:"
keys Escape
wait_gone "TEXT OUTPUT"
if t capture-pane -p -t shots | grep -qF "Execute Search"; then
  keys Escape
  wait_gone "Execute Search"
fi
keys o
wait_for "qv Options"
shot 08-qv-options
keys u
wait_for "UTILITIES"
shot 09-utilities

echo "The DisplayWrite converter:"
fresh_terminal
mkdir -p "$scratch/dw3"
printf 'ECHO OFF\r\nKQE /X\r\nDW3\r\n' > "$scratch/dw3/DW3.BAT"
text "cd '$scratch/dw3' && clear && '$build/bin/qvdw3'"; keys Enter
wait_for "Type F for FIXED disk"
keys f
wait_for "(for example, C:"
shot 10-qvdw3-prompt
keys Enter
wait_for "EXCEPT TYPE DWG"
shot 11-qvdw3-done

echo "The resident pop-up:"
fresh_terminal
text "cd '$scratch/samples' && clear && '$build/bin/qv' -- env PS1='$ ' bash --norc --noprofile"
keys Enter
wait_for '$'
# A screen full of the shell's work, so that it shows beside and below the module.
text "cat LETTER.TXT; ls -l"; keys Enter
wait_for "REPORT.WP"
keys M-r
wait_for "ENTER TEXT TO GO FOR"
shot 13-resident

if [ -x "$build/bin/setqv" ]; then
  echo "Setup:"
  fresh_terminal
  mkdir -p "$scratch/setup"
  cp "$build/bin/QV.EXE" "$scratch/setup/"
  text "cd '$scratch/setup' && clear && '$build/bin/setqv'"; keys Enter
  wait_for "Save Changes and Exit"
  shot 12-setqv
else
  echo "No setqv in $build/bin: its screenshot is left as it was."
fi
