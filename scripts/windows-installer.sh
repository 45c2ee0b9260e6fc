#!/usr/bin/env bash
# Builds the editor for Windows and its installer, build/NebularkCharacterEditor-setup.exe
# (packaging/windows/installer.nsi, with Debian's makensis), around the same program folder as
# the zip (scripts/stage-windows-program.sh). The editor's icon and version information are
# checked first, as Explorer and the list of programs show them.
#   scripts/windows-installer.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"
build="$project/build/windows-package"

folder="$(bash scripts/stage-windows-program.sh | tail -1)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
cmake -DPROGRAM="$folder/NebularkCharacterEditor.exe" -DVERSION="$version" \
  "-DDESCRIPTION=Nebulark Character Editor" -DSTAGE="$build/program-info" \
  -P packaging/windows/CheckProgramInfo.cmake >&2
installer="$project/build/NebularkCharacterEditor-setup.exe"
bash scripts/make-nsis-installer.sh "$folder" "$build/NebularkCharacterEditor.ico" "$version" \
  "$installer"
echo "$installer"
