#!/usr/bin/env bash
# Checks what an install and the Debian package put in place, on the build as it is.
#
#   check_package.sh layout|desktop_entry|metainfo|manual|uninstall|deb|lintian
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

case "${1:-}" in
layout | desktop_entry | metainfo | manual | uninstall | deb | lintian) "check_$1" ;;
*)
  echo "usage: $0 layout|desktop_entry|metainfo|manual|uninstall|deb|lintian" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "PASSED: $1"
