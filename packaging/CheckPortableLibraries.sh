#!/usr/bin/env bash
# The portable build's library check (scripts/portable-package.sh --check) on small folders
# made of this system's libraries: it accepts a folder whose libraries are bundled or on the
# system list, and rejects one that takes another library from the system, one that misses a
# library, and one with nothing in it.
#   CheckPortableLibraries.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir="$1"
work="$2"
export PATH="$PATH:/sbin:/usr/sbin"

system_library() { # the path of a library of this system, by soname
  ldconfig -p | awk -v name="$1" '$1 == name && /x86-64/ && !found { print $NF; found = 1 }'
}
turbojpeg="$(system_library libturbojpeg.so.0)" # needs only glibc
png="$(system_library libpng16.so.16)"          # needs zlib, which is not on the list
zlib="$(system_library libz.so.1)"

only_system_libraries() { cp "$turbojpeg" "$1/"; }
unlisted_system_library() { cp "$png" "$1/"; }
unlisted_library_bundled() {
  mkdir "$1/lib"
  cp "$png" "$zlib" "$1/lib/"
  patchelf --set-rpath '$ORIGIN' "$1/lib/libpng16.so.16"
}
bundled_library_without_run_path() {
  cp "$png" "$zlib" "$1/"
  mkdir "$1/plugins"
  mv "$1/libpng16.so.16" "$1/plugins/"
}
missing_library() {
  cp "$turbojpeg" "$1/"
  patchelf --add-needed libnb-missing.so.1 "$1/libturbojpeg.so.0"
}
nothing() { echo "#!/bin/sh" >"$1/start"; }

failed=0
# case                               expected   what the message must name
while read -r case expected message; do
  folder="$work/$case"
  rm -rf "$folder"
  mkdir -p "$folder"
  "$case" "$folder"
  status=0
  output="$(bash "$source_dir/scripts/portable-package.sh" --check "$folder" 2>&1)" || status=$?
  outcome=$([ $status -eq 0 ] && echo accepted || echo rejected)
  if [ "$outcome" != "$expected" ] || ! grep -q -- "$message" <<<"$output"; then
    echo "FAILED $case: $outcome (expected $expected, naming \"$message\"): $output" >&2
    failed=1
  fi
done <<'CASES'
only_system_libraries             accepted   ^$
unlisted_system_library           rejected   libz.so.1 comes from the system
unlisted_library_bundled          accepted   ^$
bundled_library_without_run_path  rejected   plugins/libpng16.so.16: libz.so.1 comes from the system
missing_library                   rejected   libnb-missing.so.1 not found
nothing                           rejected   No program or library
CASES
exit $failed
