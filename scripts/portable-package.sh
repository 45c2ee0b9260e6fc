#!/usr/bin/env bash
# The portable Linux build, for systems without apt or without Qt 6 (a Steam Deck, other
# distributions):
#   scripts/portable-package.sh            writes build/NebularkCharacterEditor-linux-x86_64.tar.gz
#   scripts/portable-package.sh --check FOLDER
#                                          only checks the libraries of an unpacked FOLDER
# The archive holds one folder: the program folder as `cmake --install` lays it out (under
# lib/nebulark-character-editor/, with the icons, desktop entry and look-file type under
# share/), the libraries it needs in the program folder's lib/, the xcb platform plugin in its
# plugins/ (no GL integration: the editor paints without GL), a qt.conf that points Qt there,
# the start script nebulark-character-editor and install-desktop-entry.sh, the editor's LICENSE
# and THIRD-PARTY-NOTICES.txt (scripts/third-party-notices.sh). Which libraries are
# bundled and which come from the system is in scripts/portable-libraries.sh; the build fails
# when ldd finds a library missing or one from the system that is not on that list.
# Build it on Debian 12, so that it needs no newer glibc than Debian 12's; the oldest glibc and
# libstdc++ its symbols allow are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/portable-libraries.sh

if [ "${1:-}" = --check ]; then
  [ $# -eq 2 ] || { echo "usage: $0 --check FOLDER" >&2; exit 2; }
  nb_check_libraries "$2"
  exit
fi

name=NebularkCharacterEditor-linux-x86_64
build=build/default
stage="build/portable/$name"
program="$stage/lib/nebulark-character-editor"
archive="build/$name.tar.gz"
qt_plugins="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
  echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"

cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-$(nproc)}" --target nb_program_folder nb_icons \
  nb_package_documents
rm -rf "$stage" "$archive"
cmake --install "$build" --prefix "$(realpath -m "$stage")" --strip >/dev/null
# The start script replaces the command link of bin/.
rm -rf "$stage/bin"
install -m 755 packaging/portable/nebulark-character-editor packaging/portable/install-desktop-entry.sh \
  "$stage/"

mkdir -p "$program/lib" "$program/plugins/platforms"
cp "$qt_plugins/platforms/libqxcb.so" "$program/plugins/platforms/"
printf '[Paths]\nPrefix = .\nPlugins = plugins\n' >"$program/qt.conf"

# Every library ldd resolves for the program and the plugin that the system does not provide,
# and those the editor loads while it runs with theirs, copied under its soname.
bundle() {
  local soname path
  while IFS=$'\t' read -r soname path; do
    [ -e "$program/lib/$soname" ] && continue
    cp -L "$path" "$program/lib/$soname"
    notices+=(--library "$path")
  done < <(nb_bundled_libraries "$1")
}
notices=(--library "$qt_plugins/platforms/libqxcb.so")
for file in "$program/NebularkCharacterEditor" "$program/nbcodec.exe" \
  "$program/plugins/platforms/libqxcb.so"; do
  bundle "$file"
done
while IFS=$'\t' read -r soname path; do
  cp -L "$path" "$program/lib/$soname"
  notices+=(--library "$path")
  bundle "$path"
done < <(nb_loaded_libraries)
chmod 644 "$program"/lib/*.so*
# The editor's licence, and the notices of every bundled library and of the built-in font.
cp LICENSE "$stage/LICENSE"
bash scripts/third-party-notices.sh "${notices[@]}" \
  --file "Saira Extra Condensed, the font built into the editor" assets/fonts/OFL.txt \
  >"$stage/THIRD-PARTY-NOTICES.txt"

# Run paths relative to each file, so the folder may move.
patchelf --set-rpath '$ORIGIN/lib' "$program/NebularkCharacterEditor" "$program/nbcodec.exe"
patchelf --set-rpath '$ORIGIN/../../lib' "$program/plugins/platforms/libqxcb.so"
for library in "$program"/lib/*.so*; do
  patchelf --set-rpath '$ORIGIN' "$library"
done
strip --strip-unneeded "$program"/lib/*.so* "$program/plugins/platforms/libqxcb.so"

echo "Checking the libraries of every program and library in the folder (ldd):"
nb_check_libraries "$stage"

tar -C "$(dirname "$stage")" --owner=0 --group=0 -czf "$archive" "$name"
# The newest symbol versions any file needs: the oldest glibc and libstdc++ it runs with.
newest_version() {
  nb_elf_files "$stage" | xargs objdump -T | grep -o "$1_[0-9.]*" | sort -uV | tail -n 1
}
echo "Bundled: $(ls "$program/lib" | tr '\n' ' ')"
echo "Needs from the system at least $(newest_version GLIBC) and $(newest_version GLIBCXX)"
echo "Wrote $archive ($(du -h "$archive" | cut -f1), unpacked $(du -sh "$stage" | cut -f1))"
