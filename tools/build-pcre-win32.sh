#!/usr/bin/env bash
# Builds PCRE 8.x (16-bit, static) for i686 Windows from Debian's pcre3 source package,
# into build/pcre-win32/prefix. Reused once built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/pcre-win32"
prefix="$out/prefix"
[ -f "$prefix/lib/libpcre16.a" ] && exit 0
mkdir -p "$out"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! ls "$out"/pcre3-*/configure >/dev/null 2>&1; then
  if ! grep -rqs 'deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    $SUDO tee /etc/apt/sources.list.d/tindlewick-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $SUDO apt-get update -qq
  fi
  (cd "$out" && apt-get source -qq pcre3 >/dev/null 2>&1)
fi
src=$(ls -d "$out"/pcre3-*/ | head -n1)
cd "$src"
./configure -q --host=i686-w64-mingw32 --prefix="$prefix" \
  CC=i686-w64-mingw32-gcc-posix CFLAGS="-O2 -msse2 -mfpmath=sse" \
  --enable-pcre16 --disable-pcre8 --disable-cpp --enable-utf --enable-unicode-properties \
  --enable-jit --disable-shared --enable-static >/dev/null
# Debian's patches touch the autotools inputs; the shipped configure output is what we build.
AT="ACLOCAL=true AUTOMAKE=true AUTOCONF=true AUTOHEADER=true"
make -s -j"$(nproc)" $AT >/dev/null
make -s $AT install >/dev/null
make -s $AT distclean >/dev/null 2>&1 || true
