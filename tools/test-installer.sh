#!/usr/bin/env bash
# Tests of what Windows users download (tools/package.sh): the packages' contents and the
# shipped programs, then the shipped installer (a 32-bit program) under Wine in a private Xvfb
# display. On a fresh 64-bit prefix: silent install of the x64 build, upgrade over a changed
# profile, a running copy that holds its files, silent uninstall. On a fresh 32-bit prefix: the
# x86 build installs and runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
started=$SECONDS

tools/package.sh

version=$(cat build/win64/version.txt)
dist="$root/build/dist"
stage="$root/build/package/stage"
setup="$dist/ventrio-setup-$version.exe"
work="$root/build/installer-test"
rm -rf "$work"
mkdir -p "$work"

passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}
same_text() {
    [ "$1" = "$2" ] && return 0
    printf '  expected: %s\n  actual:   %s\n' "$2" "$1" >&2
    return 1
}

# ---- The packages, without Wine

data_files=(config.bin config0.bin config1.bin config2.bin config3.bin config4.bin config5.bin
    record.ini str.ini str0.ini str1.ini str2.ini str3.ini str4.ini str5.ini)
# What a copy of Ventrio holds, one path a line: the two programs, the data set and the images
# the build renders (its skin manifest lists them as GROUP|NAME); never the simulated mouse's
# program or the tests.
expected_files() {
    {
        printf '%s\n' ventrio.exe ventrioctl.exe "${data_files[@]}"
        cut -d'|' -f2 build/win64/skin-manifest.txt | sed 's|^|Skins/|'
    } | sort
}

check "the installer is under 3 MB" test "$(stat -c %s "$dist/ventrio-setup-$version.exe")" -lt 3000000
check "the shipped installer runs on 32-bit Windows" \
    bash -c "file '$dist/ventrio-setup-$version.exe' | grep -q 'PE32 executable.*Intel 80386'"

# Windows' own DLLs, present on every Windows from 7 on. A program that imports anything else
# (libstdc++-6.dll, libwinpthread-1.dll...) does not start on a machine without that DLL.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll gdiplus.dll hid.dll imm32.dll
kernel32.dll msimg32.dll msvcrt.dll ole32.dll oleaut32.dll setupapi.dll shell32.dll shlwapi.dll
user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll "
imports_only_system_dlls() {
    local dll ok=0
    for dll in $("$1-objdump" -p "$2" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
        case "$system_dlls" in
        *[[:space:]]"${dll}"[[:space:]]*) ;;
        *)
            echo "  $2 imports $dll" >&2
            ok=1
            ;;
        esac
    done
    return $ok
}
stripped_with_symbols() {
    local objdump="$1-objdump" program="$2" symbols="$3"
    ! "$objdump" -h "$program" | grep -q '\.debug_' &&
        "$objdump" -h "$program" | grep -q '\.gnu_debuglink' &&
        "$objdump" -h "$symbols" | grep -q '\.debug_info'
}

# The factory data set, written by the build's own tool.
factory="$work/factory"
build/native/host/make-dataset "$factory"
same_data_set() {
    local file
    for file in "${data_files[@]}"; do
        cmp -s "$factory/$file" "$1/$file" || return 1
    done
}

declare -A triplet=([win64]=x86_64-w64-mingw32 [win32]=i686-w64-mingw32)
declare -A format=([win64]=pei-x86-64 [win32]=pei-i386)
for arch in win64 win32; do
    zip="$dist/ventrio-$version-$arch.zip"
    unpacked="$work/zip-$arch"
    unzip -q "$zip" -d "$unpacked"
    check "$arch zip holds the programs, the data set and the skin" \
        same_text "$(cd "$unpacked/Ventrio" && find . -type f | sed 's|^\./||' | sort)" "$(expected_files)"
    check "$arch zip's data set is the factory data set" same_data_set "$unpacked/Ventrio"
    check "$arch ventrio.exe's version resource has the CMake version" same_text \
        "$(strings -el "$unpacked/Ventrio/ventrio.exe" | grep -A1 -x ProductVersion | tail -n 1)" "$version"
    for program in ventrio.exe ventrioctl.exe; do
        file="$unpacked/Ventrio/$program"
        check "$arch $program is built for $arch" \
            bash -c "${triplet[$arch]}-objdump -f '$file' | grep -q 'file format ${format[$arch]}'"
        check "$arch $program imports only Windows' own DLLs" imports_only_system_dlls "${triplet[$arch]}" "$file"
        check "$arch $program is stripped, its symbols in dist/symbols" \
            stripped_with_symbols "${triplet[$arch]}" "$file" "$dist/symbols/$arch/$program.debug"
    done
