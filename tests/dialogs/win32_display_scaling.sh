#!/usr/bin/env bash
# Runs the layout test program on real windows under wine at each display scaling: the prefix's DPI
# (LogPixels) set for the run, on a virtual screen of the run's own. The prefix is this test's own: the
# DPI is a setting of the prefix, and no other program under test may see it changed.
# Usage: win32_display_scaling.sh WINE_RUN PROGRAM PREFIX
#   WINE_RUN: cmake/wine-run.sh; PROGRAM: the layout test program built for real windows.
set -uo pipefail
wine_run=$1
program=$2
export WINEPREFIX=$3
# DPI and screen: 125 % and 150 % on the screen of the other wine tests (150 % leaves it 853 x 683
# logical pixels, where the German report at large format must still fit); 200 % on a panel of
# 2560 x 1600, whose 1280 x 800 logical pixels are what a 200 % touch panel gives.
runs=("96 1280x1024" "120 1280x1024" "144 1280x1024" "192 2560x1600")
status=0
for run in "${runs[@]}"; do
  read -r dpi screen <<<"$run"
  start=$SECONDS
  # One wine session per run, ended before the next: each starts with the DPI and the screen of its run.
  xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    for key in "HKCU\\Control Panel\\Desktop" \
               "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"; do
      "$1" reg add "$key" /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null || exit 1
    done
    TOLVANE_DPI=$2 "$1" "$3"
    result=$?
    wineserver -w
    exit $result' run "$wine_run" "$dpi" "$program" || status=1
  echo "$0: $dpi DPI on $screen: $((SECONDS - start)) s"
done
exit $status
