#!/usr/bin/env bash
# Writes a release's notes from the README: its opening paragraph, the files of the release
# folder with their sizes, and the README's Install section (which file to take on which
# system, and how to check it).
#   scripts/release-notes.sh VERSION RELEASE_FOLDER >RELEASE-NOTES.md
set -euo pipefail
cd "$(dirname "$0")/.."
version="$1"
release="$2"

# The lines of a "## " section of the README, without its heading, up to the next one.
section() {
  awk -v heading="## $1" '
    $0 == heading { inside = 1; next }
    inside && /^## / { exit }
    inside { print }
  ' README.md
}

echo "# Nebulark Character Editor $version"
echo
# The opening paragraph: the lines after the title, up to the first blank line after text.
awk 'NR > 1 && NF { text = 1; print; next } text && !NF { exit }' README.md
echo
echo "## Files"
echo
for file in "$release"/*; do
  name="$(basename "$file")"
  case "$name" in SHA256SUMS | RELEASE-NOTES.md) continue ;; esac
  echo "- \`$name\` ($(du -k "$file" | cut -f1) KiB)"
done
echo "- \`SHA256SUMS\`: the SHA-256 checksum of each file"
echo
echo "## Install"
section Install
