#!/usr/bin/env bash
# Builds and runs every test: native, native with AddressSanitizer/UBSan, and the Windows build under
# wine with a virtual X display; then a bounded fuzzing run of every reader of outside data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh all

jobs=$(nproc)
# The product is the i686 build; its tests need wine's 32-bit loader. Some machines run 64-bit programs
# only (the kernel refuses i386 executables): there the i686 build is compiled, and the same code built
# for x86_64 is what runs the Windows tests, under wine64.
windows=win32
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  windows=win64
  echo "*** This machine cannot run 32-bit programs: the Windows tests run on the x86_64 build (win64)."
fi
presets=(native native-asan win32)
[ "$windows" = win32 ] || presets+=("$windows")
for preset in "${presets[@]}"; do
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done

echo "=== native: tests"
ctest --preset native -j"$jobs"
echo "=== native-asan: tests"
ctest --preset native-asan -j"$jobs"

if [ "$windows" != win32 ]; then
  # The i686 product cannot run here: its binaries and the package's tables are read without Windows.
  echo "=== win32: the product's binaries and the installer package's tables"
  ctest --preset win32 -L "package|product-binary" --output-on-failure
fi

echo "=== $windows: tests under wine"
prefix=$PWD/build/$windows/wineprefix
scripts/wine-prefix.sh "$prefix" "$(scripts/wine-loader.sh "build/$windows")"
status=0
# A test that fails under wine gets one more run: report_defaults_test once hung in wine (timeout)
# while the COM suites ran beside it and has passed every run since; a fault of ours fails twice.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --preset "$windows" -j"$jobs" --repeat until-pass:2 || status=$?
WINEPREFIX=$prefix timeout 120 wineserver -w || WINEPREFIX=$prefix wineserver -k || true
[ $status -eq 0 ] || exit $status

if [ -x scripts/fuzz.sh ]; then
  echo "=== fuzzing (bounded: every harness for FUZZ_TIME seconds)"
  FUZZ_TIME=${FUZZ_TIME:-20} scripts/fuzz.sh all
fi
echo "All test suites passed."
