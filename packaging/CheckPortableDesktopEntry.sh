#!/usr/bin/env bash
# The portable build's install-desktop-entry.sh, run against a fake unpacked folder whose path
# needs quoting, with HOME in a temporary folder: it adds the entry, icon and look-file type,
# a second run changes nothing, and --remove leaves nothing of the editor behind.
#   CheckPortableDesktopEntry.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
app_id=net.nebulark.CharacterEditor

fail() { echo "FAILED: $*" >&2; exit 1; }

rm -rf "$work"
folder="$work/My Games/Editor \$1 \"quoted\""
home="$work/home"
mkdir -p "$folder/share/applications" "$folder/share/mime/packages" \
  "$folder/share/icons/hicolor/48x48/apps" "$folder/share/icons/hicolor/scalable/apps" "$home"
cp "$source_dir/packaging/$app_id.desktop" "$folder/share/applications/"
cp "$source_dir/packaging/$app_id.mime.xml" "$folder/share/mime/packages/$app_id.xml"
echo png >"$folder/share/icons/hicolor/48x48/apps/$app_id.png"
echo svg >"$folder/share/icons/hicolor/scalable/apps/$app_id.svg"
cp "$source_dir/packaging/portable/install-desktop-entry.sh" "$folder/"

run() { env -u XDG_DATA_HOME HOME="$home" "$folder/install-desktop-entry.sh" "$@" >/dev/null; }
data="$home/.local/share"
entry="$data/applications/$app_id.desktop"

run
[ -f "$entry" ] || fail "no desktop entry in $data/applications"
exec_line="$(grep '^Exec=' "$entry")"
expected='Exec="'"$work"'/My Games/Editor \\$1 \\"quoted\\"/nebulark-character-editor" %f'
[ "$exec_line" = "$expected" ] || fail "Exec line: $exec_line, expected: $expected"
grep -q '^MimeType=application/x-nebulark-look;$' "$entry" || fail "the entry lost its MimeType"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: run scripts/install-deps.sh"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
cmp -s "$data/icons/hicolor/48x48/apps/$app_id.png" "$folder/share/icons/hicolor/48x48/apps/$app_id.png" ||
  fail "the 48x48 icon was not copied"
[ -f "$data/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "the scalable icon was not copied"
cmp -s "$data/mime/packages/$app_id.xml" "$folder/share/mime/packages/$app_id.xml" ||
  fail "the look-file type was not copied"

listing() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
before="$(listing)"
run
[ "$(listing)" = "$before" ] || fail "a second run changed the files"

run --remove
left="$(grep -rlI -e nebulark "$home" || true; find "$home" -iname '*nebulark*')"
[ -z "$left" ] || fail "left after --remove: $left"
run --remove || fail "--remove with nothing to remove fails"
echo "install-desktop-entry.sh adds, repeats and removes cleanly"
