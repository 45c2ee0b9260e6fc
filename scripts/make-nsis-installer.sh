#!/usr/bin/env bash
# Builds the editor's Windows installer (packaging/windows/installer.nsi) around a program
# folder, with makensis: what scripts/windows-installer.sh does with the real build, and the
# installer test with a stand-in folder.
#   scripts/make-nsis-installer.sh PROGRAM_FOLDER ICON VERSION OUTPUT
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 PROGRAM_FOLDER ICON VERSION OUTPUT" >&2; exit 2; }
project="$(cd "$(dirname "$0")/.." && pwd)"
folder="$1" icon="$(realpath "$2")" version="$3" output="$4"
[[ "$version" =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "$0: $version is not a version" >&2; exit 2; }
# Windows' version numbers are four.
numbers="$version"
while [[ ! "$numbers" =~ ^[0-9]+(\.[0-9]+){3}$ ]]; do numbers="$numbers.0"; done
[ -f "$folder/NebularkCharacterEditor.exe" ] || { echo "$0: $folder holds no editor" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$project/scripts/nsis-program-files.sh" "$folder" "$work/program-files.nsh"
size_kb="$(du -sk "$folder" | cut -f1)"
makensis -V2 -INPUTCHARSET UTF8 -DPROGRAM_FILES="$work/program-files.nsh" -DICON="$icon" \
  -DVERSION="$version" -DVERSION_NUMBERS="$numbers" -DSIZE_KB="$size_kb" -DOUTPUT="$work/$(basename "$output")" \
  "$project/packaging/windows/installer.nsi" >&2
mv "$work/$(basename "$output")" "$output"
