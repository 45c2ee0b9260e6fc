#!/usr/bin/env bash
# Starts the Windows package (make windows-package) under Wine, as a player on Windows would
# have it: a Wine prefix of its own under the build folder, a demo installation of the game in
# C:\Games\Nebulark registered under the game's key by `reg add` (the 32-bit view, as the game's
# installer writes it) with a saved game, and the package unpacked beside the game. Needs a
# display.
#   scripts/run-windows-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"
zip_file="$project/build/NebularkCharacterEditor-windows.zip"
prefix="$project/build/windows-package/play-prefix"
wine_run=("$project/scripts/wine-run.sh" "$prefix")

bash scripts/need-display.sh
[ -f "$zip_file" ] || { echo "$zip_file is missing: run make windows-package first." >&2; exit 1; }

game="$prefix/drive_c/Games/Nebulark"
"${wine_run[@]}" reg add 'HKLM\Software\Microsoft\Rezirudur Edodi\Nebulark\1.0' \
  /v AppPath /d 'C:\Games\Nebulark' /f /reg:32 >/dev/null
mkdir -p "$game/DATA/CHARACTERS" "$game/exe" "$game/Saves"

# Unpacked again only when the package is newer, so the editor's own costume file keeps what
# was chosen in earlier runs; what was saved into the game always stays.
editor="$game/Nebulark Character Editor"
if [ ! -e "$editor/NebularkCharacterEditor.exe" ] || [ "$zip_file" -nt "$editor/NebularkCharacterEditor.exe" ]; then
  rm -rf "$editor"
  (cd "$game" && unzip -q "$zip_file")
  touch "$editor/NebularkCharacterEditor.exe"
fi
if [ ! -e "$game/DATA/CHARACTERS/costumes.ini" ]; then
  cp "$editor/OriginalInis/Costumes.ini" "$game/DATA/CHARACTERS/costumes.ini"
fi
# Stands in for the game: Start Nebulark opens a harmless window of Wine's own.
if [ ! -e "$game/exe/Nebulark.exe" ]; then
  cp "$prefix/drive_c/windows/system32/notepad.exe" "$game/exe/Nebulark.exe"
fi

# A saved game to try the saved-game mode on, encoded by the package's own codec.
if [ ! -e "$game/Saves/Quicksave 1.nb" ]; then
  cp "$project/tools/nbcodec/sample/Quicksave.ini" "$game/Saves/Quicksave.ini"
  (cd "$game/Saves" && "${wine_run[@]}" "$editor/nbcodec.exe" -e Quicksave.ini "Quicksave 1.nb")
  rm "$game/Saves/Quicksave.ini"
fi

echo "The Windows editor runs in the Wine prefix $prefix, next to the game in C:\\Games\\Nebulark." >&2
cd "$editor"
exec "${wine_run[@]}" ./NebularkCharacterEditor.exe
