#!/usr/bin/env bash
# Installs the toolchain (native + mingw-w64 + Wine + Xvfb + test tools) idempotently.
# Safe to call on every build: it does nothing when everything is present.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

PKGS=(build-essential cmake pkg-config libpcre3-dev libgtest-dev
      g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
      xvfb xauth x11-apps imagemagick fonts-wqy-microhei lua5.4 python3 dpkg-dev
      clang libclang-rt-14-dev valgrind)
WINE_PKGS=(wine wine32:i386)

for p in "${PKGS[@]}" "${WINE_PKGS[@]}"; do have "$p" || need+=("$p"); done
[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
