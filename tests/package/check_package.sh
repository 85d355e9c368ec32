#!/usr/bin/env bash
# Checks what an install and the Debian package put in place, on the build as it is.
#
#   check_package.sh layout|desktop_entry|metainfo|manual|uninstall|deb|lintian|windows_resources
#
# Environment: SONABAR_BUILD_DIR, SONABAR_SOURCE_DIR, SONABAR_VERSION, SONABAR_ICON_SIZES.
# Exit status 0 passed, 1 failed, 77 skipped (a tool it needs is not installed).
set -euo pipefail

build=${SONABAR_BUILD_DIR:?}
source_dir=${SONABAR_SOURCE_DIR:?}
version=${SONABAR_VERSION:?}
read -r -a icon_sizes <<<"${SONABAR_ICON_SIZES:?}"
metainfo=share/metainfo/io.sourceforge.sonabar.metainfo.xml

work=$(mktemp -d "${TMPDIR:-/tmp}/sonabar-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
skip_without() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (./setup installs it)"
      exit 77
    fi
  done
}
# Sonabar's own component, so that the manifest of a user's own install stays as it was.
install_prefix() {
  cmake --install "$build" --prefix "$prefix" --component sonabar >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; exit 1; }
}
# The program as installed, without a display: the options that end need none.
installed_sonabar() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$prefix/bin/sonabar" "$@"
}
png_size() { # width x height from the IHDR chunk
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}
expected_files() {
  printf '%s\n' bin/sonabar share/applications/sonabar.desktop share/doc/sonabar/copyright \
    share/icons/hicolor/scalable/apps/sonabar.svg share/man/man1/sonabar.1 "$metainfo" \
    share/sonabar/Language.de.txt share/sonabar/sonabar.html
  for s in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${s}x${s}/apps/sonabar.png"; done
}
build_deb() {
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; exit 1; }
  deb=$(ls "$work"/deb/*.deb)
}

check_layout() {
  install_prefix
  diff -u <(expected_files | sort) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
    fail "installed files differ from the layout (- expected, + installed)"
  for s in "${icon_sizes[@]}"; do
    got=$(png_size "$prefix/share/icons/hicolor/${s}x${s}/apps/sonabar.png")
    [ "$got" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $got"
  done
  grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/sonabar.svg" || fail "the scalable icon is no SVG"
  grep -qx 'Categories=AudioVideo;Audio;Mixer;' "$prefix/share/applications/sonabar.desktop" ||
    fail "desktop entry categories"
  grep -qx 'Icon=sonabar' "$prefix/share/applications/sonabar.desktop" || fail "desktop entry icon"
  out=$(installed_sonabar --version) || fail "sonabar --version failed"
  [ "$out" = "Sonabar $version" ] || fail "sonabar --version printed '$out'"
  [ ! -e "$work/home" ] || fail "sonabar --version wrote into the home folder"
  # The autostart entry the installed program writes for itself, and takes away again.
  installed_sonabar --autostart on >/dev/null || fail "sonabar --autostart on failed"
  grep -qx "Exec=$prefix/bin/sonabar" "$work/home/.config/autostart/sonabar.desktop" ||
    fail "the autostart entry does not start $prefix/bin/sonabar"
  installed_sonabar --autostart off >/dev/null || fail "sonabar --autostart off failed"
  left=$(cd "$work/home" && find . -type f)
  [ -z "$left" ] || fail "left in the home folder: $left"
}

check_desktop_entry() {
  skip_without desktop-file-validate
  install_prefix
  out=$(desktop-file-validate "$prefix/share/applications/sonabar.desktop" 2>&1) || fail "desktop entry: $out"
  [ -z "$out" ] || fail "desktop entry: $out"
  entry=$work/home/.config/autostart/sonabar.desktop
  installed_sonabar --autostart on >/dev/null || fail "sonabar --autostart on failed"
  out=$(desktop-file-validate "$entry" 2>&1) || fail "autostart entry: $out"
  [ -z "$out" ] || fail "autostart entry: $out"
}

check_metainfo() {
  skip_without appstreamcli
  install_prefix
  out=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  release=$(grep -o '<release version="[^"]*"' "$prefix/$metainfo" | head -1 | cut -d'"' -f2)
  [ "$release" = "$version" ] || fail "newest release in the metadata is '$release', the project's is $version"
  grep -q '<screenshot type="default">' "$prefix/$metainfo" || fail "no default screenshot"
  grep -q '<launchable type="desktop-id">sonabar.desktop</launchable>' "$prefix/$metainfo" || fail "launchable"
  changelog=$(head -1 "$source_dir/packaging/debian/changelog" | sed -n 's/^sonabar (\([^)]*\)).*/\1/p')
  [ "$changelog" = "$version" ] || fail "the Debian change log's newest version is '$changelog', the project's is $version"
}

