#!/usr/bin/env bash
# Checks the Debian package the way a player meets it, in a fresh Debian 12 system:
#   sudo scripts/check-debian-package.sh [PACKAGE.deb] [WORK_FOLDER]
# It makes a minimal Debian 12 root with debootstrap (from the package mirror this machine's
# apt uses), installs the package there with apt (which pulls its dependencies), makes an
# ordinary user with the demo game in a Wine prefix of their own, runs the installed editor as
# that user on a virtual display, changes Trent's body in the body picker, saves, and checks
# that the game's costume file got the new body while the editor's working files went to the
# user's data folder. It prints how long each step took. Needs root, debootstrap and a few
# minutes; it is not part of `make test`.
# PACKAGE.deb defaults to the one `make package` wrote; WORK_FOLDER to /var/tmp/nb-debian-check
# (removed first). Set WITH_RECOMMENDS=1 to install the package's recommendations (wine) too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-root-check.sh

deb="${1:-$(ls build/default/nebulark-character-editor_*.deb 2>/dev/null | tail -n 1)}"
work="${2:-/var/tmp/nb-debian-check}"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "No package: run 'make package' first, or name the .deb." >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "This check makes a Debian root and needs root: run it with sudo." >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  echo "debootstrap is missing: apt-get install debootstrap" >&2
  exit 1
fi
deb="$(realpath "$deb")"
root="$work/root"

trap 'nb_unmount_root "$root"' EXIT

step "A minimal Debian 12 root (debootstrap --variant=minbase)"
nb_unmount_root "$root"
rm -rf "$work"
mkdir -p "$work"
nb_make_root bookworm "$root" "$work/debootstrap.log"
done_step

step "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
recommends=--no-install-recommends
[ "${WITH_RECOMMENDS:-0}" = 1 ] && recommends=
# Xvfb and xdotool are for this check only: a player has a desktop.
chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c \
  "apt-get update -qq && apt-get install -y -qq $recommends /tmp/$(basename "$deb") xvfb xauth xdotool" \
  >"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log" >&2; exit 1; }
grep -E '^(Setting up|Unpacking) nebulark-character-editor' "$work/apt.log" | head -n 1 || true
done_step

step "An ordinary user with the demo game in ~/.wine"
chroot "$root" useradd --create-home --shell /bin/sh player
nb_write_demo_game_script "$root/home/player/make-demo-game.sh" '~/.wine' \
  /usr/lib/nebulark-character-editor/OriginalInis/Costumes.ini
chroot "$root" su player -c 'sh ~/make-demo-game.sh'
done_step

step "The installed editor, run by the user on a virtual display: pick a body, save"
nb_write_save_a_costume_script "$root/home/player/save-a-costume.sh"
chroot "$root" su player -c 'sh ~/save-a-costume.sh nebulark-character-editor'
done_step

step "What was saved"
costumes="$root/home/player/.wine/drive_c/Games/Nebulark/DATA/CHARACTERS/costumes.ini"
shipped="$root/usr/lib/nebulark-character-editor/OriginalInis/Costumes.ini"
working="$root/home/player/.local/share/nebulark-character-editor"
failed=0
if cmp -s "$costumes" "$shipped"; then
  echo "FAILED: the game's costume file is as shipped: nothing was saved" >&2
  failed=1
else
  diff "$shipped" "$costumes" | sed 's/^/   /' || true
fi
if [ -f "$working/EditorCostumes.ini" ]; then
  echo "   working files in ~player/.local/share/nebulark-character-editor: $(ls "$working" | tr '\n' ' ')"
else
  echo "FAILED: no working files in the user's data folder" >&2
  failed=1
fi
if ! cmp -s "$root/usr/lib/nebulark-character-editor/EditorCostumes.ini" \
  "$root/usr/lib/nebulark-character-editor/OriginalInis/EditorCostumes.ini"; then
  echo "FAILED: the installed program folder was changed" >&2
  failed=1
fi
sed 's/^/   editor: /' "$root/tmp/editor.log"
done_step
echo "== $([ $failed = 0 ] && echo PASSED || echo FAILED) in $((SECONDS - nb_all_started)) s"
exit $failed
