#!/usr/bin/env bash
# Runs a Windows program under Wine, in the given prefix (made on first use), quietly:
#   scripts/wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The build uses it as the emulator of cross-built programs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM [ARGUMENTS...]" >&2; exit 2; }
prefix="$1"
shift
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX="$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Two programs started at once must not both set the prefix up.
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/.ready" ]; then
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi
flock -u 9
exec 9>&-
exec wine "$@"