check_manual() {
  skip_without man
  install_prefix
  page=$prefix/share/man/man1/sonabar.1
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man failed: $warnings"
  [ -z "$warnings" ] || fail "man warnings: $warnings"
  grep -q "Sonabar $version" "$page" || fail "the manual does not name version $version"
  help=$(installed_sonabar --help) || fail "sonabar --help failed"
  for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -q -- "${option//-/\\\\-}" "$page" || fail "the manual does not describe $option"
  done
}

check_uninstall() {
  # The uninstall target reads the manifest of a plain install: the user's own is put back afterwards.
  manifest=$build/install_manifest.txt
  [ ! -e "$manifest" ] || cp -p "$manifest" "$work/manifest.saved"
  # The installs' own manifests, by prefix, are named after the prefix's path as a C identifier.
  manifests=$build/install-manifests/$(tr -c 'A-Za-z0-9\n' _ <<<"$work")
  trap 'if [ -e "$work/manifest.saved" ]; then cp -p "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi; rm -f "$manifests"_*; rm -rf "$work"' EXIT
  mkdir -p "$prefix/share/applications" "$prefix/bin"
  echo keep >"$prefix/share/applications/other.desktop"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; exit 1; }
  cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall target failed"; }
  left=$(cd "$prefix" && find . -type f | sort)
  [ "$left" = "./share/applications/other.desktop" ] || fail "after uninstall, left: $left"
  [ ! -e "$prefix/share/sonabar" ] || fail "share/sonabar is still there"
  [ ! -e "$prefix/share/doc/sonabar" ] || fail "share/doc/sonabar is still there"
  [ -d "$prefix/bin" ] || fail "uninstall removed bin/, which was there before"

  # Two installs from one build, as sudo's under /usr/local and then a user's own: the target takes the
  # last one, and the first one is still there to remove by its prefix.
  local first=$work/first second=$work/second
  for p in "$first" "$second"; do
    cmake --install "$build" --prefix "$p" >"$work/install.log" 2>&1 ||
      { cat "$work/install.log" >&2; fail "cmake --install --prefix $p"; exit 1; }
  done
  cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "the uninstall target failed after two installs"; }
  [ -z "$(find "$second" -type f)" ] || fail "the uninstall target left the last install's files"
  [ -x "$first/bin/sonabar" ] || fail "the uninstall target removed the first install's files"
  cmake -DPREFIX="$first" -DBUILD="$build" -P "$source_dir/cmake/Uninstall.cmake" >"$work/uninstall.log" 2>&1 ||
    { cat "$work/uninstall.log" >&2; fail "uninstalling by prefix failed"; }
  [ -z "$(find "$first" -type f)" ] || fail "uninstalling by prefix left: $(find "$first" -type f)"
}

