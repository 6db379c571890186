#!/usr/bin/env bash
# Runs one Windows program under wine with the build tree's own prefix and wine loader.
# The prefix is created by scripts/wine-prefix.sh before the tests run.
set -euo pipefail
build_dir=${TOLVANE_WINE_BUILD:-$(pwd)}
while [ ! -f "$build_dir/CMakeCache.txt" ] && [ "$build_dir" != / ]; do build_dir=$(dirname "$build_dir"); done
loader=$("$(dirname "$0")/../scripts/wine-loader.sh" "$build_dir")
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$(dirname "$0")/../scripts/wine-prefix.sh" "$WINEPREFIX" "$loader"
fi
exec timeout 600 "$loader" "$@"
