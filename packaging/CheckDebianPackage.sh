#!/usr/bin/env bash
# The Debian package of this build, made by CPack into a folder of its own (the build folder's
# package is left alone), checked in two steps:
#   CheckDebianPackage.sh build BUILD_DIR WORK_DIR VERSION
#       makes it, and checks that the package, its changelog, its manual page and its AppStream
#       release all name VERSION;
#   CheckDebianPackage.sh lintian WORK_DIR
#       runs lintian on it: no error and no warning (exit 77, a skip, without lintian).
set -euo pipefail
step="$1"
fail() { echo "FAILED: $*" >&2; exit 1; }

if [ "$step" = lintian ]; then
  work="$2"
  if ! command -v lintian >/dev/null; then
    echo "lintian is not installed (scripts/install-deps.sh installs it): skipped"
    exit 77
  fi
  deb="$(ls "$work"/nebulark-character-editor_*.deb)"
  # The machine's lintian profile and settings stay out; the package carries no overrides.
  lintian --no-cfg --fail-on error,warning --display-info "$deb" 2>&1 | grep -v 'running with root privileges'
  exit "${PIPESTATUS[0]}"
fi

build="$2"
work="$3"
version="$4"
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/nebulark-character-editor_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in $work: $(ls "$work")"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

contents="$work/contents"
dpkg-deb --extract "$deb" "$contents"
doc="$contents/usr/share/doc/nebulark-character-editor"
newest="$(gzip -dc "$doc/changelog.gz" | head -n 1)"
[[ "$newest" == "nebulark-character-editor ($version) "* ]] ||
  fail "the changelog's newest entry is not $version: $newest"
heading="$(gzip -dc "$contents/usr/share/man/man1/nebulark-character-editor.1.gz" | grep '^\.TH')"
[[ "$heading" == *"\"Nebulark Character Editor $version\""* ]] ||
  fail "the manual page's heading does not name $version: $heading"
grep -q "<release version=\"$version\" " "$contents/usr/share/metainfo/net.nebulark.CharacterEditor.metainfo.xml" ||
  fail "the AppStream metadata's release is not $version"
head -n 1 "$doc/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
echo "The package, its changelog, manual page and AppStream release all say $version"
