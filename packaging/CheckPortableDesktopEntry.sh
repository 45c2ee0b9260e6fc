#!/usr/bin/env bash
# The portable build's install-desktop-entry.sh, run from fake unpacked folders whose names need
# the desktop entry's quoting (%, $, quotes, blanks, backslashes, field codes, a tab and a line
# break), with HOME in a temporary folder. For each: desktop-file-validate accepts the entry,
# GLib's launcher (gio launch) starts the folder's own start script with a look file, a second
# run changes nothing, and --remove leaves nothing of the editor behind.
#   CheckPortableDesktopEntry.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
app_id=net.nebulark.CharacterEditor

fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in desktop-file-validate gio; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done

rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

# Makes an unpacked folder at $1 whose start script records how it was started in $2.
fake_folder() {
  local folder="$1" record="$2"
  mkdir -p "$folder/share/applications" "$folder/share/mime/packages" \
    "$folder/share/icons/hicolor/48x48/apps" "$folder/share/icons/hicolor/scalable/apps"
  cp "$source_dir/packaging/$app_id.desktop" "$folder/share/applications/"
  cp "$source_dir/packaging/$app_id.mime.xml" "$folder/share/mime/packages/$app_id.xml"
  echo png >"$folder/share/icons/hicolor/48x48/apps/$app_id.png"
  echo svg >"$folder/share/icons/hicolor/scalable/apps/$app_id.svg"
  cp "$source_dir/packaging/portable/install-desktop-entry.sh" "$folder/"
  printf '#!/bin/sh\nprintf "%%s\\0" "$0" "$@" >"%s.tmp" && mv "%s.tmp" "%s"\n' \
    "$record" "$record" "$record" >"$folder/nebulark-character-editor"
  chmod +x "$folder/nebulark-character-editor"
}

# Adds, starts, repeats and removes the entry of a folder named $1 (under $work/case-N/).
check_folder() {
  local name="$1" case_dir="$2"
  local folder="$case_dir/$name" home="$case_dir/home" record="$case_dir/started"
  local data="$case_dir/home/.local/share"
  local entry="$data/applications/$app_id.desktop"
  local run=(env -u XDG_DATA_HOME HOME="$home" "$folder/install-desktop-entry.sh")
  mkdir -p "$home"
  fake_folder "$folder" "$record"

  "${run[@]}" >/dev/null
  [ -f "$entry" ] || fail "[$name] no desktop entry in $data/applications"
  grep -q '^MimeType=application/x-nebulark-look;$' "$entry" || fail "[$name] the entry lost its MimeType"
  desktop-file-validate "$entry" || fail "[$name] desktop-file-validate rejects: $(grep '^Exec=' "$entry")"
  cmp -s "$data/icons/hicolor/48x48/apps/$app_id.png" "$folder/share/icons/hicolor/48x48/apps/$app_id.png" ||
    fail "[$name] the 48x48 icon was not copied"
  [ -f "$data/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "[$name] the scalable icon was not copied"
  cmp -s "$data/mime/packages/$app_id.xml" "$folder/share/mime/packages/$app_id.xml" ||
    fail "[$name] the look-file type was not copied"

  # The menu's way to start it, in a home of its own so that nothing it keeps counts below.
  HOME="$case_dir/gio-home" gio launch "$entry" "$case_dir/friend's look.nblook" ||
    fail "[$name] gio launch cannot start the entry: $(grep '^Exec=' "$entry")"
  for _ in $(seq 100); do [ -f "$record" ] && break; sleep 0.1; done
  [ -f "$record" ] || fail "[$name] the start script did not run: $(grep '^Exec=' "$entry")"
  printf '%s\0' "$folder/nebulark-character-editor" "$case_dir/friend's look.nblook" >"$record.expected"
  cmp -s "$record" "$record.expected" ||
    fail "[$name] started as $(tr '\0' '|' <"$record") by $(grep '^Exec=' "$entry")"

  listing() { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
  local before
  before="$(listing)"
  "${run[@]}" >/dev/null
  [ "$(listing)" = "$before" ] || fail "[$name] a second run changed the files"

  "${run[@]}" --remove >/dev/null
  local left
  left="$(grep -rlI -e nebulark "$home" || true; find "$home" -iname '*nebulark*')"
  [ -z "$left" ] || fail "[$name] left after --remove: $left"
  "${run[@]}" --remove >/dev/null || fail "[$name] --remove with nothing to remove fails"
}

names=(
  '100% fun $HOME'
  'Editor $1 "quoted"'
  "it's a 'game'"
  'back\slash and \\ two \"'
  'tick`s & pipes | semi; <less> (more) #hash ~'
  '%f %u %% fields'
  "$(printf 'tab\tand  blanks ')"
  "$(printf 'line\nbreak')"
)
number=0
for name in "${names[@]}"; do
  number=$((number + 1))
  check_folder "$name" "$work/case-$number"
done

# The form of the line itself, for the folder the players reported.
exec_line="$(env -u XDG_DATA_HOME HOME="$work/case-1/home" "$work/case-1/100% fun \$HOME/install-desktop-entry.sh" >/dev/null &&
  grep '^Exec=' "$work/case-1/home/.local/share/applications/$app_id.desktop")"
expected='Exec=env "'"$work"'/case-1/100%% fun \\$HOME/nebulark-character-editor" %f'
[ "$exec_line" = "$expected" ] || fail "Exec line: $exec_line, expected: $expected"
echo "install-desktop-entry.sh adds, starts, repeats and removes cleanly from ${#names[@]} folder names"
