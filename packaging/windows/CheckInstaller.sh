#!/usr/bin/env bash
# The installer's logic under Wine, around a stand-in program folder (the stand-in program as
# the editor, which records where it was started): built from installer.nsi, installed silently
# into a fresh prefix whose registry names the game, started from its Start-menu shortcut,
# installed again over a player's working files, and uninstalled silently; then, with the game
# gone from the registry, installed into the folder proposed instead, and into one given.
#   CheckInstaller.sh STAND_IN_EXE ICON VERSION STAGE_FOLDER
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 STAND_IN_EXE ICON VERSION STAGE_FOLDER" >&2; exit 2; }
project="$(cd "$(dirname "$0")/../.." && pwd)"
stand_in="$1" icon="$2" version="$3" stage="$4"

rm -rf "$stage"
mkdir -p "$stage"
stage="$(cd "$stage" && pwd)"
prefix="$stage/wine"
# Wine's menu builder would add the shortcut to the desktop's menu of this home.
export HOME="$stage/home" XDG_DATA_HOME="$stage/home/.local/share" XDG_CONFIG_HOME="$stage/home/.config"
mkdir -p "$HOME"
wine_run() { "$project/scripts/wine-run.sh" "$prefix" "$@"; }
stop_wine() { WINEPREFIX="$prefix" timeout 30 wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
failures=0
check() { # DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
same_text() { [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]; }

# The program folder: the stand-in as the editor, and files in folders as the pictures lie.
program="$stage/program/Nebulark Character Editor"
mkdir -p "$program/heads" "$program/bodies" "$program/OriginalInis"
cp "$stand_in" "$program/NebularkCharacterEditor.exe"
printf 'record C:\\started-from-shortcut.txt\n' >"$program/NebularkCharacterEditor.exe.steps"
cp "$stand_in" "$program/nbcodec.exe"
echo shipped >"$program/EditorCostumes.ini"
echo original >"$program/OriginalInis/Costumes.ini"
echo head >"$program/heads/br_brighton_head.jpg"
echo body >"$program/bodies/br_brighton_body.jpg"
echo new >"$program/mpnewcharacter.nb"
installed_files=(NebularkCharacterEditor.exe NebularkCharacterEditor.exe.steps nbcodec.exe
  OriginalInis/Costumes.ini heads/br_brighton_head.jpg bodies/br_brighton_body.jpg
  mpnewcharacter.nb Uninstall.exe)
setup="$stage/NebularkCharacterEditor-setup.exe"
bash "$project/scripts/make-nsis-installer.sh" "$program" "$icon" "$version" "$setup"

# The game, as its installer leaves it: its folder named in the registry's 32-bit view.
game_key='HKLM\Software\Microsoft\Rezirudur Edodi\Nebulark\1.0'
wine_run reg add "$game_key" /v AppPath /d 'C:\Games\Nebulark' /f /reg:32 >/dev/null
drive="$prefix/drive_c"
game="$drive/Games/Nebulark"
mkdir -p "$game/DATA/CHARACTERS" "$game/exe"
echo game >"$game/DATA/CHARACTERS/costumes.ini"
echo game >"$game/exe/Nebulark.exe"

wine_run "$setup" /S
WINEPREFIX="$prefix" wineserver -w
editor="$game/Nebulark Character Editor"
for file in "${installed_files[@]}" EditorCostumes.ini; do
  check "installed beside the game: $file" test -f "$editor/$file"
done
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Nebulark Character Editor.lnk"
check "the Start-menu shortcut" test -f "$shortcut"
registry="$prefix/system.reg"
# The entry in the list of programs, as Wine's registry file holds it: a key's lines up to the
# blank line after them, a text in quotes with \ and " escaped.
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NebularkCharacterEditor]'
registry_entry() {
  KEY="$uninstall_key" awk 'index($0, ENVIRON["KEY"]) == 1 { inside = 1; next }
                            inside && $0 == "" { exit }
                            inside { print }' "$registry"
}
registry_text() { local text="${1//\\/\\\\}"; printf '"%s"' "${text//\"/\\\"}"; }
entry="$(registry_entry)"
directory='C:\Games\Nebulark\Nebulark Character Editor'
for value in "\"DisplayName\"=$(registry_text 'Nebulark Character Editor')" \
  "\"DisplayVersion\"=$(registry_text "$version")" \
  "\"Publisher\"=$(registry_text 'The Nebulark Character Editor developers')" \
  "\"DisplayIcon\"=$(registry_text "$directory\\NebularkCharacterEditor.exe,0")" \
  "\"InstallLocation\"=$(registry_text "$directory")" \
  "\"UninstallString\"=$(registry_text "\"$directory\\Uninstall.exe\"")" \
  "\"QuietUninstallString\"=$(registry_text "\"$directory\\Uninstall.exe\" /S")" \
  '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001' '"EstimatedSize"=dword:'; do
  check "the list of programs holds $value" grep -qF -- "$value" <<<"$entry"
