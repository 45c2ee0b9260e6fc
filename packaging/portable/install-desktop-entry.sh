#!/bin/sh
# Adds the portable editor to the current user's menu: a desktop entry that starts it from
# this folder, its icon, and the look files' type, under ~/.local/share ($XDG_DATA_HOME).
# From the menu, a Steam Deck's desktop mode can "Add to Steam".
#   ./install-desktop-entry.sh            adds them (again, after the folder moved)
#   ./install-desktop-entry.sh --remove   takes them away
set -eu
app_id=net.nebulark.CharacterEditor
here="$(dirname "$(readlink -f "$0")")"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
entry="$data/applications/$app_id.desktop"
mime="$data/mime/packages/$app_id.xml"

refresh() {
  if command -v update-mime-database >/dev/null && [ -d "$data/mime/packages" ]; then
    update-mime-database "$data/mime" >/dev/null 2>&1 || true
  fi
  if command -v update-desktop-database >/dev/null && [ -d "$data/applications" ]; then
    update-desktop-database "$data/applications" >/dev/null 2>&1 || true
  fi
}

case "${1:-}" in
  --remove)
    rm -f "$entry" "$mime"
    for icon in "$data"/icons/hicolor/*/apps/"$app_id".*; do
      [ -e "$icon" ] && rm -f "$icon"
    done
    refresh
    echo "Removed the Nebulark Character Editor from the menu."
    exit 0
    ;;
  "") ;;
  *)
    echo "usage: $0 [--remove]" >&2
    exit 2
    ;;
esac

# The Exec key's quoting (as desktop entries take it): the path in double quotes with \ " ` $
# escaped and % written %%; then, since the value is a desktop-file string, each backslash
# doubled once more and tabs, line breaks and carriage returns written \t \n \r.
program="$here/nebulark-character-editor"
quoted="$(printf '%s' "$program" | sed -e ':a' -e '$!N' -e '$!ba' -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' \
  -e 's/\\/\\\\/g' -e 's/\t/\\t/g' -e 's/\r/\\r/g' -e 's/\n/\\n/g')"
exec_line="\"$quoted\" %f"
# GLib's menus look the program up before they turn %% into %, so they would drop the entry;
# env, found on every PATH, starts it instead.
case "$program" in *%*) exec_line="env $exec_line" ;; esac
mkdir -p "$data/applications" "$data/mime/packages"
sed "s|^Exec=.*|Exec=$(printf '%s' "$exec_line" | sed 's/[|&\\]/\\&/g')|" \
  "$here/share/applications/$app_id.desktop" >"$entry.tmp"
mv "$entry.tmp" "$entry"
cp "$here/share/mime/packages/$app_id.xml" "$mime.tmp"
mv "$mime.tmp" "$mime"
for icon in "$here"/share/icons/hicolor/*/apps/"$app_id".*; do
  size="$(basename "$(dirname "$(dirname "$icon")")")"
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$icon" "$data/icons/hicolor/$size/apps/"
done
refresh
echo "Added the Nebulark Character Editor to the menu ($entry)."
