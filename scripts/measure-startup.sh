#!/usr/bin/env bash
# Times the editor's start-up against a bare Qt window on a virtual X display: from the exec
# until the main window is mapped, and the peak resident memory then. The two programs run
# alternately in one go (after one warm-up run each), so a busy machine slows both alike.
# Prints each program's median and the editor's ratios to the bare window.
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
timer="$build/bench/nb_map_timer"
picture="bench/startup/bare-window.png"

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
run() { # run NAME PROGRAM ARGS...: appends "seconds peak_kB" to $work/NAME
  local name="$1"
  shift
  DISPLAY="$display" QT_QPA_PLATFORM=xcb WINEPREFIX="$work/prefix" XDG_RUNTIME_DIR="$work/runtime" \
    "$timer" "$@" >>"$work/$name"
}

run warmup "$bare" "$picture"
run warmup "$editor"
for round in $(seq "$rounds"); do
  # Alternate which goes first, so neither always runs on the other's warm caches.
  if [ $((round % 2)) -eq 1 ]; then
    run bare "$bare" "$picture"
    run editor "$editor"
  else
    run editor "$editor"
    run bare "$bare" "$picture"
  fi
done

median() { # median COLUMN FILE
  sort -g -k "$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_time="$(median 1 "$work/bare")"
bare_rss="$(median 2 "$work/bare")"
editor_time="$(median 1 "$work/editor")"
editor_rss="$(median 2 "$work/editor")"
awk -v rounds="$rounds" -v bt="$bare_time" -v br="$bare_rss" -v et="$editor_time" \
  -v er="$editor_rss" 'BEGIN {
  printf "%-34s %12s %14s\n", "program (median of " rounds ")", "time to map", "peak RSS"
  printf "%-34s %10.3f s %11.1f MB\n", "bare Qt window", bt, br / 1024
  printf "%-34s %10.3f s %11.1f MB\n", "editor", et, er / 1024
  printf "%-34s %11.2fx %13.2fx\n", "ratio editor / bare", et / bt, er / br
}'
