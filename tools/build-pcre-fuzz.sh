#!/usr/bin/env bash
# Builds PCRE 16-bit natively with clang, the sanitizers and coverage instrumentation, into
# build/pcre-fuzz/prefix, for the fuzz tree: the regex target then gets coverage feedback
# from inside the engine, and AddressSanitizer sees the engine's reads and writes of our
# buffers. Same options as the Windows build; the source is the one that build fetches.
# AddressSanitizer only: the engine's own tricks (unaligned JIT stores, the documented
# null-subject call that sizes a recursion frame) are not ours to report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/pcre-fuzz"
prefix="$out/prefix"
[ -f "$prefix/lib/libpcre16.a" ] && exit 0
ls -d "$root"/build/pcre-win32/pcre3-*/ >/dev/null 2>&1 || "$root/tools/build-pcre-win32.sh"
src=$(ls -d "$root"/build/pcre-win32/pcre3-*/ | head -n1)
rm -rf "$out/src" && mkdir -p "$out" && cp -r "$src" "$out/src"
cd "$out/src"
./configure -q --prefix="$prefix" CC=clang \
  CFLAGS="-O1 -g -fsanitize=address,fuzzer-no-link" \
  --enable-pcre16 --disable-pcre8 --disable-cpp --enable-utf --enable-unicode-properties \
  --enable-jit --disable-shared --enable-static >/dev/null
AT="ACLOCAL=true AUTOMAKE=true AUTOCONF=true AUTOHEADER=true"
nice -n 10 make -s -j"${JOBS:-2}" $AT >/dev/null
make -s $AT install >/dev/null
