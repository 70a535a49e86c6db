#!/usr/bin/env bash
# Configures and builds one of the trees: native, fuzz, win64, win32, bench.
# Usage: scripts/build.sh TREE [cmake --build arguments...]
# A tree is configured when it is new, and configured afresh when its cache
# does not hold this script's options (configured earlier by hand, or by an
# older version of this script, with other ones).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=$1; shift
dir=$here/build/${ZELVORA_BUILD_PREFIX:-}$tree
case $tree in
  native) args=(-DZELVORA_SANITIZE=ON) ;;
  fuzz)   args=(-DZELVORA_TESTS=OFF -DZELVORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  bench)  args=(-DZELVORA_SANITIZE=OFF -DZELVORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release) ;;
  # The tested tree is optimised as the release but carries no debug
  # information, which nothing reads under Wine and which costs a fifth of
  # its build time.
  win64)  args=(-DCMAKE_TOOLCHAIN_FILE=$here/cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
                "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG") ;;
  win32)  args=(-DCMAKE_TOOLCHAIN_FILE=$here/cmake/mingw-i686.cmake -DZELVORA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown tree $tree" >&2; exit 2 ;;
esac
# With a compiler cache on the machine, a tree built afresh in another
# checkout (CI's clean one) takes its objects from the cache: paths under the
# checkout count relative to it, and the precompiled headers' timestamps do
# not count.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The options every tree sets one way or the other, so that one left behind
# from another configuration cannot stay in the cache.
defaults=(-DZELVORA_TESTS=ON -DZELVORA_FUZZ=OFF -DZELVORA_BENCH=OFF -DZELVORA_SANITIZE=ON)
for d in "${defaults[@]}"; do
  key=${d%%=*}
  [[ " ${args[*]} " == *" $key="* ]] || args+=("$d")
done

cached() { sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt" | head -1; }

configured_as_asked() {
  [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] || return 1
  [ "$(cached CMAKE_GENERATOR)" = Ninja ] || return 1
  local arg key value have
  for arg in "${args[@]}"; do
    arg=${arg#-D}; key=${arg%%=*}; value=${arg#*=}
    have=$(cached "$key")
    # A compiler given by name is cached as its full path.
    [ "$have" = "$value" ] || [ "$(basename -- "$have")" = "$value" ] || return 1
  done
}

if ! configured_as_asked; then
  # A fresh cache, and compilers detected anew; the objects stay.
  rm -rf "$dir/CMakeCache.txt" "$dir"/CMakeFiles/[0-9]*
  cmake -S "$here" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
cmake --build "$dir" "$@"
