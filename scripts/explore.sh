#!/usr/bin/env bash
# Builds tolvane-explore and plays random operator sessions against the simulated host for a bounded
# time, checking after every settled line that what the operator sees is what the host gets
# (docs/reliability.md, "Random operator sessions").
#
#   scripts/explore.sh [SECONDS [SEED]]
#
# SECONDS          how long to explore (default 120)
# SEED             the seed of the sessions (default: the current time, printed in the summary); the
#                  same seed plays the same sessions
# EXPLORE_PRESET   the build to run in: native (default) or native-asan, whose sanitizers' reports are
#                  findings too
# EXPLORE_JOBS     parallel build jobs (default 2)
# Exit 0 with a summary line (sessions, actions, actions per second) when nothing was found; exit 1
# with the finding, its shrunk script and world printed and written to <build>/explore-finding, ready
# for `tolvane-sim run --world ... --script ...` and for a test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

preset=${EXPLORE_PRESET:-native}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"${EXPLORE_JOBS:-2}" --target tolvane-explore >/dev/null
cd "build/$preset"
exec bin/tolvane-explore "${1:-120}" ${2:+"$2"} --out explore-finding
