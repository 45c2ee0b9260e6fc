#!/usr/bin/env bash
# Configures a build of the project for 64-bit Windows with the windows preset (MinGW-w64,
# linked static; see CMakePresets.json): installs the cross tools, builds the cached libraries
# in build/windows-deps, and gives CMake what depends on this machine: the libraries' prefixes
# and the emulator, Wine with a prefix in the build folder, which runs the programs the build
# and the tests run.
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
cmake --preset windows -B "$build" \
  -DCMAKE_FIND_ROOT_PATH="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$project/scripts/wine-run.sh;$build/wine" \
  "$@" >/dev/null