done

# The shortcut starts the editor in its folder.
wine_run start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Nebulark Character Editor.lnk"
WINEPREFIX="$prefix" wineserver -w
check "the shortcut starts the editor in its folder" \
  same_text "$drive/started-from-shortcut.txt" 'C:\Games\Nebulark\Nebulark Character Editor'

# The player's working files and the backups, then the same installer again: nothing of the
# player's is replaced.
echo "the player's costumes" >"$editor/EditorCostumes.ini"
for file in decompiled.ini decompiled2.ini NebularkCharacterEditor.lock; do
  echo player >"$editor/$file"
done
echo backup >"$game/DATA/CHARACTERS/costumes.ini.bak"
wine_run "$setup" /S
WINEPREFIX="$prefix" wineserver -w
check "installing again keeps the player's EditorCostumes.ini" \
  same_text "$editor/EditorCostumes.ini" "the player's costumes"

wine_run "$editor/Uninstall.exe" /S
WINEPREFIX="$prefix" wineserver -w
for file in "${installed_files[@]}"; do
  check "uninstalled: $file" test ! -e "$editor/$file"
done
for folder in heads bodies OriginalInis; do
  check "uninstalled: the folder $folder" test ! -e "$editor/$folder"
done
check "uninstalled: the shortcut" test ! -e "$shortcut"
check "uninstalled: the entry in the list of programs" test -z "$(grep -F "$uninstall_key" "$registry")"
check "kept: the player's EditorCostumes.ini" \
  same_text "$editor/EditorCostumes.ini" "the player's costumes"
for file in decompiled.ini decompiled2.ini NebularkCharacterEditor.lock; do
  check "kept: $file" same_text "$editor/$file" player
done
check "kept: the game's costume file" same_text "$game/DATA/CHARACTERS/costumes.ini" game
check "kept: the game's backup" same_text "$game/DATA/CHARACTERS/costumes.ini.bak" backup
check "kept: the game" same_text "$game/exe/Nebulark.exe" game

# Without the game in the registry, the proposed folder is under Program Files.
wine_run reg delete "$game_key" /f /reg:32 >/dev/null
wine_run "$setup" /S
WINEPREFIX="$prefix" wineserver -w
check "without the game: installed under Program Files" \
  test -f "$drive/Program Files/Nebulark Character Editor/NebularkCharacterEditor.exe"
check "without the game: nothing more in the game's folder" \
  test ! -e "$editor/NebularkCharacterEditor.exe"
# A folder given with /D= is taken as it is. (Wine would quote a path with spaces, and NSIS
# reads /D= unquoted.)
wine_run "$setup" /S '/D=C:\Tools\CharacterEditor'
WINEPREFIX="$prefix" wineserver -w
check "/D=: installed into the folder given" test -f "$drive/Tools/CharacterEditor/NebularkCharacterEditor.exe"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "every check passed"
