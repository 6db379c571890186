#!/usr/bin/env bash
# Builds and runs every test: native, native with AddressSanitizer/UBSan, and the Windows build under
# wine with a virtual X display; then a bounded fuzzing run of every reader of outside data. Each
# stage's time is printed at the end, also when a stage fails.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=()
stage_name=""
# stage NAME: starts timing the stage NAME (and ends the one before).
stage() {
  stage_done
  stage_name=$1
  stage_begun=$SECONDS
  echo "=== $1"
}
stage_done() {
  if [ -n "$stage_name" ]; then
    stages+=("$(printf '%5d s  %s' $((SECONDS - stage_begun)) "$stage_name")")
  fi
  stage_name=""
}
report_times() {
  local status=$?
  stage_done
  echo "=== times (total $SECONDS s)"
  printf '%s\n' "${stages[@]}"
  exit $status
}
trap report_times EXIT

stage "packages"
scripts/setup.sh all

jobs=$(nproc)
# The product is the i686 build; its tests need wine's 32-bit loader. Some machines run 64-bit programs
# only (the kernel refuses i386 executables): there only what the i686 checks read is built (the product
# and its package), and the same code built for x86_64 is what runs the Windows tests, under wine64.
windows=win32
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  windows=win64
  echo "*** This machine cannot run 32-bit programs: the Windows tests run on the x86_64 build (win64)."
fi
presets=(native native-asan win32)
[ "$windows" = win32 ] || presets+=("$windows")
for preset in "${presets[@]}"; do
  stage "$preset: configure and build"
  cmake --preset "$preset" >/dev/null
  targets=()
  if [ "$preset" = win32 ] && [ "$windows" != win32 ]; then
    targets=(--target tolvane_package)
  fi
  cmake --build --preset "$preset" -j"$jobs" "${targets[@]}"
done

stage "native: tests"
ctest --preset native -j"$jobs"
stage "native-asan: tests"
ctest --preset native-asan -j"$jobs"

if [ "$windows" != win32 ]; then
  # The i686 product cannot run here: its binaries and the package's tables are read without Windows.
  stage "win32: the product's binaries and the installer package's tables"
  ctest --preset win32 -L "package|product-binary" --output-on-failure
fi

stage "$windows: tests under wine"
prefix=$PWD/build/$windows/wineprefix
loader=$(scripts/wine-loader.sh "build/$windows")
scripts/wine-prefix.sh "$prefix" "$loader"
# One wine session for the whole stage, its helper processes (services, plugplay, rpcss …) started by a
# warm-up program whose output goes nowhere: started by a test, they would hold that test's output open
# for as long as the session lasts. Every test runs once: a failure is a failure.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver -p </dev/null >/dev/null 2>&1
  timeout 120 "$2" cmd /c exit </dev/null >/dev/null 2>&1
  status=0
  ctest --preset "$3" -j"$4" || status=$?
  wineserver -k || true
  exit $status' wine-stage "$prefix" "$loader" "$windows" "$jobs"

stage "fuzzing (bounded: every harness for FUZZ_TIME seconds)"
FUZZ_TIME=${FUZZ_TIME:-30} scripts/fuzz.sh all
stage_done
echo "All test suites passed."
