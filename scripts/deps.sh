#!/usr/bin/env bash
# Installs the Debian packages Zelvora needs to build and test, and only those
# that are missing: a machine that has everything is left untouched.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  ccache  # a tree built afresh takes unchanged objects from the cache
  googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  mingw-w64-common  # the Windows and C runtime headers Lcc.exe ships in its include folder
  tcc  # the speed of Lcc's checker is measured beside tcc's (scripts/measure-lcc-speed.sh)
  wine wine64 xvfb x11-apps x11-utils imagemagick
  fonts-wine  # Marlett and the other fonts every Wine prefix gets a copy of
  gnulib  # its lib/quotearg.c is the real C source the procedure-scan test reads
  zlib1g-dev libz-mingw-w64-dev  # LibraryMaker.exe compresses with zlib
  binutils  # "ar t" lists the archives LccLib.exe writes, in a native test
  # Real C sources (example programs) and their headers, read by Lcc's false-alarm test;
  # zlib1g-dev above serves it too.
  libpng-dev liblzma-dev libexpat1-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
