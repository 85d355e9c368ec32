#!/usr/bin/env bash
# The cross-built Windows program loads no QtDBus: Windows has no session bus, and QtDBus would look
# for a libdbus on PATH and in the program's folder. Checked on the program and every DLL it ships
# (what each imports) and on the portable zip (what it holds).
#
# Environment: SONABAR_BUILD_DIR, SONABAR_VERSION. Exit status 0 passed, 1 failed, 77 skipped.
set -euo pipefail

build=${SONABAR_BUILD_DIR:?}/win
dist=$build/dist/Sonabar
zip=$build/sonabar-${SONABAR_VERSION:?}-windows-x64.zip
objdump=x86_64-w64-mingw32-objdump
if [ ! -f "$dist/sonabar.exe" ] || [ ! -f "$zip" ]; then
  echo "SKIPPED: the Windows program was not cross-built (./setup with a Qt for MinGW)"
  exit 77
fi
for tool in "$objdump" cmake; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

failures=0
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
# The check means something only if the imports are read at all.
imports "$dist/sonabar.exe" | grep -qx 'Qt6Core.dll' || { echo "FAILED: no imports read from sonabar.exe"; exit 1; }
while IFS= read -r -d '' binary; do
  if imports "$binary" | grep -qix 'Qt6DBus.dll'; then
    echo "FAILED: ${binary#"$dist"/} imports Qt6DBus.dll"
    failures=$((failures + 1))
  fi
done < <(find "$dist" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
held=$(cmake -E tar tf "$zip")
grep -qx 'Sonabar/sonabar.exe' <<<"$held" || { echo "FAILED: the zip could not be read"; exit 1; }
if grep -qi 'dbus' <<<"$held"; then
  echo "FAILED: the zip holds $(grep -i dbus <<<"$held" | tr '\n' ' ')"
  failures=$((failures + 1))
fi
exit $((failures > 0))
