#!/usr/bin/env bash
# Each system's help page speaks of that system alone: the Linux build's of its folders and tools,
# the Windows cross-build's of Windows' (the Run key, the Volume Mixer, %APPDATA%).
#
# Environment: SONABAR_BUILD_DIR. Exit status 0 passed, 1 failed.
set -euo pipefail

build=${SONABAR_BUILD_DIR:?}
failures=0
check() { # page, "has" or "lacks", text
  if grep -qF -- "$3" "$1"; then found=has; else found=lacks; fi
  if [ "$found" != "$2" ]; then
    echo "FAILED: ${1#"$build"/} $found \"$3\""
    failures=$((failures + 1))
  fi
}
pages=("$build/sonabar.html")
[ -f "$build/win/sonabar.html" ] && pages+=("$build/win/sonabar.html")
for page in "${pages[@]}"; do
  for marker in '<!-- linux -->' '<!-- windows -->' '<!-- end -->'; do
    check "$page" lacks "$marker"
  done
  check "$page" has '</html>'
done
page=$build/sonabar.html
for text in '~/.config/autostart/sonabar.desktop' 'pavucontrol' '/usr/share/sonabar'; do check "$page" has "$text"; done
for text in 'CurrentVersion\Run' 'Volume Mixer' '%APPDATA%'; do check "$page" lacks "$text"; done
if [ -f "$build/win/sonabar.html" ]; then
  page=$build/win/sonabar.html
  for text in 'CurrentVersion\Run' 'Volume Mixer' '%APPDATA%\Sonabar'; do check "$page" has "$text"; done
  for text in '~/.config' 'pavucontrol' 'PulseAudio' 'X11' 'Wayland' 'Audacious'; do check "$page" lacks "$text"; done
fi
exit $((failures > 0))
