#!/usr/bin/env bash
# Configures a build of the project for 64-bit Windows (MinGW-w64, linked static): installs the
# cross tools, builds the cached libraries in build/windows-deps, and runs CMake with the
# toolchain, the given prefixes and options. Programs the build runs itself go through Wine,
# with a prefix in the build folder.
#   scripts/configure-windows-build.sh BUILD_FOLDER "PREFIX;PREFIX..." [CMAKE_OPTION...]
# libjpeg-turbo's prefix is added to the given ones.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD_FOLDER PREFIXES [CMAKE_OPTION...]" >&2; exit 2; }
cd "$(dirname "$0")/.."
project="$PWD"
deps="$project/build/windows-deps"
build="$1"
prefixes="$2;$deps/libjpeg-turbo"
shift 2

bash scripts/install-windows-deps.sh
bash scripts/build-windows-libs.sh "$deps"

export PKG_CONFIG_LIBDIR="$deps/libjpeg-turbo/lib/pkgconfig"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_FIND_ROOT_PATH="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$project/scripts/wine-run.sh;$build/wine" \
  -DNB_BUILD_BENCHMARKS=OFF -DNB_WARNINGS_AS_ERRORS="${NB_WARNINGS_AS_ERRORS:-OFF}" \
  "$@" >/dev/null
