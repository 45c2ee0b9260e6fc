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

# The mirror this machine's apt already uses, so that nothing else is reached.
mirror="$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
  grep -v -e security -e updates | head -n 1 || true)"

step_started=$SECONDS
all_started=$SECONDS
step() {
  echo "== $1 (after $((SECONDS - all_started)) s)"
  step_started=$SECONDS
}
done_step() { echo "   took $((SECONDS - step_started)) s"; }

unmount_all() {
  for mounted in dev/pts dev proc; do
    mountpoint -q "$root/$mounted" 2>/dev/null && umount -l "$root/$mounted" || true
  done
}
trap unmount_all EXIT

step "A minimal Debian 12 root (debootstrap --variant=minbase)"
unmount_all
rm -rf "$work"
mkdir -p "$work"
debootstrap --variant=minbase bookworm "$root" ${mirror:+"$mirror"} >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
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
cat >"$root/home/player/make-demo-game.sh" <<'DEMO'
set -eu
prefix="$HOME/.wine"
game="$prefix/drive_c/Games/Nebulark"
mkdir -p "$prefix/dosdevices" "$game/DATA/CHARACTERS" "$game/exe"
ln -s ../drive_c "$prefix/dosdevices/c:"
printf '%s\n' 'WINE REGISTRY Version 2' ';; All keys relative to \\Machine' '' '#arch=win32' '' \
  '[Software\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0] 1700000000' \
  '"AppPath"="C:\\Games\\Nebulark"' >"$prefix/system.reg"
cp /usr/lib/nebulark-character-editor/OriginalInis/Costumes.ini "$game/DATA/CHARACTERS/costumes.ini"
DEMO
chroot "$root" su player -c 'sh ~/make-demo-game.sh'
done_step

step "The installed editor, run by the user on a virtual display: pick a body, save"
cat >"$root/home/player/save-a-costume.sh" <<'RUN'
set -eu
exec 3>/tmp/display-number
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s /tmp/display-number ] && break; sleep 0.1; done
export DISPLAY=":$(cat /tmp/display-number)"
nebulark-character-editor >/tmp/editor.log 2>&1 &
editor=$!
trap 'kill $editor $xvfb 2>/dev/null || true' EXIT

window() { # the first visible window of that exact title, waited for
  for _ in $(seq 100); do
    found="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
main="$(window 'NB Character Editor')"
sleep 1
# Body (below the menu bar), then the second body of the picker's first page, then Save.
xdotool mousemove --window "$main" 220 245 click 1
picker="$(window 'Nebulark Character Editor')"
sleep 0.5
xdotool mousemove --window "$picker" 275 138 click 1
sleep 0.5
xdotool mousemove --window "$main" 220 349 click 1
# The message box says it is done; Return closes it (the files tell whether it saved).
window 'Nebulark Character Editor' >/dev/null || true
sleep 0.5
xdotool key Return 2>/dev/null || true
sleep 1
RUN
chroot "$root" su player -c 'sh ~/save-a-costume.sh'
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
echo "== $([ $failed = 0 ] && echo PASSED || echo FAILED) in $((SECONDS - all_started)) s"
exit $failed
