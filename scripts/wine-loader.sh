#!/usr/bin/env bash
# Prints the wine loader that runs the programs of a build folder: the one its CMake cache names
# (TOLVANE_WINE_LOADER: wine for i686, /usr/lib/wine/wine64 for x86_64), else wine.
loader=$(sed -n 's/^TOLVANE_WINE_LOADER:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null)
echo "${loader:-wine}"
