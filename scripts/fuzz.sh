#!/usr/bin/env bash
# Builds the libFuzzer harnesses with the fuzz preset (clang) and runs them for a bounded time.
#
#   scripts/fuzz.sh [harness|all] [libFuzzer options...]
#
# harness: a folder of fuzz/corpus (the executable is <harness>_fuzz); all (the default): every
#               harness, one after the other, each for FUZZ_TIME seconds
# FUZZ_TIME     seconds per harness (default 60; scripts/test.sh, which CI runs, gives 20: the nine
#               harnesses in about three and a half minutes). A longer hunt is one command:
#               FUZZ_TIME=3600 scripts/fuzz.sh (every harness) or FUZZ_TIME=3600 scripts/fuzz.sh world_json
# FUZZ_BUILD    build directory (default build/fuzz, relative to the checkout)
# FUZZ_JOBS     parallel build jobs (default 2)
# The seeds in fuzz/corpus/<harness> are only read; new inputs go to <build>/fuzz-work/<harness>/corpus,
# crashing inputs to <build>/fuzz-work/<harness>/artifacts and, with all, the run's output to
# <build>/fuzz-work/<harness>/log. One input running longer than 10 s counts as a failure (a hang).
# Reproduce a failure: build/fuzz/bin/<harness>_fuzz <artifact file>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

harness=${1:-all}
if [[ $# -gt 0 ]]; then
  shift
fi
build=${FUZZ_BUILD:-build/fuzz}
if [[ $harness == all ]]; then
  harnesses=()
  for seeds in fuzz/corpus/*/; do
    harnesses+=("$(basename "$seeds")")
  done
  target=tolvane_fuzzers
else
  if [[ ! -d fuzz/corpus/$harness ]]; then
    echo "fuzz.sh: no seed corpus fuzz/corpus/$harness" >&2
    exit 2
  fi
  harnesses=("$harness")
  target=${harness}_fuzz
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "$target" -j "${FUZZ_JOBS:-2}"

# run NAME [options...]: one harness over its seeds and its own growing corpus.
run() {
  local name=$1
  shift
  local work=$build/fuzz-work/$name
  mkdir -p "$work/corpus" "$work/artifacts"
  local options=(-max_total_time="${FUZZ_TIME:-60}" -timeout=10 -artifact_prefix="$work/artifacts/")
  if [[ -f fuzz/$name.dict ]]; then
    options+=(-dict="fuzz/$name.dict")
  fi
  "$build/bin/${name}_fuzz" "${options[@]}" "$@" "$work/corpus" "fuzz/corpus/$name"
}

if [[ ${#harnesses[@]} -eq 1 ]]; then
  run "${harnesses[0]}" "$@"
  exit
fi
failed=()
for name in "${harnesses[@]}"; do
  log=$build/fuzz-work/$name/log
  mkdir -p "$(dirname "$log")"
  if run "$name" "$@" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log")"
  else
    echo "fuzz $name: FAILED (inputs in $build/fuzz-work/$name/artifacts)"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
