#!/usr/bin/env bash
# Builds the editor for Windows and packs its program folder, as a player unpacks it next to
# the game, into build/NebularkCharacterEditor-windows.zip. The first run builds Qt 6 for
# MinGW from Debian's source package (about an hour on two cores); it is cached in
# build/windows-deps and reused.
#   scripts/windows-package.sh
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
  nb_part_pictures_drawn nb_shipped_files

# The program folder, without debug symbols, under the folder name a player sees.
stage="$build/package"
folder="Nebulark Character Editor"
rm -rf "$stage"
mkdir -p "$stage/$folder"
for item in NebularkCharacterEditor.exe nbcodec.exe heads bodies OriginalInis \
  EditorCostumes.ini mpnewcharacter.nb; do
  cp -r "$build/editor/$item" "$stage/$folder/"
done
x86_64-w64-mingw32-strip "$stage/$folder/NebularkCharacterEditor.exe" "$stage/$folder/nbcodec.exe"
zip_file="$project/build/NebularkCharacterEditor-windows.zip"
rm -f "$zip_file"
(cd "$stage" && zip -qr -X "$zip_file" "$folder")
echo "$zip_file"
