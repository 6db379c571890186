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
# What wine's tools return is not what counts (a fresh prefix's first commands may report a failure
# and still have done their work): each step is checked by what it leaves in the prefix.
if [ ! -f "$prefix/system.reg" ]; then
  timeout 300 "$loader" wineboot -i >/dev/null 2>&1 || true
  timeout 300 wineserver -w || true
  [ -f "$prefix/system.reg" ] || { echo "wine-prefix.sh: wineboot did not create $prefix" >&2; exit 1; }
fi
# setting KEY NAME TYPE DATA LINE: writes a user setting unless user.reg already holds LINE.
setting() {
  if ! grep -q "$5" "$prefix/user.reg" 2>/dev/null; then
    timeout 120 "$loader" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 || true
    timeout 120 wineserver -w || true
    grep -q "$5" "$prefix/user.reg" || { echo "wine-prefix.sh: could not set $1 $2 in $prefix" >&2; exit 1; }
  fi
}
# Windows are not handed to an X window manager (there is none under Xvfb): otherwise wine waits two
# seconds for one each time a window is hidden.
setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N '"Managed"="N"'
# A crash ends the program at once with its trace on standard error: wine's crash dialog would be a
# window that waits for a person who never comes.
setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 '"ShowCrashDialog"=dword:00000000'
