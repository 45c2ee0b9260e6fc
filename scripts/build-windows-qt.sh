#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets, Test and the Windows platform plugin) static for 64-bit
# Windows from Debian's qt6-base source package, with Debian's own moc, rcc and uic as the
# host tools. About an hour on two cores, so the result is cached.
#   scripts/build-windows-qt.sh CACHE_FOLDER     (prints the installed Qt folder last)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 CACHE_FOLDER" >&2; exit 2; }
project="$(cd "$(dirname "$0")/.." && pwd)"
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$cache/qt6-mingw-static"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

source_dir="$("$project/scripts/fetch-debian-source.sh" qt6-base "$cache/src" | tail -1)"
build_dir="$cache/qt6-build"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The source package leaves out the tablet headers, so tablet events are off; everything the
# editor does not use is off too, and the small third-party libraries come bundled.
cmake -S "$source_dir" -B "$build_dir" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_tabletevent=OFF
cmake --build "$build_dir" -j "${JOBS:-2}"
cmake --install "$build_dir"
touch "$prefix/.complete"
echo "$prefix"
