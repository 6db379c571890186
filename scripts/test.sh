#!/usr/bin/env bash
# Builds and runs every test: native, native with AddressSanitizer/UBSan, and the Windows build under
# wine with a virtual X display; a bounded run of random operator sessions (scripts/explore.sh); then a
# bounded fuzzing run of every reader of outside data. Each stage's time is printed at the end, also when
# a stage fails.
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
# report_times STATUS: ends the last stage, prints every stage's time and exits with STATUS.
report_times() {
  local status=$1
  stage_done
  echo "=== times (total $SECONDS s)"
  printf '%s\n' "${stages[@]}"
  exit $status
}
stop_wine() { :; }
trap 'status=$?; stop_wine; report_times $status' EXIT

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

# build PRESET [TARGET...]: configures and builds a preset (everything, or the targets named).
build() {
  local preset=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --preset "$preset" >/dev/null
  $niceness cmake --build --preset "$preset" -j"$jobs" "${targets[@]}"
}
niceness=""

stage "$windows: configure and build"
build "$windows"

# The wine stage waits on the window system and on COM most of the time, so it runs in the background
# while the other configurations build and test at the lowest priority: whenever a wine test wants the
# processor it gets it, so its timing is that of a quiet machine. It is one wine session, its
# helper processes (services, plugplay, rpcss …) started by a warm-up program whose output goes nowhere:
# started by a test, they would hold that test's output open for as long as the session lasts. Every
# test runs once: a failure is a failure.
prefix=$PWD/build/$windows/wineprefix
loader=$(scripts/wine-loader.sh "build/$windows")
scripts/wine-prefix.sh "$prefix" "$loader"
wine_log=$PWD/build/$windows/wine-stage.log
wine_begun=$SECONDS
setsid -w xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A session left over from an interrupted run (its servers still registered and running) is ended.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  timeout 120 "$2" cmd /c exit </dev/null >/dev/null 2>&1
  status=0
  ctest --preset "$3" -j"$4" || status=$?
  wineserver -k || true
  exit $status' wine-stage "$prefix" "$loader" "$windows" "$jobs" >"$wine_log" 2>&1 </dev/null &
wine_pid=$!
echo "=== $windows: tests under wine, in the background (output at the end; $wine_log)"
# However the script ends, the wine stage ends with it.
stop_wine() {
  if [ -n "${wine_pid:-}" ] && kill -0 "$wine_pid" 2>/dev/null; then
    kill -- -"$wine_pid" 2>/dev/null || true
  fi
}
niceness="nice -n 19"

for preset in native native-asan; do
  stage "$preset: configure and build"
  build "$preset"
  stage "$preset: tests"
  $niceness ctest --preset "$preset" -j"$jobs"
  if [ "$preset" = native ]; then
    stage "native: random operator sessions (EXPLORE_TIME seconds)"
    $niceness scripts/explore.sh "${EXPLORE_TIME:-120}"
  fi
done

if [ "$windows" != win32 ]; then
  # The i686 product cannot run here: its binaries and the package's tables are read without Windows.
  stage "win32: configure and build the product and its package"
  build win32 tolvane_package
  stage "win32: the product's binaries and the installer package's tables"
  $niceness ctest --preset win32 -L "package|product-binary" --output-on-failure
fi

stage "fuzz: configure and build the harnesses"
build fuzz tolvane_fuzzers

stage "$windows: tests under wine (waiting for the background run)"
wine_status=0
wait "$wine_pid" || wine_status=$?
wine_pid=""
stages+=("$(printf '%5d s  %s' $((SECONDS - wine_begun)) "$windows: tests under wine, from its start (beside the builds)")")
cat "$wine_log"
[ "$wine_status" -eq 0 ] || exit "$wine_status"
niceness=""

stage "fuzzing (bounded: every harness for FUZZ_TIME seconds)"
FUZZ_TIME=${FUZZ_TIME:-30} scripts/fuzz.sh all
stage_done
echo "All test suites passed."
