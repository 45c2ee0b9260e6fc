#!/usr/bin/env bash
# Installs, from Debian's packages, what the Windows build and its runs under Wine need on top
# of scripts/install-deps.sh: the MinGW-w64 cross compiler (posix thread model), Wine, nasm
# for libjpeg-turbo's fast paths, the tools that fetch and unpack source packages, and Qt's
# host tools (moc, rcc, uic) for the package build. Only missing packages are installed.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix wine wine64 nasm
  dpkg-dev xz-utils googletest zip unzip
  qt6-base-dev qt6-base-dev-tools
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    exec sudo "$0" "$@"
  fi
  echo "Missing packages: ${missing[*]}. Run this script as root to install them." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
