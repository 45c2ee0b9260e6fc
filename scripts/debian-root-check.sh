# What the checks in a fresh Debian root share (scripts/check-debian-package.sh,
# scripts/check-portable.sh): sourced, after `set -euo pipefail`, by a script running as root.

# The mirror this machine's apt already uses, so that nothing else is reached.
nb_debian_mirror() {
  apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
    grep -v -e security -e updates | head -n 1 || true
}

# Steps with their times: step "what"; ...; done_step.
nb_all_started=$SECONDS
nb_step_started=$SECONDS
step() {
  echo "== $1 (after $((SECONDS - nb_all_started)) s)"
  nb_step_started=$SECONDS
}
done_step() { echo "   took $((SECONDS - nb_step_started)) s"; }

nb_unmount_root() { # ROOT
  local mounted
  for mounted in dev/pts dev proc; do
    mountpoint -q "$1/$mounted" 2>/dev/null && umount -l "$1/$mounted" || true
  done
}

# A minimal root of that Debian release with /proc and /dev mounted; the log of debootstrap
# goes to LOG, whose end is shown when it fails.
nb_make_root() { # SUITE ROOT LOG
  local mirror
  mirror="$(nb_debian_mirror)"
  debootstrap --variant=minbase "$1" "$2" ${mirror:+"$mirror"} >"$3" 2>&1 ||
    { tail -n 20 "$3" >&2; return 1; }
  mount -t proc proc "$2/proc"
  mount --bind /dev "$2/dev"
  mount --bind /dev/pts "$2/dev/pts"
}

# Installs packages in the root, quietly; the end of LOG is shown when it fails.
nb_root_install() { # ROOT LOG PACKAGE...
  local root="$1" log="$2"
  shift 2
  chroot "$root" env DEBIAN_FRONTEND=noninteractive sh -c \
    "apt-get update -qq && apt-get install -y -qq --no-install-recommends $*" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; return 1; }
}

# Writes a script that, run by a user, makes the demo game in the Wine prefix PREFIX (a path
# below that user's home, as ~/...) with the costume file COSTUMES (a path in the root).
nb_write_demo_game_script() { # FILE PREFIX COSTUMES
  cat >"$1" <<DEMO
set -eu
prefix="$2"
costumes="$3"
DEMO
  cat >>"$1" <<'DEMO'
prefix="$HOME/${prefix#\~/}"
game="$prefix/drive_c/Games/Nebulark"
mkdir -p "$prefix/dosdevices" "$game/DATA/CHARACTERS" "$game/exe"
ln -s ../drive_c "$prefix/dosdevices/c:"
printf '%s\n' 'WINE REGISTRY Version 2' ';; All keys relative to \\Machine' '' '#arch=win32' '' \
  '[Software\\Microsoft\\Rezirudur Edodi\\Nebulark\\1.0] 1700000000' \
  '"AppPath"="C:\\Games\\Nebulark"' >"$prefix/system.reg"
cp "$costumes" "$game/DATA/CHARACTERS/costumes.ini"
DEMO
}

# Writes a script that, run by a user as `sh FILE COMMAND`, starts the editor by COMMAND on a
# virtual display, changes Trent's body in the body picker and saves. The editor's output goes
# to /tmp/editor.log.
nb_write_save_a_costume_script() { # FILE
  cat >"$1" <<'RUN'
set -eu
exec 3>/tmp/display-number
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s /tmp/display-number ] && break; sleep 0.1; done
export DISPLAY=":$(cat /tmp/display-number)"
"$1" >/tmp/editor.log 2>&1 &
editor=$!
trap 'kill $editor $xvfb 2>/dev/null || true; rm -f /tmp/display-number' EXIT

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
}
