#!/usr/bin/env bash
# Exits 1 with a hint when there is no display to open the editor's window on.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MESSAGE'
make run: there is no display to open the editor's window on.
Run it from a desktop session, or under a virtual display:
  xvfb-run -a make run
MESSAGE
  exit 1
fi
