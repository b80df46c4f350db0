#!/usr/bin/env bash
# Measures the CPU time ventrio-sim.exe (and the Wine server working for it) uses over ten idle
# seconds after start-up, with the simulated mouse attached. Needs a built win64 folder. Only the
# program this script starts and the Wine server of its own prefix are measured, whatever else
# runs on the machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-10}
source "$root/tools/wine-env.sh"
mkdir -p "$root/build/win64/measure"
wine_start "$root/build/win64/measure"
cd "$root/build/win64/bin"
# Started directly rather than through wine_run, so that $! is the program's process: the Wine
# loader becomes the program and keeps its process id.
# Wine's own messages go to a log, shown if the program does not come up.
wine_log="$root/build/win64/measure/wine.log"
"$WINE" ./ventrio-sim.exe --splash-ms 100 >"$wine_log" 2>&1 &
pid=$!
# Start-up (the splash cut short) is over well within this.
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    echo "measure-idle-cpu: ventrio-sim.exe ended during start-up (exit code $status); Wine said:" >&2
    tail -n 40 "$wine_log" >&2
    exit 1
fi
# The Wine server of this prefix works in a folder named after the prefix's device and inode
# numbers; other prefixes have servers of their own.
read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
server_dir=$(printf 'server-%x-%x' "$device" "$inode")
server=""
# Debian names the server by its kind (wineserver32, wineserver64) behind a wrapper script.
for candidate in $(pgrep -x 'wineserver|wineserver32|wineserver64' || true); do
    cwd=$(readlink "/proc/$candidate/cwd" 2>/dev/null || true)
    if [ "${cwd##*/}" = "$server_dir" ]; then
        server=$candidate
    fi
done
if [ -z "$server" ]; then
    echo "measure-idle-cpu: no Wine server works for $WINEPREFIX (looked for $server_dir)" >&2
    for candidate in $(pgrep -f wineserver || true); do
        echo "  process $candidate: $(tr '\0' ' ' <"/proc/$candidate/cmdline" 2>/dev/null)" \
            "in $(readlink "/proc/$candidate/cwd" 2>/dev/null)" >&2
    done
    kill "$pid" 2>/dev/null || true
    exit 1
fi
echo "measuring ventrio-sim.exe (process $pid) and its Wine server (process $server)" >&2
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks "$pid")
server_before=$(ticks "$server")
sleep "$seconds"
after=$(ticks "$pid")
server_after=$(ticks "$server")
kill "$pid" 2>/dev/null || true
awk -v p=$((after - before)) -v s=$((server_after - server_before)) -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "idle %d s: program %.2f%% of one core (%d ticks), wineserver %.2f%% (%d ticks)\n",
             t, 100 * p / hz / t, p, 100 * s / hz / t, s }'
