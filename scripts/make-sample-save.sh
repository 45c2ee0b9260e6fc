#!/usr/bin/env bash
# Encodes the sample plain-text save with the editor's own codec into a saves folder, so that
# the saved-game mode can be tried at once on the demo game.
#   scripts/make-sample-save.sh <program folder> <saves folder>
# The program folder is where the build put nbcodec.exe (build/<preset>/editor).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <program folder> <saves folder>" >&2
  exit 2
fi
codec="$1/nbcodec.exe"
saves="$2"
sample="$(cd "$(dirname "$0")/.." && pwd)/tools/nbcodec/sample/Quicksave.ini"

mkdir -p "$saves"
"$codec" -e "$sample" "$saves/Quicksave 1.nb"
echo "Sample saved game: $saves/Quicksave 1.nb"
