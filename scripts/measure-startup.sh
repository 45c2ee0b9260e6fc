#!/usr/bin/env bash
# Times the editor's start-up against a bare Qt window (one window that only shows itself) on a
# virtual X display: from the exec until the main window is first painted, and the peak
# resident memory then. The two programs run in pairs, one right after the other, in
# alternating order (after one warm-up run each), so a busy machine slows both alike. Prints
# each program's median and the min/median/max of the editor's ratios to the bare window over
# the pairs.
#
#   scripts/measure-startup.sh [BUILD_FOLDER] [ROUNDS]      (defaults: build/default, 15)
#
# NB_DISPLAY=96 uses display :96 instead of a free one; NB_EDITOR=path times another build
# of the editor (its program folder must be laid out as the build lays it out).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
rounds="${2:-15}"
editor="${NB_EDITOR:-$build/editor/NebularkCharacterEditor}"
bare="$build/bench/nb_bare_window"
timer="$build/bench/nb_paint_timer"

for program in "$editor" "$bare" "$timer"; do
  if [ ! -x "$program" ]; then
    echo "measure-startup: $program is missing; build first (make build)." >&2
    exit 1
  fi
done
command -v Xvfb >/dev/null || { echo "measure-startup: Xvfb is not installed." >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# No window manager: the main window is then mapped straight onto the root window.
if [ -n "${NB_DISPLAY:-}" ]; then
  # A server that is just ending still holds the display for a moment.
  for _ in $(seq 30); do [ -e "/tmp/.X11-unix/X$NB_DISPLAY" ] || break; sleep 0.1; done
  if [ -e "/tmp/.X11-unix/X$NB_DISPLAY" ]; then
    echo "measure-startup: display :$NB_DISPLAY is taken." >&2
    exit 1
  fi
  Xvfb ":$NB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  display=":$NB_DISPLAY"
  for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$NB_DISPLAY" ] && break; sleep 0.1; done
  sleep 0.5
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "measure-startup: Xvfb could not start on :$NB_DISPLAY (is it taken?)." >&2
    exit 1
  fi
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
fi

# An empty Wine prefix: the editor starts as it does on a machine without the game.
mkdir -p "$work/prefix"
mkdir -m 700 "$work/runtime"
run() { # run NAME PROGRAM ARGS...: appends "map_seconds paint_seconds peak_kB" to $work/NAME
  local name="$1"
  shift
  DISPLAY="$display" QT_QPA_PLATFORM=xcb WINEPREFIX="$work/prefix" XDG_RUNTIME_DIR="$work/runtime" \
    "$timer" "$@" >>"$work/$name"
}

run warmup "$bare"
run warmup "$editor"
for round in $(seq "$rounds"); do
  # Alternate which goes first, so neither always runs on the other's warm caches.
  if [ $((round % 2)) -eq 1 ]; then
    run bare "$bare"
    run editor "$editor"
  else
    run editor "$editor"
    run bare "$bare"
  fi
done

median() { # median COLUMN FILE
  sort -g -k "$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
spread() { # spread COLUMN: min/median/max of the editor's value over the bare window's, by pair
  paste -d ' ' "$work/editor" "$work/bare" | awk -v c="$1" '{ print $c / $(c + 3) }' | sort -g |
    awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.2f/%.2f/%.2f", v[1], m, v[NR] }'
}
awk -v rounds="$rounds" -v load="$(cut -d ' ' -f 1-3 /proc/loadavg)" -v cpus="$(nproc)" \
  -v bm="$(median 1 "$work/bare")" -v bt="$(median 2 "$work/bare")" -v br="$(median 3 "$work/bare")" \
  -v em="$(median 1 "$work/editor")" -v et="$(median 2 "$work/editor")" \
  -v er="$(median 3 "$work/editor")" -v rt="$(spread 2)" -v rr="$(spread 3)" 'BEGIN {
  printf "%d pairs, %d processors, load %s\n", rounds, cpus, load
  printf "%-30s %10s %12s %14s\n", "program (median)", "mapped", "painted", "peak RSS"
  printf "%-30s %8.1f ms %9.1f ms %11.1f MB\n", "bare Qt window", bm * 1000, bt * 1000, br / 1024
  printf "%-30s %8.1f ms %9.1f ms %11.1f MB\n", "editor", em * 1000, et * 1000, er / 1024
  printf "%-30s %10s %12s %14s\n", "editor / bare, min/median/max", "", rt "x", rr "x"
  printf "goals: start at most 1.20x, memory at most 1.25x\n"
}'
