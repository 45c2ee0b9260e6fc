#!/usr/bin/env bash
# Builds the libraries of the Windows build, static, into a cache folder: libjpeg-turbo from
# Debian's source package and GoogleTest from the machine's /usr/src/googletest. A library
# already built is kept.
#   scripts/build-windows-libs.sh CACHE_FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 CACHE_FOLDER" >&2; exit 2; }
project="$(cd "$(dirname "$0")/.." && pwd)"
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
toolchain="$project/cmake/mingw-w64-x86_64.cmake"
jobs="${JOBS:-2}"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

if [ ! -f "$cache/libjpeg-turbo/.complete" ]; then
  echo "Building libjpeg-turbo for Windows"
  source_dir="$("$project/scripts/fetch-debian-source.sh" libjpeg-turbo "$cache/src" | tail -1)"
  simd=OFF
  command -v nasm >/dev/null && simd=ON
  rm -rf "$cache/libjpeg-turbo-build" "$cache/libjpeg-turbo"
  cmake -S "$source_dir" -B "$cache/libjpeg-turbo-build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/libjpeg-turbo" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF \
    -DWITH_SIMD="$simd" -DCMAKE_ASM_NASM_COMPILER=nasm >/dev/null
  cmake --build "$cache/libjpeg-turbo-build" -j "$jobs" >/dev/null
  cmake --install "$cache/libjpeg-turbo-build" >/dev/null
  touch "$cache/libjpeg-turbo/.complete"
fi

if [ ! -f "$cache/googletest/.complete" ]; then
  echo "Building GoogleTest for Windows"
  rm -rf "$cache/googletest-build" "$cache/googletest"
  cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/googletest" -DBUILD_SHARED_LIBS=OFF \
    -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cache/googletest-build" -j "$jobs" >/dev/null
  cmake --install "$cache/googletest-build" >/dev/null
  touch "$cache/googletest/.complete"
fi
