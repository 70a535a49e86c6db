#!/usr/bin/env bash
# Configures (once) and builds one of the three trees: native, fuzz, win64, win32, bench.
# Usage: scripts/build.sh TREE [cmake --build arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=$1; shift
dir=$here/build/${ZELVORA_BUILD_PREFIX:-}$tree
case $tree in
  native) args=(-DZELVORA_SANITIZE=ON) ;;
  fuzz)   args=(-DZELVORA_TESTS=OFF -DZELVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  bench)  args=(-DZELVORA_SANITIZE=OFF -DZELVORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release) ;;
  win64)  args=(-DCMAKE_TOOLCHAIN_FILE=$here/cmake/mingw-x86_64.cmake) ;;
  win32)  args=(-DCMAKE_TOOLCHAIN_FILE=$here/cmake/mingw-i686.cmake -DZELVORA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown tree $tree" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$here" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
cmake --build "$dir" "$@"
