#!/usr/bin/env bash
# Takes the README's screenshots of the windows under a virtual display, into docs/.
#   scripts/take-screenshots.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
cmake --build "$build" --target screenshots NebularkCharacterEditor nb_part_pictures_drawn nb_shipped_files
mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tools/screenshots/screenshots" "$build/editor/" docs
echo "Screenshots written to docs/"
