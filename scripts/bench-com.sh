#!/usr/bin/env bash
# The server's start under wine (the first agent, and a second one within the linger after the first was
# released), the COM handshake: one InternalSendCommand that the host completes at once against two bare
# cross-process IDispatch calls (target ratio <= 1.2), and the CPU of the server and of wineserver while a
# command stays pending (target <= 1 % of a core, both together), read from /proc/<pid>/stat.
# Usage: scripts/bench-com.sh [Windows build folder, default build/win32]
# Environment: BENCH_ITERATIONS (default 500), BENCH_PENDING_SECONDS (default 5; 0 skips the CPU part).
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
timeout 300 "$wine" "$bin/tolvane-com-bench.exe" "$iterations" "$pending" >"$output" 2>&1 &
bench=$!
if [ "$pending" -le 0 ]; then
  wait "$bench"
  cat "$output"
  timeout 120 "$wine" "$bin/Tolvane.exe" /UnregServer
  timeout 120 wineserver -w
  exit 0
fi
until grep -q pending_start "$output"; do
  if ! kill -0 "$bench" 2>/dev/null; then
    cat "$output"
    echo "bench-com: the benchmark ended before the pending command" >&2
    exit 1
  fi
  sleep 0.1
done
sleep 0.5 # the server settles into its wait
server=$(prefix_process 'Tolvane\.exe')
wineserver=$(prefix_process '^(/usr/lib/wine/)?wineserver')
[ -n "$server" ] && [ -n "$wineserver" ] || { echo "bench-com: server or wineserver not found" >&2; exit 1; }
window=$(awk -v p="$pending" 'BEGIN { print (p > 2 ? p - 1.5 : p / 2) }')
start=$(date +%s.%N); server0=$(ticks "$server"); wineserver0=$(ticks "$wineserver")
sleep "$window"
end=$(date +%s.%N); server1=$(ticks "$server"); wineserver1=$(ticks "$wineserver")
wait "$bench"
cat "$output"
hz=$(getconf CLK_TCK)
awk -v s="$((server1 - server0))" -v w="$((wineserver1 - wineserver0))" -v hz="$hz" -v t0="$start" -v t1="$end" 'BEGIN {
  elapsed = t1 - t0
  printf "pending_window_s %.2f\nserver_cpu_percent %.2f\nwineserver_cpu_percent %.2f\ntotal_cpu_percent %.2f\n",
         elapsed, 100 * s / hz / elapsed, 100 * w / hz / elapsed, 100 * (s + w) / hz / elapsed
}'
timeout 120 "$wine" "$bin/Tolvane.exe" /UnregServer
timeout 120 wineserver -w
