#!/usr/bin/env bash
# Runs one Windows program under wine with the build tree's own prefix and wine loader.
# The prefix is created by scripts/wine-prefix.sh before the tests run.
#
# The program's output goes through files, never straight to the caller's pipes: wine's helper
# processes (services, winedevice, plugplay, rpcss) started by a program inherit its standard output
# and error and live as long as the wine session, so a caller that reads until the pipe closes (CTest,
# execute_process) would wait for the whole session, not for the program.
#
# Watchdog: a program still running after TOLVANE_WINE_LIMIT seconds (default 280, below CTest's
# usual 300) is stopped after the wine processes and their command lines are printed, so that a stall
# explains itself.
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
limit=${TOLVANE_WINE_LIMIT:-280}

output=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$output"' EXIT
# A test that needs a disk refusing its writes names a file-size limit (tests/common/FileSizeLimit.h):
# past it the program's writes fail instead of raising SIGXFSZ. The wineserver, which writes the
# prefix's registry, is started before, so that the limit is not its own.
file_limit=${TOLVANE_WINE_FILE_SIZE_KIB:-}
if [ -n "$file_limit" ]; then
  wineserver -p5 </dev/null >/dev/null 2>&1 || true
fi
(
  if [ -n "$file_limit" ]; then
    trap '' XFSZ
    ulimit -f "$file_limit"
  fi
  exec "$loader" "$@"
) <&0 >"$output/out" 2>"$output/err" &
program=$!

# The watchdog sleeps in a child of its own, so that ending it ends the sleep too.
(
  sleep "$limit" &
  trap 'kill $! 2>/dev/null; exit 0' TERM
  wait $! || exit 0
  {
    echo "wine-run.sh: $* still running after $limit s; the wine processes of this machine:"
    ps -eo pid,ppid,etimes,args | awk 'NR == 1 || /wine|\.exe/' | grep -v awk
  } >&2
  kill "$program" 2>/dev/null || true
) &
watchdog=$!

status=0
wait "$program" || status=$?
kill "$watchdog" 2>/dev/null || true
wait "$watchdog" 2>/dev/null || true
cat "$output/out"
cat "$output/err" >&2
# A crash fails whatever status wine's debugger leaves the program with (status 0 has been seen here).
if [ $status -eq 0 ] && grep -q '^wine: Unhandled' "$output/err"; then
  echo "wine-run.sh: $* crashed (its trace above)" >&2
  status=70
fi
exit $status