done

# ---- The installer under Wine

source tools/wine-env.sh
wine_start "$work"
# Wine's output ends its lines with a carriage return.
wine_out() {
    wine_run "$@" 2>/dev/null | tr -d '\r'
}
unix_path_of() {
    wine_out winepath -u "$(wine_out cmd /c echo "%$1%")"
}
reg_value() {
    wine_out reg query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ventrio'

app="$(unix_path_of LOCALAPPDATA)/Programs/Ventrio"
shortcut="$(unix_path_of APPDATA)/Microsoft/Windows/Start Menu/Programs/Ventrio.lnk"
app_windows=$(wine_out winepath -w "$app")
installed_files() {
    (cd "$app" && find . -type f | sed 's|^\./||' | sort)
}

status=0
wine_run "$setup" /S || status=$?
check "silent install succeeds" same_text "$status" 0
check "silent install puts the x64 build, the data set and the skin in LOCALAPPDATA\\Programs\\Ventrio" \
    same_text "$(installed_files)" "$( (expected_files && echo uninstall.exe) | sort)"
check "the installed files are the x64 package's" diff -rq -x uninstall.exe "$stage/win64/Ventrio" "$app"
check "the Start menu shortcut exists" test -f "$shortcut"
check "Ventrio starts at logon" same_text "$(reg_value "$run_key" Ventrio)" "\"$app_windows\\ventrio.exe\""
check "the uninstall entry names Ventrio" same_text "$(reg_value "$uninstall_key" DisplayName)" Ventrio
check "the uninstall entry has the CMake version" \
    same_text "$(reg_value "$uninstall_key" DisplayVersion)" "$version"
check "the uninstall entry has the icon" \
    same_text "$(reg_value "$uninstall_key" DisplayIcon)" "$app_windows\\ventrio.exe,0"
check "the uninstall entry has the uninstall command" \
    same_text "$(reg_value "$uninstall_key" UninstallString)" "\"$app_windows\\uninstall.exe\""
quiet_uninstall=$(reg_value "$uninstall_key" QuietUninstallString)
check "the uninstall entry has the silent uninstall command" \
    same_text "$quiet_uninstall" "\"$app_windows\\uninstall.exe\" /S"
size_kb=$(reg_value "$uninstall_key" EstimatedSize)
installed_kb=$(du -sk --apparent-size "$app" | cut -f1)
echo "  installed: $installed_kb KB; the uninstall entry says $((size_kb)) KB"
check "the uninstall entry has the size" \
    test $((size_kb * 10)) -ge $((installed_kb * 9)) -a $((size_kb * 10)) -le $((installed_kb * 11))
check "the installed ventrioctl has the CMake version" \
    same_text "$(wine_out "$app/ventrioctl.exe" --version)" "ventrioctl $version"
check "the installed ventrioctl reads the installed data set" \
    bash -c "'$WINE' '$app/ventrioctl.exe' show 2>/dev/null | grep -q '1600 DPI'"

# An upgrade replaces the program, the skin and config.bin, and keeps the user's files.
printf 'changed' | dd of="$app/config0.bin" bs=1 seek=100 conv=notrunc status=none
printf '[Macro]\r\n' >"$app/record.ini"
printf 'damaged' >"$app/config.bin"
rm "$app/config3.bin"
touch "$app/Skins/old-skin.png"
user_files_before=$(cd "$app" && md5sum config0.bin record.ini)
status=0
wine_run "$setup" /S || status=$?
check "installing again succeeds" same_text "$status" 0
check "installing again keeps the user's profile and macros" \
    same_text "$(cd "$app" && md5sum config0.bin record.ini)" "$user_files_before"
check "installing again puts back a missing profile" cmp -s "$stage/win64/Ventrio/config3.bin" "$app/config3.bin"
check "installing again replaces config.bin" cmp -s "$stage/win64/Ventrio/config.bin" "$app/config.bin"
check "installing again replaces the skin" diff -rq "$stage/win64/Ventrio/Skins" "$app/Skins"
check "installing again keeps the logon entry" test -n "$(reg_value "$run_key" Ventrio)"

# The installed program starts from its folder; without a mouse it runs hidden. While it runs,
# the installer and the uninstaller leave its files alone and end with exit code 3.
(cd "$app" && exec "$WINE" ./ventrio.exe >/dev/null 2>&1) &
program=$!
title='Korvex2016版'
status=0
wine_run build/win64/bin/screenshot.exe --window "$title" --wait 30 "$(windows_path "$work/window.png")" \
    >/dev/null 2>&1 || status=$?
check "the installed ventrio.exe starts (its main window exists)" test "$status" -ne 2
# It shows its window for a moment, then hides it at its first non-client paints.
screen_is_black() {
    for _ in $(seq 10); do
        wine_run build/win64/bin/screenshot.exe --screen "$(windows_path "$work/screen.png")" >/dev/null 2>&1
        [ "$(convert "$work/screen.png" -format '%[fx:maxima]' info:)" = 0 ] && return 0
        sleep 0.5
    done
    return 1
}
check "without a mouse it shows nothing on the screen" screen_is_black
check "it is still running" kill -0 "$program"
before=$SECONDS
status=0
wine_run "$setup" /S || status=$?
check "a silent install fails with exit code 3 while Ventrio runs" same_text "$status" 3
check "... after waiting for it" test $((SECONDS - before)) -ge 5
status=0
wine_run "$app/uninstall.exe" /S "_?=$app_windows" || status=$?
check "a silent uninstall fails with exit code 3 while Ventrio runs" same_text "$status" 3
check "... and leaves the installation as it was" \
    same_text "$(installed_files)" "$( (expected_files && echo uninstall.exe) | sort)"
wine_run taskkill /f /im ventrio.exe >/dev/null 2>&1 || true
wait "$program" || true

# The silent uninstall (the uninstall entry's command) removes the program and both entries and
# keeps the user's files. The uninstaller runs from a copy of itself and returns at once: wait for
# the Wine server to end with it.
wine_run "$app/uninstall.exe" /S
"$WINESERVER" -w
check "silent uninstall keeps only the user's profiles, labels and macros" \
    same_text "$(installed_files)" "$(printf '%s\n' "${data_files[@]}" | grep -v '^config\.bin$' | sort)"
check "... unchanged" same_text "$(cd "$app" && md5sum config0.bin record.ini)" "$user_files_before"
check "silent uninstall removes the logon entry" same_text "$(reg_value "$run_key" Ventrio)" ""
check "silent uninstall removes the uninstall entry" \
    bash -c "! '$WINE' reg query '$uninstall_key' >/dev/null 2>&1"
check "silent uninstall removes the Start menu shortcut" test ! -e "$shortcut"

# ---- 32-bit Windows: the same setup installs the x86 build, which runs there.

wine_stop
wine_start "$work/x86" win32
app="$(unix_path_of LOCALAPPDATA)/Programs/Ventrio"
status=0
wine_run "$setup" /S || status=$?
check "on 32-bit Windows, silent install succeeds" same_text "$status" 0
check "... and installs the x86 package" diff -rq -x uninstall.exe "$stage/win32/Ventrio" "$app"
check "... whose ventrioctl runs there and reads the installed data set" \
    bash -c "'$WINE' '$app/ventrioctl.exe' show 2>/dev/null | grep -q '1600 DPI'"
check "... with its uninstall entry" same_text "$(reg_value "$uninstall_key" DisplayName)" Ventrio
wine_run "$app/uninstall.exe" /S
"$WINESERVER" -w
check "... and its silent uninstall removes the program" test ! -e "$app/ventrio.exe"

echo "installer tests: $((SECONDS - started)) s"
echo "installer: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
