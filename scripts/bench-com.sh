#!/usr/bin/env bash
# The server's start under wine: cold starts to the dialog visible with the phases of the server's
# start-up trace against a bare program started directly and by COM (BENCH_START_ROUNDS, default 7, the
# medians printed), an agent of the lingering server, the server's memory over agents in sequence
# (BENCH_AGENTS, default 100); the COM handshake: one InternalSendCommand that the host completes at once
# against two bare cross-process IDispatch calls (target ratio <= 1.2); the CPU of the server and of
# wineserver while a command stays pending (target <= 1 % of a core, both together) and while the server
# lingers after its last release, read from /proc/<pid>/stat, with the lingering server's working set and
# handles.
# Usage: scripts/bench-com.sh [Windows build folder, default build/win32]
# Environment: BENCH_ITERATIONS (default 500), BENCH_PENDING_SECONDS (default 5; 0 skips it),
# BENCH_LINGER_SECONDS (default 30, at most 50; 0 skips it), BENCH_START_ROUNDS, BENCH_AGENTS.
set -euo pipefail
cd "$(dirname "$0")/.."
# The server shows windows: without a display COM cannot start it. Run in a virtual display of our own,
# as the tests do.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:-build/win32}
iterations=${BENCH_ITERATIONS:-500}
pending=${BENCH_PENDING_SECONDS:-5}
linger=${BENCH_LINGER_SECONDS:-30}
rounds=${BENCH_START_ROUNDS:-7}
agents=${BENCH_AGENTS:-100}

cmake --build "$build" --target Tolvane tolvane-com-bench >/dev/null
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(scripts/wine-loader.sh "$build")
scripts/wine-prefix.sh "$WINEPREFIX" "$wine"
bin=$build/bin
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# The Linux process of this prefix whose command line matches $1.
prefix_process() {
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}
# User plus system clock ticks of a process (fields 14 and 15 of stat, counted after the command name).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

timeout 120 "$wine" "$bin/Tolvane.exe" /RegServer
timeout 900 "$wine" "$bin/tolvane-com-bench.exe" "$iterations" "$pending" "$rounds" "$agents" "$linger" \
  >"$output" 2>&1 &
bench=$!
hz=$(getconf CLK_TCK)
figures=""

# The CPU of the server and of wineserver over a window of `seconds` from the benchmark's line `marker`
# on, appended to the figures with the prefix `name`.
measure_cpu() {
  local marker=$1 seconds=$2 name=$3 server wineserver window start end server0 server1 wineserver0 wineserver1
  until grep -q "^$marker" "$output"; do
    if ! kill -0 "$bench" 2>/dev/null; then
      cat "$output"
      echo "bench-com: the benchmark ended before $marker" >&2
      exit 1
    fi
    sleep 0.1
  done
  sleep 0.5 # the server settles into its wait
  server=$(prefix_process 'Tolvane\.exe')
  wineserver=$(prefix_process '^(/usr/lib/wine/)?wineserver')
  [ -n "$server" ] && [ -n "$wineserver" ] || { echo "bench-com: server or wineserver not found" >&2; exit 1; }
  window=$(awk -v p="$seconds" 'BEGIN { print (p > 2 ? p - 1.5 : p / 2) }')
  start=$(date +%s.%N); server0=$(ticks "$server"); wineserver0=$(ticks "$wineserver")
  sleep "$window"
  end=$(date +%s.%N); server1=$(ticks "$server"); wineserver1=$(ticks "$wineserver")
  figures+=$(awk -v n="$name" -v s="$((server1 - server0))" -v w="$((wineserver1 - wineserver0))" -v hz="$hz" \
    -v t0="$start" -v t1="$end" 'BEGIN {
    elapsed = t1 - t0
    printf "%s_window_s %.2f\n%s_server_cpu_percent %.2f\n%s_wineserver_cpu_percent %.2f\n%s_total_cpu_percent %.2f\n",
           n, elapsed, n, 100 * s / hz / elapsed, n, 100 * w / hz / elapsed, n, 100 * (s + w) / hz / elapsed
  }')$'\n'
}

[ "$pending" -gt 0 ] && measure_cpu pending_start "$pending" pending
[ "$linger" -gt 0 ] && measure_cpu linger_start "$linger" linger
status=0
wait "$bench" || status=$?
cat "$output"
printf '%s' "$figures"
timeout 120 "$wine" "$bin/Tolvane.exe" /UnregServer
timeout 120 wineserver -w
exit $status
