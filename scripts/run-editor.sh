#!/usr/bin/env bash
# Starts the built editor from its program folder: scripts/run-editor.sh [BUILD_FOLDER]
# make run has checked for a display before it built anything.
# Without the game where the editor looks for it (see prepare-demo-game.sh), it runs on a demo
# game prepared under the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
program="$build/editor/NebularkCharacterEditor"

prefix="$(bash scripts/prepare-demo-game.sh "$build")"
if [ "$prefix" = "$(cd "$build" && pwd)/demo-prefix" ]; then
  saves="$prefix/drive_c/Games/Nebulark/Saves"
  if [ ! -e "$saves/Quicksave 1.nb" ]; then
    bash scripts/make-sample-save.sh "$build/editor" "$saves" >&2
  fi
fi
WINEPREFIX="$prefix" exec "$program"
