#!/usr/bin/env bash
# Creates the wine prefix of a build tree once (15-25 s). Safe to call from parallel test runs.
# Usage: wine-prefix.sh PREFIX [LOADER]   (LOADER: wine, the default, or /usr/lib/wine/wine64)
set -euo pipefail
prefix=$1
loader=${2:-wine}
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
  timeout 300 "$loader" wineboot -i >/dev/null 2>&1
  timeout 300 wineserver -w
fi
# Windows are not handed to an X window manager (there is none under Xvfb): otherwise wine waits two
# seconds for one each time a window is hidden.
if ! grep -q '"Managed"="N"' "$prefix/user.reg" 2>/dev/null; then
  timeout 120 "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 120 wineserver -w
fi
