#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, testing and running the
# editor needs. Only missing packages are installed, so a second run is instant.
set -euo pipefail

packages=(
  make g++ cmake ninja-build pkg-config
  libturbojpeg0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins
  xvfb xauth xdotool
  desktop-file-utils appstream
  libxcb1-dev
  clang libclang-rt-dev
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
