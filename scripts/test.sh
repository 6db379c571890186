#!/usr/bin/env bash
# Builds and runs every test: native, native with AddressSanitizer/UBSan, and the Windows (i686) build
# under wine with a virtual X display; then a bounded fuzzing run of the command-line parser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
for preset in native native-asan win32; do
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done

echo "=== native: tests"
ctest --preset native -j"$jobs"
echo "=== native-asan: tests"
ctest --preset native-asan -j"$jobs"

echo "=== win32: tests under wine"
prefix=$PWD/build/win32/wineprefix
scripts/wine-prefix.sh "$prefix"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --preset win32 -j"$jobs" || status=$?
WINEPREFIX=$prefix timeout 120 wineserver -w || WINEPREFIX=$prefix wineserver -k || true
[ $status -eq 0 ] || exit $status

if [ -x scripts/fuzz.sh ]; then
  echo "=== fuzzing (bounded)"
  FUZZ_TIME=${FUZZ_TIME:-60} scripts/fuzz.sh
fi
echo "All test suites passed."
