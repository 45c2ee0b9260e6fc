#!/usr/bin/env bash
# Installs, from Debian's packages, what the Windows build and its runs under Wine need on top
# of scripts/install-deps.sh: the MinGW-w64 cross compiler (posix thread model), Wine, nasm
# for libjpeg-turbo's fast paths, NSIS for the installer and icoutils to read the programs'
# resources back, the tools that fetch and unpack source packages, and Qt's host tools (moc,
# rcc, uic) and Svg for the package build and the artwork generator. Only missing packages are
# installed.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix wine wine64 nasm nsis icoutils
  dpkg-dev xz-utils googletest zip unzip
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
)

exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
