#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, testing and running the
# editor needs. Only missing packages are installed (scripts/install-packages.sh).
set -euo pipefail

packages=(
  make g++ cmake ninja-build pkg-config
  libturbojpeg0-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins
  xvfb xauth xdotool openbox x11-apps
  desktop-file-utils appstream shared-mime-info libglib2.0-bin lintian
  patchelf
  python3-vdf
  libxcb1-dev libxcb-damage0-dev
  clang libclang-rt-dev clang-tidy clang-format
)

exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
