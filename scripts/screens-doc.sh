#!/usr/bin/env bash
# Takes the pictures of docs/screens.md: runs scripts/screenshots.sh into a scratch folder, crops each
# picture of the list below to its windows and stores it with a 256-colour palette and no time stamps
# in docs/screens/.
# Usage: scripts/screens-doc.sh [BUILD_FOLDER]   (the build folder as for scripts/screenshots.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
bash scripts/screenshots.sh "$shots" "$@"
pictures=(
  total-runout total-runout-select-features total-runout-select-frame circular-runout angularity angle
  distance report-format report-nominals parallelism-unit-unit parallelism-zone perpendicularity-unit-unit
  perpendicularity-zone position-3d position-xy concentricity-cylinder concentricity-circle
  message-question message-critical-long keypad keyboard
  distance-deu-large report-format-deu-large report-nominals-deu-large
)
mkdir -p docs/screens
for name in "${pictures[@]}"; do
  # The desktop around the windows is one colour: trimming it leaves the windows.
  convert "$shots/$name.png" -trim +repage -strip -colors 256 "PNG8:docs/screens/$name.png"
done
echo "docs/screens: ${#pictures[@]} pictures"
