#!/usr/bin/env bash
# Checks the portable Linux build where no Qt is installed, in a fresh Debian 12 and a fresh
# Debian 13 root:
#   sudo scripts/check-portable.sh [ARCHIVE.tar.gz] [WORK_FOLDER]
# For each release it makes a minimal root with debootstrap (from the package mirror this
# machine's apt uses) and adds only what a desktop has: the X client libraries, fontconfig, GL
# and a font, plus Xvfb and xdotool to drive the editor. An ordinary user with the demo game in
# a Steam Proton prefix of their home unpacks the archive there; ldd must find every library
# of every program and library in the folder, in the folder or on the system list
# (scripts/portable-libraries.sh). The user starts the editor on a virtual display, changes
# Trent's body, saves, and the game's costume file must have changed while the working files
# stayed beside the program. Then the archive is unpacked by root into /opt, where the user
# may not write: the same save must work, with the working files in the user's data folder.
# It prints how long each step took. Needs root, debootstrap and a few minutes per release;
# not part of `make test`.
# ARCHIVE defaults to the one `make portable` wrote; WORK_FOLDER to /var/tmp/nb-portable-check
# (removed first). SUITES="bookworm" checks one release only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-root-check.sh

archive="${1:-build/NebularkCharacterEditor-linux-x86_64.tar.gz}"
work="${2:-/var/tmp/nb-portable-check}"
suites="${SUITES:-bookworm trixie}"
name=NebularkCharacterEditor-linux-x86_64
if [ ! -f "$archive" ]; then
  echo "No archive: run 'make portable' first, or name the .tar.gz." >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "This check makes Debian roots and needs root: run it with sudo." >&2
  exit 1
fi
bash scripts/install-packages.sh debootstrap
archive="$(realpath "$archive")"

# What a desktop has (no Qt): X client libraries, fontconfig with a font, the GL libraries.
desktop_packages="libx11-6 libxcb1 libxkbcommon-x11-0 libfontconfig1 fonts-dejavu-core libgl1 libegl1 libopengl0"
steam_prefix='~/.local/share/Steam/steamapps/compatdata/2000000/pfx'

root=
trap '[ -n "$root" ] && nb_unmount_root "$root"' EXIT
summary=()
failed=0

# Saves a costume as the player with the editor started by COMMAND, and checks the files: the
# game's costume file changed, and the working files are in the program folder when the user
# may write there, else in the user's data folder.
data_folder=/home/player/.local/share/nebulark-character-editor
save_and_check() { # COMMAND PROGRAM_FOLDER
  local costumes shipped program="$root$2" fault=0
  costumes="$root/home/player/${steam_prefix#\~/}/drive_c/Games/Nebulark/DATA/CHARACTERS/costumes.ini"
  shipped="$program/OriginalInis/Costumes.ini"
  cp "$shipped" "$costumes"
  rm -rf "${root:?}$data_folder"
  chroot "$root" su player -c "sh /tmp/save-a-costume.sh $1" || true
  if cmp -s "$costumes" "$shipped"; then
    echo "FAILED: the game's costume file is as shipped: nothing was saved" >&2
    fault=1
  else
    diff "$shipped" "$costumes" | sed 's/^/   /' || true
  fi
  if chroot "$root" su player -c "test -w $2"; then
    if [ -e "$root$data_folder" ]; then
      echo "FAILED: working files in $data_folder, not beside the program" >&2
      fault=1
    else
      echo "   working files beside the program"
    fi
  elif [ -f "$root$data_folder/EditorCostumes.ini" ]; then
    echo "   working files in $data_folder: $(ls "$root$data_folder" | tr '\n' ' ')"
  else
    echo "FAILED: no working files in $data_folder" >&2
    fault=1
  fi
  if [ "$fault" = 1 ]; then
    sed 's/^/   editor: /' "$root/tmp/editor.log" >&2
  fi
  return $fault
}

for suite in $suites; do
  suite_started=$SECONDS
  suite_failed=0
  root="$work/$suite"

  step "$suite: a minimal root (debootstrap --variant=minbase)"
  nb_unmount_root "$root"
  rm -rf "$root" "$work/$suite.log" "$work/$suite-apt.log"
  mkdir -p "$work"
  nb_make_root "$suite" "$root" "$work/$suite.log"
  done_step

  step "$suite: what a desktop has, and Xvfb and xdotool for this check (no Qt)"
  nb_root_install "$root" "$work/$suite-apt.log" $desktop_packages xvfb xauth xdotool
  if chroot "$root" dpkg-query -W -f '${Package}\n' | grep '^libqt' >/dev/null; then
    echo "FAILED: Qt is installed in the root" >&2
    exit 1
  fi
  done_step

  step "$suite: an ordinary user with the demo game in a Steam Proton prefix unpacks the archive"
  chroot "$root" useradd --create-home --shell /bin/sh player
  cp "$archive" "$root/tmp/$name.tar.gz"
  chmod 644 "$root/tmp/$name.tar.gz"
  cp scripts/portable-libraries.sh "$root/tmp/"
  nb_write_save_a_costume_script "$root/tmp/save-a-costume.sh"
  chroot "$root" su player -c "tar -C ~ -xzf /tmp/$name.tar.gz"
  nb_write_demo_game_script "$root/tmp/make-demo-game.sh" "$steam_prefix" \
    "/home/player/$name/lib/nebulark-character-editor/OriginalInis/Costumes.ini"
  chroot "$root" su player -c 'sh /tmp/make-demo-game.sh'
  done_step

  step "$suite: ldd on every program and library in the folder"
  if chroot "$root" su player -c \
    "bash -c 'source /tmp/portable-libraries.sh && nb_check_libraries ~/$name'"; then
    echo "   every library found, in the folder or on the system list"
  else
    suite_failed=1
  fi
  done_step

  step "$suite: the editor unpacked in the user's home: pick a body, save"
  program="/home/player/$name/lib/nebulark-character-editor"
  save_and_check "/home/player/$name/nebulark-character-editor" "$program" || suite_failed=1
  done_step

  step "$suite: the editor unpacked by root into /opt: pick a body, save"
  tar -C "$root/opt" --no-same-owner -xzf "$archive"
  save_and_check "/opt/$name/nebulark-character-editor" "/opt/$name/lib/nebulark-character-editor" ||
    suite_failed=1
  if ! cmp -s "$root/opt/$name/lib/nebulark-character-editor/EditorCostumes.ini" \
    "$root/opt/$name/lib/nebulark-character-editor/OriginalInis/EditorCostumes.ini"; then
    echo "FAILED: the program folder in /opt was changed" >&2
    suite_failed=1
  fi
  done_step

  nb_unmount_root "$root"
  summary+=("$suite: $([ $suite_failed = 0 ] && echo PASSED || echo FAILED) in $((SECONDS - suite_started)) s")
  [ $suite_failed = 0 ] || failed=1
done

echo "== Archive $(basename "$archive"): $(du -h "$archive" | cut -f1)"
printf '== %s\n' "${summary[@]}"
exit $failed
