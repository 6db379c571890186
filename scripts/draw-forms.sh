#!/bin/sh
# Draws every operator input and display form (message boxes, keypad, keyboard) through the headless
# window system into SVG files in the folder given, for a person to review.
# Usage: scripts/draw-forms.sh OUTPUT_FOLDER [BUILD_FOLDER]   (build folder default: build/native)
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 OUTPUT_FOLDER [BUILD_FOLDER]" >&2
    exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${2:-build/native}
cd "$(dirname "$0")/.."
[ -d "$build" ] || cmake --preset native -B "$build"
cmake --build "$build" --target tolvane-ui-gallery tolvane_resources tolvane_ui_images
"$build/bin/tolvane-ui-gallery" "$out" "$(cd "$build" && pwd)/bin"
