#!/usr/bin/env bash
# Builds everything and runs every test: native tests, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets, both Windows cross builds, and the Windows tests
# under Wine in a private Xvfb display. Any failure stops the run with a non-zero exit code; at
# the end a table gives each stage's wall time.
#
# Two cores do the work of two queues: once the native and the 64-bit Windows builds are there,
# the Wine stages (which mostly wait on the display) run beside the remaining builds (which mostly
# compute), those at idle priority so that the tests' timing stays that of an idle machine.
# Compilations go through ccache, kept in the machine's cache folder, so a second run rebuilds
# from it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

jobs=$(nproc)
started=$SECONDS
logs="$root/build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"
times="$logs/stage-times"
: >"$times"

export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
# Another clone of the tree (CI's) finds the objects of this one: paths below the tree are hashed
# relative to it, and the build folder's own path is not hashed.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

# CI holds the project's own code to no warnings at all.
configure() {
    local dir="$1"
    shift
    cmake -S . -B "build/$dir" -G Ninja -DVENTRIO_WERROR=ON -DCMAKE_C_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}
# build <folder> [target...]: everything, or only the targets named.
build() {
    local dir="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "build/$dir" -j "$jobs" "${targets[@]}"
}
run_ctest() {
    ctest --test-dir "build/$1" --output-on-failure -j "$jobs"
}

# stage NAME COMMAND...: runs one stage, notes its wall time; a failure ends the run. The stages'
# commands chain their steps with && themselves: a function run as part of a || list (as here)
# would go on after a failing step even under set -e.
stage() {
    local name="$1"
    shift
    local begin=$SECONDS
    printf '\n==== %s (at %ds)\n' "$name" $((SECONDS - started))
    local status=0
    "$@" || status=$?
    printf '%s\t%d\t%d\n' "$name" $((SECONDS - begin)) "$status" >>"$times"
    if [ "$status" -ne 0 ]; then
        printf '\n==== %s failed (exit code %d)\n' "$name" "$status"
        return "$status"
    fi
}

print_times() {
    printf '\n%-44s %8s\n' "stage" "seconds"
    awk -F'\t' '{ printf "%-44s %8d%s\n", $1, $2, ($3 == 0 ? "" : "   FAILED") }' "$times"
    printf '%-44s %8d\n' "whole run (the queues overlap)" $((SECONDS - started))
}
trap print_times EXIT

formatting_and_layers() {
    # Every C++ file of the tree as clang-format 14 lays it out, and every #include within the
    # layers.
    git ls-files -co --exclude-standard -- '*.h' '*.cpp' |
        xargs clang-format-14 --dry-run --Werror && tools/check-layers.sh
}

# The native and sanitizer builds are for the tests alone, and the Windows tests are not shipped:
# without full debug information they compile in about two thirds of the time. The sanitizers
# keep line tables for their reports; the shipped Windows programs keep theirs for the symbols.
native() {
    configure native -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" &&
        build native && run_ctest native
}

optimised() {
    # What a user or a packager builds: the core libraries and ventrioctl at -O3 with the default
    # options, so without -Werror: GCC 12 warns there about the standard library's own strings.
    configure release -DCMAKE_BUILD_TYPE=Release -DVENTRIO_WERROR=OFF &&
        build release ventrio_layers ventrioctl
}

sanitizers() {
    # Unoptimised: the sanitizer build is about finding faults, and compiles about three times
    # faster.
    configure asan -DVENTRIO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 &&
        build asan &&
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest asan
}

fuzz() {
    CC=clang-14 CXX=clang++-14 configure fuzz -DVENTRIO_FUZZ=ON && build fuzz && run_ctest fuzz
}

windows_build() {
    local arch="$1" dir="$2"
    shift 2
    configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" \
        -DVENTRIO_HOST_TOOLS="$root/build/native" -DVENTRIO_TEST_DEBUG_INFO=OFF &&
        build "$dir" "$@"
}

windows_tests() {
    tools/run-windows-tests.sh build/win64 && tools/test-measure-idle-cpu.sh
}

# The computing queue, at idle priority. The 32-bit build comes first: the Wine queue waits for it
# once it is done with the 64-bit one, and learns of it through this file, which holds the build's
# exit code.
win32_built="$logs/win32-build-status"
compute_queue() {
    local status=0
    stage "Windows cross build (i686)" windows_build i686 win32 || status=$?
    echo "$status" >"$win32_built"
    [ "$status" -eq 0 ] || return "$status"
    stage "optimised build" optimised || return
    stage "sanitizer build and tests" sanitizers || return
    stage "fuzz targets" fuzz || return
}

wait_for_win32_build() {
    while [ ! -s "$win32_built" ]; do
        sleep 1
    done
    [ "$(cat "$win32_built")" = 0 ]
}

# The 32-bit programs run on 64-bit Windows as most of them will (WoW64): every Windows test, and
# of the end-to-end tests a start, an assignment and an Apply that reaches the mouse.
win32_smoke="MainWindowE2e.ApplySendsTheChangeToTheMouseAndSavesTheProfile"
win32_smoke+=":AssignE2e.MenusAndDialogsAssignWhatApplySendsToTheMouse"

# The Wine queue: its stages share one display number range and run one after the other.
wine_queue() {
    stage "Windows tests under Wine (x64)" windows_tests || return
    stage "end-to-end tests under Wine (x64)" tools/run-e2e-tests.sh build/native build/win64 ||
        return
    stage "ventrio.exe with the virtual mouse (x64)" env VENTRIO_E2E_MOUSE=virtual \
        tools/run-e2e-tests.sh build/native build/win64 --gtest_filter='RealProgramE2e.*' || return
    stage "waiting for the i686 build" wait_for_win32_build || return
    stage "Windows tests under Wine (x86)" tools/run-windows-tests.sh build/win32 || return
    stage "end-to-end tests under Wine (x86, a few)" tools/run-e2e-tests.sh build/native \
        build/win32 --gtest_filter="$win32_smoke" || return
    # The prefix is 64-bit, so the driver is: the x64 virtual-mouse.exe installs it.
    stage "ventrio.exe with the virtual mouse (x86)" env VENTRIO_E2E_MOUSE=virtual \
        VENTRIO_E2E_VIRTUAL_MOUSE="$root/build/win64/bin/virtual-mouse.exe" \
        tools/run-e2e-tests.sh build/native build/win32 --gtest_filter='RealProgramE2e.*'
}

stage "formatting and layers" formatting_and_layers
stage "native build and tests" native
stage "Windows cross build (x86_64)" windows_build x86_64 win64

printf '\n==== the computing queue runs beside the Wine queue; its output follows when it ends\n'
(
    # Idle priority: the builds take only what the Wine stages leave, so that the tests' clicks
    # and screen reads keep the timing of an idle machine.
    chrt --idle -p 0 "$BASHPID" >/dev/null 2>&1 || renice -n 19 -p "$BASHPID" >/dev/null
    compute_queue
) >"$logs/compute.log" 2>&1 &
compute=$!
wine_status=0
wine_queue || wine_status=$?
compute_status=0
wait "$compute" || compute_status=$?
printf '\n==== output of the computing queue\n'
cat "$logs/compute.log"
[ "$wine_status" -eq 0 ] || exit "$wine_status"
[ "$compute_status" -eq 0 ] || exit "$compute_status"

stage "Windows packages and installer under Wine" tools/test-installer.sh

printf '\n==== all tests passed (%ds)\n' $((SECONDS - started))
