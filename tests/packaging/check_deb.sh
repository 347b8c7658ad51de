#!/bin/sh
# Builds the Debian package from a built tree into a scratch directory and checks what it
# holds and what it depends on.
set -eu
build=$1
version=$2
out=$(mktemp -d /tmp/retka-deb-XXXXXX)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb="$out/retka_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $deb"; ls "$out"; exit 1; }
fail=0
expect() { # field, text it must contain
  value=$(dpkg-deb -f "$deb" "$1")
  case "$value" in *"$2"*) ;; *) echo "$1 is '$value', without '$2'"; fail=1 ;; esac
}
expect Package retka
expect Version "$version"
expect Architecture "$(dpkg --print-architecture)"
expect Maintainer "@"
expect Depends "libtermkey1"
expect Depends "libvterm0"
expect Depends "libc6"
expect Description "setqv"
expect Description "qvdw3"
listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/qv ./usr/bin/setqv ./usr/bin/qvdw3 ./usr/share/retka/QV.EXE \
            ./usr/share/man/man1/qv.1.gz ./usr/share/man/man1/setqv.1.gz \
            ./usr/share/man/man1/qvdw3.1.gz ./usr/share/doc/retka/copyright \
            ./usr/share/doc/retka/changelog.gz ./usr/share/doc/retka/README.md \
            ./usr/share/doc/retka/guide.md; do
  printf '%s\n' "$listing" | grep -q " $file\$" || { echo "missing $file"; fail=1; }
done
# Nothing outside /usr.
if printf '%s\n' "$listing" | awk '{print $6}' | grep -v '^\./$' | grep -v '^\./usr/' ; then
  echo "files outside /usr"; fail=1
fi
exit $fail
