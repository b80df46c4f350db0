#!/usr/bin/env bash
# Builds the two Windows targets when needed and writes what Windows users download into
# build/dist/:
#   ventrio-setup-<version>.exe          the installer (x64 and x86 inside, picked at install time)
#   ventrio-<version>-win64.zip, -win32.zip   the same files for a portable copy
#   symbols/win64, symbols/win32         the debug information of the shipped programs
# The programs are shipped stripped; each keeps a link to its symbols file for crash reports.
#
#   tools/package.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ $# -ne 0 ]; then
    echo "usage: tools/package.sh" >&2
    exit 2
fi

bash tools/install-deps.sh

jobs=$(nproc)
# The cross builds run the native build's data set tool; nothing else of the native build is needed.
cmake -S . -B build/native -G Ninja >/dev/null
cmake --build build/native -j "$jobs" --target make-dataset >/dev/null

declare -A triplet=([win64]=x86_64-w64-mingw32 [win32]=i686-w64-mingw32)
for dir in win64 win32; do
    if [ ! -f "build/$dir/build.ninja" ]; then
        cmake -S . -B "build/$dir" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-${triplet[$dir]}.cmake" \
            -DVENTRIO_HOST_TOOLS="$root/build/native" >/dev/null
    fi
    cmake --build "build/$dir" -j "$jobs" --target ventrio ventrioctl >/dev/null
done

version=$(cat build/win64/version.txt)
if [ "$version" != "$(cat build/win32/version.txt)" ]; then
    echo "package: build/win64 and build/win32 were configured with different versions" >&2
    exit 1
fi
# The version resource of the installer wants four numbers.
vi_version="$version"
while [ "$(tr -cd . <<<"$vi_version" | wc -c)" -lt 3 ]; do vi_version="$vi_version.0"; done

dist="$root/build/dist"
stage="$root/build/package/stage"
rm -rf "$dist" "$stage"
mkdir -p "$dist"

for dir in win64 win32; do
    folder="$stage/$dir/Ventrio"
    symbols="$dist/symbols/$dir"
    mkdir -p "$folder" "$symbols"
    for program in ventrio.exe ventrioctl.exe; do
        "${triplet[$dir]}-objcopy" --only-keep-debug "build/$dir/bin/$program" "$symbols/$program.debug"
        (cd "$symbols" && "${triplet[$dir]}-objcopy" --strip-all --add-gnu-debuglink="$program.debug" \
            "$root/build/$dir/bin/$program" "$folder/$program")
    done
    # A fresh factory data set: the tests run the programs in build/*/bin and change its files.
    build/native/host/make-dataset "$folder"
    # Exactly the images the build renders (its skin manifest lists them as GROUP|NAME); the skin
    # is the same for both builds.
    mkdir -p "$folder/Skins"
    cut -d'|' -f2 build/win64/skin-manifest.txt | tar -C build/win64/bin/Skins -cf - -T - |
        tar -C "$folder/Skins" -xf -
    (cd "$stage/$dir" && zip -q -X -r "$dist/ventrio-$version-$dir.zip" Ventrio)
done

nsis_defines=(-DVERSION="$version" -DVI_VERSION="$vi_version" -DSTAGE="$stage"
    -DICON="$root/build/win64/resources/ventrio.ico"
    -DSIZE_KB_WIN64="$(du -sk --apparent-size "$stage/win64/Ventrio" | cut -f1)"
    -DSIZE_KB_WIN32="$(du -sk --apparent-size "$stage/win32/Ventrio" | cut -f1)")
makensis -V2 "${nsis_defines[@]}" -DOUTFILE="$dist/ventrio-setup-$version.exe" installer/ventrio.nsi

echo "package: version $version in $dist"
for file in "$dist"/ventrio-*; do
    printf '  %5d KB  %s\n' $(($(stat -c %s "$file") / 1024)) "${file##*/}"
done
