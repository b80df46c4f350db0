#!/usr/bin/env bash
# Builds everything and runs every test: native tests, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets, both Windows cross builds, and the Windows tests
# under Wine in a private Xvfb display. Any failure stops the run with a non-zero exit code.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

jobs=$(nproc)
started=$SECONDS
step() {
    printf '\n==== %s (%ds)\n' "$1" $((SECONDS - started))
}
# CI holds the project's own code to no warnings at all.
configure() {
    local dir="$1"
    shift
    cmake -S . -B "build/$dir" -G Ninja -DVENTRIO_WERROR=ON "$@" >/dev/null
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

step "formatting and layers"
# Every C++ file of the tree as clang-format 14 lays it out, and every #include within the layers.
git ls-files -co --exclude-standard -- '*.h' '*.cpp' | xargs clang-format-14 --dry-run --Werror
tools/check-layers.sh

step "native build and tests"
configure native
build native
run_ctest native

step "optimised build"
# What a user or a packager builds: the core libraries and ventrioctl at -O3 with the default
# options, so without -Werror: GCC 12 warns there about the standard library's own strings.
configure release -DCMAKE_BUILD_TYPE=Release -DVENTRIO_WERROR=OFF
build release ventrio_layers ventrioctl

step "sanitizer build and tests"
# Unoptimised: the sanitizer build is about finding faults, and compiles about three times faster.
configure asan -DVENTRIO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
build asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest asan

step "fuzz targets"
CC=clang-14 CXX=clang++-14 configure fuzz -DVENTRIO_FUZZ=ON
build fuzz
run_ctest fuzz

for arch in x86_64 i686; do
    step "Windows cross build ($arch)"
    dir=win64
    [ "$arch" = i686 ] && dir=win32
    configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" \
        -DVENTRIO_HOST_TOOLS="$root/build/native"
    build "$dir"
done

step "Windows tests under Wine"
tools/run-windows-tests.sh build/win64
tools/test-measure-idle-cpu.sh

step "end-to-end tests under Wine"
tools/run-e2e-tests.sh build/native build/win64

step "Windows packages and installer under Wine"
tools/test-installer.sh

step "all tests passed"
