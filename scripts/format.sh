#!/usr/bin/env bash
# Formats every C++ file of the repository as .clang-format says; with --check, changes nothing
# and fails naming each file that differs.
#   scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  drifting=()
  for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
      drifting+=("$file")
    fi
  done
  if [ ${#drifting[@]} -gt 0 ]; then
    printf '%s\n' "${drifting[@]}" >&2
    echo "These files differ from .clang-format: run scripts/format.sh (make format)." >&2
    exit 1
  fi
  echo "Every C++ file is formatted."
else
  clang-format -i "${files[@]}"
fi
