#!/usr/bin/env bash
# Compiles the editor's non-window sources for Windows, syntax and types only, with the MinGW
# cross compiler, so that code behind _WIN32 does not rot before a Windows build exists.
# Installs the cross compiler from Debian's packages when it is missing.
#   scripts/check-windows-sources.sh
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
  echo "Installing the MinGW cross compiler"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends g++-mingw-w64-x86-64-posix >/dev/null
fi

# Only the TurboJPEG header is borrowed from the host; every other header is Windows'.
headers="$(mktemp -d)"
trap 'rm -rf "$headers"' EXIT
cp /usr/include/turbojpeg.h "$headers/"

mapfile -t sources < <(ls core/*.cpp catalogue/*.cpp game/*.cpp savegame/*.cpp \
  tools/nbcodec/*.cpp platform/*.cpp | grep -v Posix)
failed=0
for source in "${sources[@]}"; do
  if ! "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -I. -idirafter "$headers" \
    -DUNICODE -D_UNICODE "$source"; then
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "All ${#sources[@]} sources compile for Windows."
exit "$failed"
