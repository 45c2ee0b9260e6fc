#!/usr/bin/env bash
# Builds every test program for Windows (the windows preset: MinGW-w64, linked static, without
# the Qt windows) and runs each once under Wine through ctest, in a Wine prefix of the build
# folder's own; build/windows-tests/test-logs/ keeps each program's output. The libraries are
# built once and cached in build/windows-deps.
#   scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build/windows-tests"

bash scripts/configure-windows-build.sh "$build" "$PWD/build/windows-deps/googletest"
cmake --build "$build" -j "${JOBS:-2}"

# Whatever the test programs left running in the prefix is stopped, whether they passed or not.
stop_wine() { WINEPREFIX="$build/wine" timeout 30 wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
rm -rf "$build/test-logs"
ctest --preset windows
