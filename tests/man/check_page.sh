#!/bin/sh
# A manual page that groff and man render without a single warning.
set -u
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
warnings="$warnings$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
