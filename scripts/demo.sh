#!/usr/bin/env bash
# The main job: installs what the native build needs (no wine, no virtual display), builds
# tolvane-sim and runs its built-in demo (a total runout in the default world). The transcript goes to
# standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh native
cmake --preset native >/dev/null
cmake --build build/native --target tolvane-sim
exec build/native/bin/tolvane-sim run "$@"
