#!/usr/bin/env bash
# Builds the editor for Windows and lays out its program folder, without debug symbols, as a
# player gets it, with LICENSE.txt and THIRD-PARTY-NOTICES.txt: build/windows-package/package/
# Nebulark Character Editor, whose path it prints last. The zip (scripts/windows-package.sh)
# and the installer (scripts/windows-installer.sh) are made from it. The first run builds Qt 6
# for MinGW from Debian's source package (about an hour on two cores); it is cached in
# build/windows-deps and reused.
#   scripts/stage-windows-program.sh
set -euo pipefail
cd "$(dirname "$0")/.."
project="$PWD"
deps="$project/build/windows-deps"
build="$project/build/windows-package"
jobs="${JOBS:-2}"

bash scripts/install-windows-deps.sh
qt="$(bash scripts/build-windows-qt.sh "$deps" | tail -1)"
bash scripts/configure-windows-build.sh "$build" "$qt" -DNB_BUILD_UI=ON -DNB_BUILD_TESTS=OFF \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build "$build" -j "$jobs" --target NebularkCharacterEditor nbcodec \
  nb_part_pictures_drawn nb_shipped_files >&2

folder="$build/package/Nebulark Character Editor"
rm -rf "$build/package"
mkdir -p "$folder"
for item in NebularkCharacterEditor.exe nbcodec.exe heads bodies OriginalInis \
  EditorCostumes.ini mpnewcharacter.nb; do
  cp -r "$build/editor/$item" "$folder/"
done
x86_64-w64-mingw32-strip "$folder/NebularkCharacterEditor.exe" "$folder/nbcodec.exe"
bash scripts/windows-notices.sh "$folder"
echo "$folder"
