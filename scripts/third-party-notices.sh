#!/usr/bin/env bash
# Writes to standard output the notices of the parts of other authors that a release file
# bundles: each part's copyright and licence as its Debian package states them (one section for
# each source package, however many of its libraries are bundled) or as its own licence file
# gives them, then the full text of every licence under /usr/share/common-licenses that those
# name, since systems other than Debian lack that folder. A part whose notice cannot be found
# fails the whole, named.
#   scripts/third-party-notices.sh PART...
#   PART: --library PATH   a library as the system has it (its package is looked up)
#         --package NAME   a Debian package installed here
#         --file TITLE PATH  a part's own licence file
set -euo pipefail
fail() { echo "$0: $*" >&2; exit 1; }

# The paths dpkg may know a library by: it knows a file under the path it shipped, which on a
# merged-/usr system may differ from the one the loader found (/lib against /usr/lib).
candidates() {
  local path
  for path in "$1" "$(realpath "$1")"; do
    printf '%s\n' "$path" "${path#/usr}" "/usr$path"
  done
}
titles=() files=() covers=()
declare -A section_of_source=()
add_package() { # PACKAGE [BUNDLED_FILE]
  local package="$1" bundled="${2:-}" source copyright
  source="$(dpkg-query --show --showformat='${source:Package} ${source:Version}' "$package" 2>/dev/null)" ||
    fail "the package $package is not installed"
  copyright="/usr/share/doc/$package/copyright"
  [ -f "$copyright" ] || fail "$package has no $copyright"
  local index="${section_of_source[${source%% *}]:-}"
  if [ -z "$index" ]; then
    index=${#titles[@]}
    section_of_source[${source%% *}]=$index
    titles+=("$source, as the copyright file of Debian's $package states it")
    files+=("$copyright")
    covers+=("")
  fi
  [ -n "$bundled" ] && covers[index]="${covers[index]:+${covers[index]}, }$bundled"
  return 0
}

# Which package holds each library given, in one look-up (dpkg reads its whole file lists).
libraries=()
previous=""
for argument in "$@"; do
  [ "$previous" = --library ] && libraries+=("$argument")
  previous="$argument"
done
declare -A package_of=()
if [ ${#libraries[@]} -gt 0 ]; then
  while IFS= read -r line; do
    case "$line" in "diversion "*) continue ;; esac
    owner="${line%%: /*}"
    package_of[${line#*: }]="${owner%%[:,]*}"
  done < <(for library in "${libraries[@]}"; do candidates "$library"; done |
    sort -u | xargs -d '\n' dpkg-query --search 2>/dev/null || true)
fi

while [ $# -gt 0 ]; do
  case "$1" in
    --library)
      [ $# -ge 2 ] || fail "--library needs a path"
      package=""
      while IFS= read -r candidate; do
        package="${package_of[$candidate]:-}"
        [ -n "$package" ] && break
      done < <(candidates "$2")
      [ -n "$package" ] || fail "no Debian package holds $2, so its notice is unknown"
      add_package "$package" "$(basename "$2")"
      shift 2
      ;;
    --package)
      [ $# -ge 2 ] || fail "--package needs a name"
      add_package "$2"
      shift 2
      ;;
    --file)
      [ $# -ge 3 ] || fail "--file needs a title and a path"
      [ -f "$3" ] || fail "no licence file $3 for $2"
      titles+=("$2") files+=("$3") covers+=("")
      shift 3
      ;;
    *) fail "unknown part $1" ;;
  esac
done
[ ${#titles[@]} -gt 0 ] || fail "no part given"

rule() { printf '%s\n' "------------------------------------------------------------------------"; }
cat <<'HEAD'
Nebulark Character Editor: the parts of other authors it bundles

The editor itself is free software under the GNU General Public License, version 3 or later
(LICENSE). This file lists every part of other authors this release carries, each with its
copyright and licence, followed by the full texts of the licences they name.

HEAD
for index in "${!titles[@]}"; do
  rule
  echo "${titles[index]}"
  [ -n "${covers[index]}" ] && echo "Bundled as: ${covers[index]}"
  rule
  echo
  cat "${files[index]}"
  echo
done

# Each licence text once, under its own name (GPL is a link to GPL-3, say).
declare -A printed=()
while IFS= read -r reference; do
  text="$(realpath -e "$reference" 2>/dev/null)" || continue
  [ -n "${printed[$text]:-}" ] && continue
  printed[$text]=1
  rule
  echo "The licence text $text"
  rule
  echo
  cat "$text"
  echo
done < <(grep -ohE '/usr/share/common-licenses/[A-Za-z0-9+_-]+(\.[0-9]+)*' "${files[@]}" | sort -u)
