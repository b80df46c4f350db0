#!/usr/bin/env bash
# Runs the end-to-end tests: the native test driver starts the Windows program of a build under Wine
# in a private Xvfb display, in a Wine prefix of its own, and drives it with real X11 input.
#   run-e2e-tests.sh NATIVE-BUILD WINDOWS-BUILD [gtest options]
set -euo pipefail
native="${1:?usage: run-e2e-tests.sh NATIVE-BUILD WIN64-BUILD [gtest options]}"
win="${2:?usage: run-e2e-tests.sh NATIVE-BUILD WIN64-BUILD [gtest options]}"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
native="$(cd "$native" && pwd)"
win="$(cd "$win" && pwd)"
source "$here/wine-env.sh"
mkdir -p "$win/e2e"
wine_start "$win/e2e"
export VENTRIO_E2E_BIN="$win/bin"
export VENTRIO_E2E_SCREENSHOTS="$win/screenshots"
export VENTRIO_E2E_VENTRIOCTL="$native/bin/ventrioctl"
export WINE WINESERVER
# VENTRIO_E2E_MOUSE=virtual: ventrio.exe against the virtual mouse, whose driver must match the
# prefix (VENTRIO_E2E_VIRTUAL_MOUSE names a 64-bit virtual-mouse.exe for a 32-bit program).
if [ "${VENTRIO_E2E_MOUSE:-}" = virtual ]; then
    export VENTRIO_E2E_VIRTUAL_MOUSE="${VENTRIO_E2E_VIRTUAL_MOUSE:-$win/bin/virtual-mouse.exe}"
    "$WINE" "$VENTRIO_E2E_VIRTUAL_MOUSE" install
fi
status=0
"$native/bin/ventrio_e2e_tests" --gtest_color=no "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "End-to-end tests failed (exit code $status)" >&2
fi
exit "$status"
