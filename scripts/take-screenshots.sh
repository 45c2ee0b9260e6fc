#!/usr/bin/env bash
# Takes the README's pictures into docs/: the windows' screenshots under a virtual display (the
# Backups window over sample backups of its own, never the player's), and
# the contact sheet of every head and body the editor ships.
#   scripts/take-screenshots.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
cmake --build "$build" --target screenshots nb_contact_sheet NebularkCharacterEditor \
  nb_part_pictures_drawn nb_shipped_files
mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$build/tools/screenshots/screenshots" "$build/editor/" docs
"$build/tools/nb_contact_sheet" "$build/editor" docs/contact-sheet.png
echo "Screenshots and the contact sheet written to docs/"
