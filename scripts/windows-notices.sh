#!/usr/bin/env bash
# Puts the editor's licence (LICENSE.txt) and the notices of what its Windows programs link
# statically (THIRD-PARTY-NOTICES.txt) into a Windows program folder: Qt and libjpeg-turbo,
# built from the source packages of the Debian packages named here, the MinGW-w64 runtime and
# GCC's runtime libraries, and the built-in font.
#   scripts/windows-notices.sh PROGRAM_FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PROGRAM_FOLDER" >&2; exit 2; }
project="$(cd "$(dirname "$0")/.." && pwd)"
folder="$1"

cp "$project/LICENSE" "$folder/LICENSE.txt"
bash "$project/scripts/third-party-notices.sh" --package libqt6core6 --package libturbojpeg0 \
  --package mingw-w64-x86-64-dev --package gcc-mingw-w64-base \
  --file "Saira Extra Condensed, the font built into the editor" "$project/assets/fonts/OFL.txt" \
  >"$folder/THIRD-PARTY-NOTICES.txt.tmp"
mv "$folder/THIRD-PARTY-NOTICES.txt.tmp" "$folder/THIRD-PARTY-NOTICES.txt"
