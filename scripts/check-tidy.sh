#!/usr/bin/env bash
# Runs the checks of .clang-tidy on every source of the editor, its tools and the game lookup
# in a build's compile commands (the default build: make build first). Fails on any finding.
#   scripts/check-tidy.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: run make build first." >&2
  exit 1
fi
root="$(pwd)"
run-clang-tidy -p "$build" -j "${JOBS:-$(nproc)}" -quiet \
  "^$root/(platform|core|catalogue|game|savegame|ui|tools|locategame)/" >"$build/clang-tidy.log" 2>&1 ||
  true
if grep -q "warning:\|error:" "$build/clang-tidy.log"; then
  grep -A3 "warning:\|error:" "$build/clang-tidy.log" >&2
  echo "clang-tidy found the problems above (all of them: $build/clang-tidy.log)." >&2
  exit 1
fi
echo "clang-tidy: no findings."
