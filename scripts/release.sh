#!/usr/bin/env bash
# Builds the files of a release into build/release/, each only where its toolchain is on this
# machine, with SHA256SUMS and RELEASE-NOTES.md:
#   - the Debian package (always: make package);
#   - the portable Linux archive (make portable);
#   - the Windows zip and installer, when Qt for Windows is built (make windows-package builds
#     it once, about an hour; their other tools come from scripts/install-windows-deps.sh).
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
release=build/release
rm -rf "$release"
mkdir -p "$release"
skipped=()

make package
# The version of the project() line, as the build that made the package configured it; only
# its package goes in (an older one may lie beside it).
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)"
cp "build/default/nebulark-character-editor_${version}_amd64.deb" "$release/"

make portable
cp build/NebularkCharacterEditor-linux-x86_64.tar.gz "$release/"

if [ -d build/windows-deps/qt6-mingw-static ]; then
  make windows-package
  cp build/NebularkCharacterEditor-windows.zip "$release/"
  make windows-installer
  cp build/NebularkCharacterEditor-setup.exe "$release/"
else
  skipped+=("the Windows zip and installer: Qt for Windows is not built (make windows-package, about an hour)")
fi

(cd "$release" && sha256sum -- * >SHA256SUMS)
bash scripts/release-notes.sh "$version" "$release" >"$release/RELEASE-NOTES.md"

echo "Release $version in $release/:"
ls -l "$release"
for item in "${skipped[@]}"; do
  echo "Not built: $item"
done
