#!/usr/bin/env bash
# scripts/third-party-notices.sh on what the portable build bundles of this editor (the
# libraries ldd finds that are not taken from the system, as scripts/portable-package.sh picks
# them) and on the Windows program folder's list (scripts/windows-notices.sh, when its packages
# are installed): each source package has one section with its whole copyright file and the
# libraries it covers, every licence of /usr/share/common-licenses those name is there in full,
# and so is the font's; a library no package holds, or a package not installed, fails, named.
#   CheckThirdPartyNotices.sh SOURCE_DIR EDITOR WORK_DIR [windows]
set -euo pipefail
source_dir="$1"
editor="$2"
work="$3"
source "$source_dir/scripts/portable-libraries.sh"
notices_script="$source_dir/scripts/third-party-notices.sh"
fail() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# Every copyright file in its section, and every licence text they name.
check_whole() { # NOTICES_FILE COPYRIGHT_FILE...
  local notices="$1" file reference
  shift
  local text
  text="$(cat "$notices")"
  for file in "$@"; do
    [[ "$text" == *"$(cat "$file")"* ]] || fail "$notices lacks the whole of $file"
    while IFS= read -r reference; do
      [ -f "$reference" ] || continue
      [[ "$text" == *"$(cat "$(realpath "$reference")")"* ]] ||
        fail "$notices lacks the licence text $reference that $file names"
    done < <(grep -ohE '/usr/share/common-licenses/[A-Za-z0-9+_-]+(\.[0-9]+)*' "$file" | sort -u)
  done
}

if [ "${4:-}" = windows ]; then
  bash "$source_dir/scripts/windows-notices.sh" "$work"
  cmp -s "$work/LICENSE.txt" "$source_dir/LICENSE" || fail "LICENSE.txt is not the editor's LICENSE"
  check_whole "$work/THIRD-PARTY-NOTICES.txt" /usr/share/doc/libqt6core6/copyright \
    /usr/share/doc/libturbojpeg0/copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright \
    /usr/share/doc/gcc-mingw-w64-base/copyright "$source_dir/assets/fonts/OFL.txt"
  echo "The Windows program folder carries the editor's licence and its parts' notices"
  exit 0
fi

arguments=() sonames=() real_paths=()
while IFS=$'\t' read -r soname path; do
  arguments+=(--library "$path")
  sonames+=("$soname")
  real_path="$(realpath "$path")"
  real_paths+=("$real_path" "${real_path#/usr}")
done < <(nb_bundled_libraries "$editor")
# The libraries' own packages, from the files the loader opens (dpkg knows each under one of
# /lib and /usr/lib).
copyrights=()
while IFS= read -r line; do
  owner="${line%%: /*}"
  copyrights+=("/usr/share/doc/${owner%%:*}/copyright")
done < <(dpkg-query --search "${real_paths[@]}" 2>/dev/null | sort -u)
[ ${#copyrights[@]} -eq ${#sonames[@]} ] ||
  fail "dpkg names ${#copyrights[@]} packages for ${#sonames[@]} libraries"
[ ${#sonames[@]} -ge 3 ] || fail "the editor needs only ${#sonames[@]} libraries of its own: ${sonames[*]}"

notices="$work/THIRD-PARTY-NOTICES.txt"
bash "$notices_script" "${arguments[@]}" --file "The font" "$source_dir/assets/fonts/OFL.txt" >"$notices"
check_whole "$notices" "${copyrights[@]}" "$source_dir/assets/fonts/OFL.txt"
for soname in "${sonames[@]}"; do
  grep -qE "^Bundled as: (.*, )?$soname(,|$)" "$notices" || fail "no section says it covers $soname"
done
# Qt's libraries come from one source package: one section for all of them.
sections="$(grep -c '^qt6-base ' "$notices")"
[ "$sections" -eq 1 ] || fail "qt6-base has $sections sections"

# A library of no package, and a package that is not installed.
cp "$(realpath "${arguments[1]}")" "$work/libnb-unpackaged.so.1"
for case in "--library $work/libnb-unpackaged.so.1:libnb-unpackaged.so.1" \
  "--package nb-no-such-package:nb-no-such-package"; do
  part="${case%%:*}"
  # shellcheck disable=SC2086 # the part is an option and its value
  if bash "$notices_script" $part >"$work/out" 2>"$work/err"; then
    fail "$part gave notices without its own"
  fi
  grep -q "${case##*:}" "$work/err" || fail "$part failed without naming it: $(cat "$work/err")"
done
echo "The notices cover each of the ${#sonames[@]} bundled libraries, their licences and the font"
