#!/usr/bin/env bash
# Brings a fresh Debian machine to what the build and the tests need.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev
  clang-14 libclang-rt-14-dev clang-format-14
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 wine32:i386 xvfb x11-apps xauth xdotool imagemagick librsvg2-bin
  fonts-liberation fonts-wqy-microhei
  file ccache
  nsis zip unzip binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The 32-bit Wine runs the 32-bit program and the setup's 32-bit stub in the same prefix as the
# 64-bit one; its packages come from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
# A mirror in the middle of a sync can fail one index file; try again before giving up.
for attempt in 1 2 3; do
  if $SUDO apt-get update -qq; then break; fi
  sleep 5
done
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
