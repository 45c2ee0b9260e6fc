#!/usr/bin/env bash
# Fetches and unpacks one of Debian's source packages through apt, with a private deb-src list
# made from the machine's configured Debian sources. The machine's own apt setup is left alone.
#   scripts/fetch-debian-source.sh PACKAGE[=VERSION] WORK_FOLDER
# Prints the unpacked source folder on the last line.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE[=VERSION] WORK_FOLDER" >&2; exit 2; }
package="$1"
work="$(mkdir -p "$2" && cd "$2" && pwd)"
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/download"

# The Debian entries (signed by Debian's archive key, or unsigned) of the machine's lists,
# turned into deb-src entries.
sources="$apt_dir/debian-src.sources"
: >"$sources"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk -v RS= -v ORS='\n\n' '
    /(^|\n)Types:[^\n]*deb/ && (!/Signed-By:/ || /debian-archive-keyring/) && !/Enabled: *no/ {
      sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" >>"$sources"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  awk '$1 == "deb" && ($2 !~ /^\[/ || $2 ~ /debian-archive-keyring/) {
         line = $0; sub(/^deb/, "deb-src", line); print line }' "$file" >>"$apt_dir/debian-src.list"
done
touch "$apt_dir/debian-src.list"
if [ ! -s "$sources" ] && [ ! -s "$apt_dir/debian-src.list" ]; then
  echo "No Debian package sources are configured on this machine." >&2
  exit 1
fi

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/debian-src.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "APT::Sandbox::User=$(id -un)"
)
mkdir -p "$apt_dir/parts"
cp "$sources" "$apt_dir/parts/debian-src.sources"

# One index download per day is plenty.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 -print -quit)" ]; then
  apt-get "${apt_options[@]}" update -qq >&2
fi
cd "$work/download"
apt-get "${apt_options[@]}" source --download-only -qq "$package" >&2
# Other packages fetched into the same folder have their own .dsc files.
dsc="$(ls -t ./"${package%%=*}"_*.dsc | head -1)"
name="$(awk '/^Source:/ { print $2 }' "$dsc")"
version="$(awk '/^Version:/ { print $2 }' "$dsc" | sed 's/^[0-9]*://; s/-[^-]*$//')"
target="$work/$name-$version"
if [ ! -d "$target" ]; then
  rm -rf "$target.partial"
  dpkg-source --no-check -x "$dsc" "$target.partial" >&2
  mv "$target.partial" "$target"
fi
echo "$target"
