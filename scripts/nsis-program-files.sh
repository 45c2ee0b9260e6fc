#!/usr/bin/env bash
# Writes the installer's two lists of a program folder's files (an NSIS include file):
# InstallProgramFiles puts each file into $INSTDIR, the same layout; RemoveProgramFiles removes
# exactly those files, then their folders if empty, so that the uninstaller never removes what
# it did not install. EditorCostumes.ini is the player's working file where the folder may be
# written: an existing one is kept on install, and it stays on uninstall.
#   scripts/nsis-program-files.sh PROGRAM_FOLDER OUTPUT_FILE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM_FOLDER OUTPUT_FILE" >&2; exit 2; }
folder="$(cd "$1" && pwd)"
output="$2"
working_file="EditorCostumes.ini"

# A path inside double quotes; one inside the program folder under $INSTDIR, with backslashes.
quoted() { printf '"%s"' "$1"; }
installed() {
  local path="${1#./}"
  [ "$path" != . ] || path=""
  printf '"$INSTDIR%s"' "${path:+\\${path//\//\\}}"
}

# Grouped by folder, so that each folder is entered once.
files="$(cd "$folder" && find . -type f -printf '%h\t%p\n' | LC_ALL=C sort | cut -f2)"
folders="$(cd "$folder" && find . -mindepth 1 -type d | LC_ALL=C sort -r)"
# makensis would read $ as the start of a variable; Windows forbids ".
if grep -q '["$]' <<<"$files$folders"; then
  echo "$folder: a file name holds \" or \$, which the installer cannot name" >&2
  exit 1
fi

temporary="$output.tmp"
{
  echo '; Made by scripts/nsis-program-files.sh from the program folder.'
  echo '!macro InstallProgramFiles'
  current=""
  while IFS= read -r file; do
    [ -n "$file" ] || continue
    directory="$(dirname "$file")"
    if [ "$directory" != "$current" ]; then
      echo "  SetOutPath $(installed "$directory")"
      current="$directory"
    fi
    if [ "$file" = "./$working_file" ]; then
      echo "  SetOverwrite off"
      echo "  File $(quoted "$folder/${file#./}")"
      echo "  SetOverwrite on"
    else
      echo "  File $(quoted "$folder/${file#./}")"
    fi
  done <<<"$files"
  echo "  SetOutPath $(installed .)"
  echo '!macroend'
  echo '!macro RemoveProgramFiles'
  while IFS= read -r file; do
    [ -n "$file" ] && [ "$file" != "./$working_file" ] || continue
    echo "  Delete $(installed "$file")"
  done <<<"$files"
  while IFS= read -r directory; do
    [ -n "$directory" ] || continue
    echo "  RMDir $(installed "$directory")"
  done <<<"$folders"
  echo '!macroend'
} >"$temporary"
mv "$temporary" "$output"
