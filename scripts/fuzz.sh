#!/usr/bin/env bash
# Builds the libFuzzer harnesses with the fuzz preset (clang) and runs them for a bounded time.
#
#   scripts/fuzz.sh [harness|all] [libFuzzer options...]
#
# harness: a folder of fuzz/corpus (the executable is <harness>_fuzz); all (the default): every
#               harness, as many at once as the machine has cores, each for FUZZ_TIME seconds but one:
#               the harness of the day (they take turns by the day of the year) runs FUZZ_LONG_TIME
#               seconds, so that over a few days every harness gets a longer hunt
# FUZZ_TIME     seconds per harness (default 60; scripts/test.sh, which CI runs, gives 30)
# FUZZ_LONG_TIME seconds for the harness of the day (default five times FUZZ_TIME)
#               A longer hunt is one command:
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
# The harness of the day: the day of the year picks it, so that every harness gets a longer run in turn.
long=$((10#$(date +%j) % ${#harnesses[@]}))
time=${FUZZ_TIME:-60}
long_time=${FUZZ_LONG_TIME:-$((time * 5))}
running=0
for i in "${!harnesses[@]}"; do
  name=${harnesses[$i]}
  log=$build/fuzz-work/$name/log
  mkdir -p "$(dirname "$log")"
  rm -f "$build/fuzz-work/$name/failed"
  seconds=$time
  [[ $i -ne $long ]] || seconds=$long_time
  (
    if FUZZ_TIME=$seconds run "$name" "$@" >"$log" 2>&1; then
      echo "fuzz $name ($seconds s): $(grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log")"
    else
      echo "fuzz $name: FAILED (inputs in $build/fuzz-work/$name/artifacts)"
      tail -n 40 "$log"
      touch "$build/fuzz-work/$name/failed"
    fi
  ) &
  running=$((running + 1))
  if [[ $running -ge $(nproc) ]]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=()
for name in "${harnesses[@]}"; do
  if [[ -f $build/fuzz-work/$name/failed ]]; then
    failed+=("$name")
    rm -f "$build/fuzz-work/$name/failed"
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
