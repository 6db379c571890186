#!/usr/bin/env bash
# Shows every form of the product on real windows under wine and Xvfb, in a wine virtual desktop so
# that the forms have their frames, and saves one PNG per form into the folder given.
# Usage: [DPI=144] scripts/screenshots.sh OUTPUT_FOLDER [BUILD_FOLDER]
# The build folder defaults to build/win32, or build/win64 where 32-bit programs cannot run. DPI other
# than 96 (the display scaling: 120 is 125 %, 144 is 150 %, 192 is 200 %) runs in the build's prefix for
# display scaling, wineprefix-dpi, so that the prefix of the other wine programs keeps its DPI.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 OUTPUT_FOLDER [BUILD_FOLDER]" >&2
    exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
bash scripts/setup.sh native windows screenshots
preset=win32
/usr/lib/wine/wine --version >/dev/null 2>&1 || preset=win64
build=$(mkdir -p "${2:-build/$preset}" && cd "${2:-build/$preset}" && pwd)
[ -f "$build/CMakeCache.txt" ] || cmake --preset "$preset" -B "$build"
cmake --build "$build" --target tolvane-screens tolvane_resources
wine=$(scripts/wine-loader.sh "$build")
dpi=${DPI:-96}
prefix=$build/wineprefix
[ "$dpi" = 96 ] || prefix=$build/wineprefix-dpi
scripts/wine-prefix.sh "$prefix" "$wine"
rm -f "$out"/*.ready "$out"/*.taken "$out/finished"

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$dpi" != 96 ]; then
  # Without a display: the session ends before the one in Xvfb starts.
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    timeout 120 "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  done
  timeout 120 wineserver -w
fi
export WINE=$wine OUT=$out PROGRAM=$build/bin/tolvane-screens.exe WORLD=$PWD/examples/worlds/report-group.json
# Inside Xvfb: the program writes NAME.ready when a form is on screen and waits for NAME.taken.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -u
    timeout 600 "$WINE" explorer /desktop=shot,1280x1024 "$PROGRAM" "Z:$OUT" "Z:$WORLD" &
    for ((i = 0; i < 3000; i++)); do
        [ -f "$OUT/finished" ] && break
        for ready in "$OUT"/*.ready; do
            [ -f "$ready" ] || continue
            name=$(basename "$ready" .ready)
            sleep 0.5 # the last paint messages
            import -window root "$OUT/$name.png"
            rm -f "$ready"
            touch "$OUT/$name.taken"
            echo "$OUT/$name.png"
        done
        sleep 0.2
    done
    wineserver -k 2>/dev/null || true
    wineserver -w
'
outcome=$(tr -d "\r" < "$out/finished" 2>/dev/null || echo "the program did not finish")
rm -f "$out/finished" "$out"/*.taken
if [ "$outcome" != ok ]; then
    echo "$0: $outcome" >&2
    exit 1
fi
