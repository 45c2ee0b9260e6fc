# Which libraries the portable Linux build carries and which it takes from the system.
# Sourced by scripts/portable-package.sh and scripts/check-portable.sh (also inside a fresh
# root, so plain bash and coreutils only).
#
# Taken from the system (every desktop has them, and bundling them would break more than it
# mends):
#   glibc              libc, libm, libpthread, libdl, librt, ld-linux: the build is made on
#                      Debian 12, so glibc 2.36 or any older one the symbols allow.
#   C++ runtime base   libstdc++, libgcc_s: the editor needs GCC 12's (GLIBCXX_3.4.30), which
#                      every current distribution and the Steam Deck have. An older bundled
#                      copy would win over the system's and break any newer C++ library the
#                      system loads into the process (a GL driver, say).
#   X11 client         libX11, libxcb, libXau, libXdmcp, libxkbcommon, libxkbcommon-x11 and
#                      libxcb-xkb (which libxkbcommon-x11 needs): the X server's own clients.
#   Fonts              libfontconfig: its configuration comes from the system, so the library
#                      must match it.
#   GL                 libGL, libEGL, libOpenGL, libGLX, libGLdispatch: the driver's own.
#   What those need    libexpat (fontconfig's), libbsd and libmd (Debian's libXdmcp's): a
#                      library of the system finds its own needs on the system, never in
#                      the folder, so copies there would go unused.
#
# Bundled (found in lib/ beside the program by its run path): everything else ldd names, that
# is Qt Core, Gui, Widgets, DBus and XcbQpa, the xcb platform plugin, ICU, double-conversion,
# pcre2, b2, zstd, md4c, harfbuzz, freetype, png, zlib, glib, dbus, the xcb utility and
# extension libraries (xcb-icccm, -image, -keysyms, -render-util, -randr, ...: often missing),
# libX11-xcb, libSM, libICE, TurboJPEG, and what those need in turn; and SDL2, which the editor
# loads as its game controllers start, so ldd does not name it (nb_loaded_libraries), with the
# sound, Wayland, DRM and X extension libraries it links (about 12 MB in all), which stay unused,
# as the editor starts SDL's game controllers alone.

# Whether the library of this soname is taken from the system.
nb_system_library() {
  case "$1" in
    linux-vdso.so.* | ld-linux-x86-64.so.* | libc.so.6 | libm.so.6 | libpthread.so.0 | \
      libdl.so.2 | librt.so.1) return 0 ;;
    libstdc++.so.6 | libgcc_s.so.1) return 0 ;;
    libX11.so.6 | libxcb.so.1 | libXau.so.6 | libXdmcp.so.6 | libxkbcommon.so.0 | \
      libxkbcommon-x11.so.0 | libxcb-xkb.so.1) return 0 ;;
    libfontconfig.so.1) return 0 ;;
    libGL.so.1 | libEGL.so.1 | libOpenGL.so.0 | libGLX.so.0 | libGLdispatch.so.0) return 0 ;;
    libexpat.so.1 | libbsd.so.0 | libmd.so.0) return 0 ;;
  esac
  return 1
}

# The libraries the editor loads while it runs rather than links, as this system has them,
# "soname<TAB>path" a line; fails when one is missing.
nb_loaded_libraries() {
  local soname path
  for soname in libSDL2-2.0.so.0; do
    path="$(/sbin/ldconfig -p | awk -v name="$soname" '$1 == name && /x86-64/ { print $NF; exit }')"
    [ -n "$path" ] || { echo "$soname is not installed (scripts/install-deps.sh)" >&2; return 1; }
    printf '%s\t%s\n' "$soname" "$path"
  done
}

# The libraries ldd resolves for a program that the system does not provide (see
# nb_system_library), "soname<TAB>path" a line.
nb_bundled_libraries() {
  local line soname path
  while IFS= read -r line; do
    case "$line" in *" => /"*) ;; *) continue ;; esac
    soname="$(echo "${line%% =>*}" | tr -d '[:space:]')"
    nb_system_library "$soname" && continue
    path="${line#*=> }"
    printf '%s\t%s\n' "$soname" "${path%% (*}"
  done < <(env -u LD_LIBRARY_PATH ldd "$1")
}

# The ELF files under a folder, one a line.
nb_elf_files() {
  local file
  while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] && printf '%s\n' "$file"
  done < <(find "$1" -type f -print0 | sort -z)
  return 0
}

# Checks every ELF file under FOLDER with ldd (LD_LIBRARY_PATH unset): each library must be
# found, and (unless MODE is missing-only) found in FOLDER or be one the system provides.
# Prints each fault and returns 1 when there is one.
#   nb_check_libraries FOLDER [missing-only]
nb_check_libraries() {
  local folder mode file line soname path faults=0 files=0
  folder="$(realpath "$1")"
  mode="${2:-strict}"
  while IFS= read -r file; do
    files=$((files + 1))
    while IFS= read -r line; do
      case "$line" in
        *"=> not found"*)
          echo "${file#"$folder"/}: ${line%% =>*} not found" >&2
          faults=$((faults + 1))
          ;;
        *" => /"*)
          [ "$mode" = missing-only ] && continue
          soname="$(echo "${line%% =>*}" | tr -d '[:space:]')"
          path="${line#*=> }"
          path="$(realpath "${path%% (*}")"
          case "$path" in "$folder"/*) continue ;; esac
          nb_system_library "$soname" && continue
          echo "${file#"$folder"/}: $soname comes from the system ($path) but is not bundled" >&2
          faults=$((faults + 1))
          ;;
      esac
    done < <(env -u LD_LIBRARY_PATH ldd "$file" 2>&1)
  done < <(nb_elf_files "$folder")
  if [ "$files" -eq 0 ]; then
    echo "No program or library in $folder" >&2
    return 1
  fi
  [ "$faults" -eq 0 ]
}
