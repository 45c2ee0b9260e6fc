#!/usr/bin/env bash
# Runs a command with its output going into a file, then prints that file and ends with the
# command's exit status. ctest runs the Windows test programs so: a process the emulator leaves
# behind (Wine's) then holds the file, not ctest's pipe, and cannot keep the run waiting.
# Windows line ends (CR LF) become plain ones.
#   scripts/run-logged.sh LOG_FILE COMMAND [ARGUMENTS...]
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 LOG_FILE COMMAND [ARGUMENTS...]" >&2; exit 2; }
log="$1"
shift
mkdir -p "$(dirname "$log")"
"$@" </dev/null >"$log.raw" 2>&1
status=$?
tr -d '\r' <"$log.raw" >"$log" && rm -f "$log.raw"
cat "$log"
exit "$status"
