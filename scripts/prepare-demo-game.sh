#!/usr/bin/env bash
# Chooses the Wine prefix the editor runs with: scripts/prepare-demo-game.sh [BUILD_FOLDER]
# Prints that prefix on stdout (for WINEPREFIX) and says on stderr which one it is.
# The game is looked for by the editor's own lookup, the build's nb_locate_game: in WINEPREFIX
# when it is set, else in every Wine prefix the user has (~/.wine, Steam's Proton prefixes in
# every library, Lutris, Bottles, PlayOnLinux). The prefix it names is the one to use. Only
# when it finds nothing is a demo installation prepared under the build folder: a prefix whose
# registry holds the key, drive C: linked to drive_c, and the game folder C:\Games\Nebulark
# with the shipped costume file and a harmless stand-in for Nebulark.exe. The user's prefixes
# are never changed; a demo game already there keeps its costume file.
set -euo pipefail

build="$(cd "${1:-build/default}" && pwd)"
shipped="$build/editor/OriginalInis/Costumes.ini"
locator="$build/locategame/nb_locate_game"

if [ ! -x "$locator" ]; then
  echo "Cannot look for the game: $locator is missing (build it first)." >&2
  exit 1
fi

# It prints the prefix, then AppPath; where it looked goes to stderr when it finds nothing.
status=0
found="$("$locator")" || status=$?
case "$status" in
  0)
    prefix="${found%%$'\n'*}"
    echo "Using the game installed in the Wine prefix $prefix (AppPath ${found#*$'\n'})." >&2
    echo "$prefix"
    exit 0
    ;;
  1) ;;
  2)
    # The prefix WINEPREFIX chose holds an AppPath the editor cannot use: the editor says so
    # on each command, as it would anywhere.
    realpath -m "${WINEPREFIX:-}"
    exit 0
    ;;
  *)
    echo "Cannot look for the game: $locator failed (exit status $status)." >&2
    exit 1
    ;;
esac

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
Using a demo game instead: WINEPREFIX=$prefix
(game folder C:\\Games\\Nebulark = $game)
MESSAGE
echo "$prefix"
