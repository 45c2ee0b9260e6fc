#!/usr/bin/env bash
# Chooses the Wine prefix the editor runs with: scripts/prepare-demo-game.sh [BUILD_FOLDER]
# Prints that prefix on stdout (for WINEPREFIX) and says on stderr which one it is.
# When the user's prefix (WINEPREFIX, else ~/.wine) has the game's registry key, that is the
# prefix. Otherwise a demo installation is prepared under the build folder: a prefix whose
# registry holds the key, drive C: linked to drive_c, and the game folder C:\Games\Nebulark
# with the shipped costume file and a harmless stand-in for Nebulark.exe. The user's prefix
# is never changed; a demo game already there keeps its costume file.
set -euo pipefail

build="$(cd "${1:-build/default}" && pwd)"
shipped="$build/editor/OriginalInis/Costumes.ini"

if [ -n "${WINEPREFIX:-}" ]; then
  user_prefix="$(realpath -m "$WINEPREFIX")"
else
  user_prefix="${HOME:-}/.wine"
fi

# The key as Wine writes it into system.reg, plain or in a 64-bit prefix's 32-bit view.
key='Microsoft\\Rezirudur Edodi\\Nebulark\\1.0]'
if [ -f "$user_prefix/system.reg" ] &&
  head -n 1 "$user_prefix/system.reg" | grep -qx 'WINE REGISTRY Version 2' &&
  grep -qiF -e "[Software\\\\$key" -e "[Software\\\\Wow6432Node\\\\$key" "$user_prefix/system.reg"; then
  echo "Using the game installed in the Wine prefix $user_prefix." >&2
  echo "$user_prefix"
  exit 0
fi

if [ ! -f "$shipped" ]; then
  echo "Cannot prepare the demo game: $shipped is missing (build the editor first)." >&2
  exit 1
fi

prefix="$build/demo-prefix"
game="$prefix/drive_c/Games/Nebulark"
mkdir -p "$prefix/dosdevices" "$game/DATA/CHARACTERS" "$game/exe"
ln -sfn ../drive_c "$prefix/dosdevices/c:"

cat >"$prefix/system.reg.tmp" <<'REGISTRY'
WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win32

[Software\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0] 1700000000
#time=1da0c0ffee00000
"AppPath"="C:\\Games\\Nebulark"
REGISTRY
mv "$prefix/system.reg.tmp" "$prefix/system.reg"

# Kept between runs, so that what the user saved into the demo game stays there.
if [ ! -e "$game/DATA/CHARACTERS/costumes.ini" ]; then
  cp "$shipped" "$game/DATA/CHARACTERS/costumes.ini"
fi

cat >"$game/exe/Nebulark.exe" <<'GAME'
#!/bin/sh
# Stands in for the game in the demo installation: it only says that it was started.
echo "Demo game: Nebulark.exe would start now, in $(pwd)." >&2
GAME
chmod 755 "$game/exe/Nebulark.exe"

cat >&2 <<MESSAGE
No Nebulark installation found in the Wine prefix $user_prefix.
Using a demo game instead: WINEPREFIX=$prefix
(game folder C:\\Games\\Nebulark = $game)
MESSAGE
echo "$prefix"
