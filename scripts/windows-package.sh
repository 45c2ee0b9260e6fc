#!/usr/bin/env bash
# Builds the editor for Windows and packs its program folder, as a player unpacks it next to
# the game, into build/NebularkCharacterEditor-windows.zip (the folder: see
# scripts/stage-windows-program.sh).
#   scripts/windows-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"

folder="$(bash scripts/stage-windows-program.sh | tail -1)"
zip_file="$project/build/NebularkCharacterEditor-windows.zip"
rm -f "$zip_file"
(cd "$(dirname "$folder")" && zip -qr -X "$zip_file" "$(basename "$folder")")
echo "$zip_file"