check_deb() {
  skip_without cpack dpkg-deb file
  build_deb
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = sonabar ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
  [ "$(field Section)" = sound ] || fail "Section: $(field Section)"
  [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
  for lib in libqt6widgets6 libpulse0 libasound2 libc6; do
    [[ "$(field Depends)" == *"$lib "* ]] || fail "Depends lacks $lib: $(field Depends)"
  done
  [[ "$(field Recommends)" == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
  [ "$(field Description | wc -l)" -gt 3 ] || fail "no long description"
  dpkg-deb -x "$deb" "$work/root"
  for f in usr/bin/sonabar usr/share/doc/sonabar/copyright usr/share/doc/sonabar/changelog.gz \
    usr/share/man/man1/sonabar.1.gz usr/share/applications/sonabar.desktop usr/share/sonabar/sonabar.html; do
    [ -f "$work/root/$f" ] || fail "the package lacks /$f"
  done
  [ "$(cd "$work/root/usr/bin" && ls)" = sonabar ] || fail "more than the program in /usr/bin"
  [[ "$(file -b "$work/root/usr/bin/sonabar")" == *", stripped"* ]] || fail "the program is not stripped"
  gzip -t "$work/root/usr/share/doc/sonabar/changelog.gz" || fail "changelog.gz"
}

check_lintian() {
  skip_without cpack lintian
  build_deb
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors"
  grep -v 'running with root privileges' "$work/lintian.log" || true
}

# The cross-built Windows program (build/win, when ./setup had a Qt for MinGW): its resources as
# Explorer, the loader and the installer read them, the zip's and the installer's files.
check_windows_resources() {
  skip_without x86_64-w64-mingw32-objdump strings python3
  local win=$build/win dist=$build/win/dist/Sonabar
  if [ ! -f "$dist/sonabar.exe" ]; then
    echo "SKIPPED: the Windows program was not cross-built (./setup needs a Qt for MinGW)"
    exit 77
  fi
  # The icon is made from the program's own pictures: made again from them, it is the file in the tree.
  mkdir -p "$work/icon"
  cp "$source_dir"/src/resources/appicon/sonabar-*.png "$work/icon"
  python3 "$source_dir/tools/draw_app_icon.py" --ico "$work/icon" || fail "the icon could not be made"
  cmp -s "$work/icon/sonabar.ico" "$source_dir/src/resources/appicon/sonabar.ico" ||
    fail "src/resources/appicon/sonabar.ico is not made from the pictures beside it (tools/draw_app_icon.py --ico)"
  images=$(od -An -tu2 -j4 -N2 "$source_dir/src/resources/appicon/sonabar.ico" | tr -d ' ')

  for program in sonabar.exe sonabar.com; do
    headers=$(x86_64-w64-mingw32-objdump -p "$dist/$program")
    # The resource directory's types: 3 icon images, 14 an icon group, 16 the version, 24 the manifest.
    rsrc=$(sed -n '/^The .rsrc Resource Directory section:/,/^$/p' <<<"$headers")
    types=$(grep -E '^[0-9a-f]+   Entry: ID: ' <<<"$rsrc" | awk '{print $4}' | tr -d , | sort | tr '\n' ' ')
    [ "$types" = "0x000003 0x00000e 0x000010 0x000018 " ] || fail "$program's resource types are: $types"
    count=$(grep -A1 -E '^[0-9a-f]+   Entry: ID: 0x000003,' <<<"$rsrc" | sed -n 's/.*IDs: \([0-9]*\).*/\1/p')
    [ "$count" = "$images" ] || fail "$program holds $count icon images, the icon $images"
    strings -el "$dist/$program" >"$work/strings"
    for pair in "FileVersion $version" "ProductVersion $version" "ProductName Sonabar" "OriginalFilename $program"; do
      grep -A1 -x "${pair%% *}" "$work/strings" | grep -qx "${pair#* }" || fail "$program's version information lacks $pair"
    done
    python3 - "$dist/$program" "$program" <<'PY' || fail "$program's manifest"
import sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], "rb").read()
start = data.find(b"<?xml")
end = data.find(b"</assembly>", start)
root = ET.fromstring(data[start : end + len(b"</assembly>")])
text = ET.tostring(root).decode()
for needed in ("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "PerMonitorV2", "longPathAware", 'level="asInvoker"',
               "Microsoft.Windows.Common-Controls"):
    if needed not in text:
        sys.exit("%s: the manifest lacks %s" % (sys.argv[2], needed))
PY
  done
  grep -q 'Subsystem.*(Windows GUI)' <<<"$(x86_64-w64-mingw32-objdump -p "$dist/sonabar.exe")" ||
    fail "sonabar.exe is no GUI program"
  grep -q 'Subsystem.*(Windows CUI)' <<<"$(x86_64-w64-mingw32-objdump -p "$dist/sonabar.com")" ||
    fail "sonabar.com is no console program"

  zipped=$(python3 -m zipfile -l "$win/sonabar-$version-windows-x64.zip")
  for f in sonabar.exe sonabar.com sonabar.html Language.de.txt LICENSE.txt platforms/qwindows.dll; do
    grep -q "^Sonabar/$f " <<<"$zipped" || fail "the zip lacks Sonabar/$f"
  done
  local msi=$win/sonabar-$version-x64.msi
  if [ -f "$msi" ] && command -v msiinfo >/dev/null; then
    files=$(msiinfo export "$msi" File)
    for f in sonabar.exe sonabar.com; do
      [ "$(awk -F'\t' -v f="$f" '$3 == f {print $5}' <<<"$files")" = "$version.0" ] ||
        fail "the installer's $f has no version $version.0"
    done
    [[ "$(awk -F'\t' '$3 == "Qt6Core.dll" {print $5}' <<<"$files")" == 6.* ]] || fail "the installer's Qt6Core.dll has no version"
    for f in $(awk -F'\t' 'NR > 3 {print $1}' <(msiinfo export "$msi" MsiFileHash)); do
      [ -z "$(awk -F'\t' -v f="$f" '$1 == f {print $5}' <<<"$files")" ] || fail "the installer hashes the versioned $f"
    done
  fi
}

case "${1:-}" in
layout | desktop_entry | metainfo | manual | uninstall | deb | lintian | windows_resources) "check_$1" ;;
*)
  echo "usage: $0 layout|desktop_entry|metainfo|manual|uninstall|deb|lintian|windows_resources" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "PASSED: $1"
