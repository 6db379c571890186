#!/usr/bin/env bash
# Takes the pictures of docs/screens.md: runs scripts/screenshots.sh into a scratch folder, at 96 DPI and
# again at 144 DPI (150 %), crops each picture of the lists below to its windows and stores it with a
# 256-colour palette and no time stamps in docs/screens/ (those at 144 DPI with the suffix -144dpi).
# Usage: scripts/screens-doc.sh [BUILD_FOLDER]   (the build folder as for scripts/screenshots.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
bash scripts/screenshots.sh "$shots/96" "$@"
DPI=144 bash scripts/screenshots.sh "$shots/144" "$@"
pictures=(
  total-runout total-runout-select-features total-runout-select-frame circular-runout angularity angle
  distance report-format report-nominals parallelism-unit-unit parallelism-zone perpendicularity-unit-unit
  perpendicularity-zone position-3d position-xy concentricity-cylinder concentricity-circle
  message-question message-critical-long keypad keyboard
  distance-deu-large report-format-deu-large report-nominals-deu-large
)
scaled=(distance report-format distance-deu-large report-format-deu-large)
mkdir -p docs/screens
# The desktop around the windows is one colour: trimming it leaves the windows.
for name in "${pictures[@]}"; do
  convert "$shots/96/$name.png" -trim +repage -strip -colors 256 "PNG8:docs/screens/$name.png"
done
for name in "${scaled[@]}"; do
  convert "$shots/144/$name.png" -trim +repage -strip -colors 256 "PNG8:docs/screens/$name-144dpi.png"
done
echo "docs/screens: $((${#pictures[@]} + ${#scaled[@]})) pictures"
