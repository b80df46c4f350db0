#!/usr/bin/env bash
# Test of tools/measure-idle-cpu.sh: it measures the ventrio-sim.exe it started, not another
# process whose command line names the program and that was running before it (a second copy, or
# anything else that matches a search by name), and the program it measured stays within its idle
# bound. Needs a built win64 folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# The decoy: started first, so a search by name would find it first, and idle, so its ticks would
# look like a well-behaved program's.
bash -c 'exec -a ventrio-sim.exe sleep 120' &
decoy=$!
trap 'kill "$decoy" 2>/dev/null || true' EXIT

# Ten seconds: the clock counts in ticks of 10 ms, too coarse for a bound over one second.
status=0
output=$(tools/measure-idle-cpu.sh 10 2>&1) || status=$?
echo "$output"
if [ "$status" -ne 0 ]; then
    echo "measure-idle-cpu test: the measurement failed (exit code $status)" >&2
    exit 1
fi
measured=$(sed -n 's/^measuring ventrio-sim.exe (process \([0-9]*\)).*/\1/p' <<<"$output")
result=0
if [ -z "$measured" ]; then
    echo "measure-idle-cpu test: the script named no process" >&2
    result=1
elif [ "$measured" = "$decoy" ]; then
    echo "measure-idle-cpu test: it measured the decoy (process $decoy), not the program it started" >&2
    result=1
fi
if ! grep -q '^idle 10 s: program .* wineserver ' <<<"$output"; then
    echo "measure-idle-cpu test: no measurement printed" >&2
    result=1
fi
# A program that sits in the tray all day may use at most 50 ms of CPU in ten idle seconds.
ticks=$(sed -n 's/^idle 10 s: program .*(\([0-9]*\) ticks), wineserver.*/\1/p' <<<"$output")
hz=$(getconf CLK_TCK)
if [ -z "$ticks" ] || [ $((ticks * 1000 / hz)) -gt 50 ]; then
    echo "measure-idle-cpu test: the idle program used ${ticks:-?} ticks (more than 50 ms) in 10 s" >&2
    result=1
fi
if ! kill -0 "$decoy" 2>/dev/null; then
    echo "measure-idle-cpu test: the script ended a process it did not start" >&2
    result=1
fi
[ "$result" -eq 0 ] && echo "measure-idle-cpu test: passed"
exit "$result"
