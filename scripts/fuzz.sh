#!/usr/bin/env bash
# Builds a libFuzzer harness with the fuzz preset (clang) and runs it for a bounded time.
#
#   scripts/fuzz.sh [harness] [libFuzzer options...]
#
# harness: a folder of fuzz/corpus (default command_parser); the executable is <harness>_fuzz.
# FUZZ_TIME     seconds to run (default 60)
# FUZZ_BUILD    build directory (default build/fuzz, relative to the checkout)
# FUZZ_JOBS     parallel build jobs (default 2)
# The seeds in fuzz/corpus/<harness> are only read; new inputs go to <build>/fuzz-work/<harness>/corpus
# and crashing inputs to <build>/fuzz-work/<harness>/artifacts.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

harness=${1:-command_parser}
if [[ $# -gt 0 ]]; then
  shift
fi
build=${FUZZ_BUILD:-build/fuzz}
seeds=fuzz/corpus/$harness
if [[ ! -d $seeds ]]; then
  echo "fuzz.sh: no seed corpus $seeds" >&2
  exit 2
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${harness}_fuzz" -j "${FUZZ_JOBS:-2}"

work=$build/fuzz-work/$harness
mkdir -p "$work/corpus" "$work/artifacts"
options=(-max_total_time="${FUZZ_TIME:-60}" -artifact_prefix="$work/artifacts/")
if [[ -f fuzz/$harness.dict ]]; then
  options+=(-dict="fuzz/$harness.dict")
fi
exec "$build/bin/${harness}_fuzz" "${options[@]}" "$@" "$work/corpus" "$seeds"
