#!/usr/bin/env bash
# Creates the wine prefix of a build tree once (15-25 s). Safe to call from parallel test runs.
set -euo pipefail
prefix=$1
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/system.reg" ]; then
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  timeout 300 wineboot -i >/dev/null 2>&1
  timeout 300 wineserver -w
fi
