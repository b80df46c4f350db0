# Sourced by the scripts that run Windows programs: a private Xvfb display and a Wine prefix
# inside the build folder, both torn down on exit (also on failure).
#   wine_start <folder> [win64|win32]   starts Xvfb (unless WINE_USE_DISPLAY is set) and prepares
#                               the prefix <folder>/wineprefix: a 64-bit Windows that also runs
#                               32-bit programs (the default), or a 32-bit Windows
#   wine_run <exe> [args...]    runs a program of either kind and returns its exit code
#   wine_stop                   stops the Wine server and Xvfb (installed as an EXIT trap)

WINE=${WINE:-/usr/lib/wine/wine64}
WINE32=${WINE32:-/usr/lib/wine/wine}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

_xvfb_pid=""

wine_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    if [ -n "$_xvfb_pid" ]; then
        kill "$_xvfb_pid" >/dev/null 2>&1 || true
        wait "$_xvfb_pid" 2>/dev/null || true
        _xvfb_pid=""
    fi
}

wine_start() {
    local build="$1"
    mkdir -p "$build"
    export WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEARCH="${2:-win64}"
    # A 64-bit prefix starts either kind of program from the 64-bit loader; a 32-bit prefix only
    # knows the 32-bit one.
    if [ "$WINEARCH" = win32 ]; then
        WINE="$WINE32"
    fi
    # Wine takes the Windows code page from the Unix locale: the tests expect Windows-1252, the
    # code page of a Western Windows, whatever the caller's locale.
    export LC_ALL=C.UTF-8
    # No Mono or Gecko installers: the program needs neither.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    trap wine_stop EXIT
    if [ -z "${WINE_USE_DISPLAY:-}" ]; then
        local display
        for display in $(seq 90 140); do
            [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
            Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
            _xvfb_pid=$!
            local tries
            for tries in $(seq 50); do
                [ -e "/tmp/.X11-unix/X$display" ] && break
                sleep 0.1
            done
            if kill -0 "$_xvfb_pid" 2>/dev/null; then
                export DISPLAY=":$display"
                break
            fi
            _xvfb_pid=""
        done
        if [ -z "$_xvfb_pid" ]; then
            echo "wine-env: could not start Xvfb" >&2
            return 1
        fi
    fi
    _wine_prefix
    _wine_settings
}

# A prefix that `wineboot` makes takes a quarter of a minute, and every test script wants a fresh
# one: each Wine installation's is made once, kept in the machine's cache folder, and copied. A
# prefix made by another Wine installation (an older build folder, or before the packages
# changed) no longer starts programs, so it is made anew.
_wine_prefix() {
    local installation
    # The 32-bit loader belongs to the installation: a prefix made without it cannot start 32-bit
    # programs, and one made with it fails every program once it is gone.
    installation=$(printf '%s %s %s %s' "$("$WINE" --version 2>/dev/null)" "$WINEARCH" \
        "$(stat -c %Y "$WINE" 2>/dev/null)" "$(stat -c %Y "$WINE32" 2>/dev/null)" |
        md5sum | cut -c1-16)
    local stamp="$WINEPREFIX/.ventrio-wine"
    if [ -e "$WINEPREFIX" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$installation" ]; then
        rm -rf "$WINEPREFIX"
    fi
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/ventrio/wine-prefixes"
    local template="$cache/$installation"
    mkdir -p "$cache"
    (
        # Two scripts that start at once make the template once.
        flock 9
        if [ ! -f "$template/system.reg" ]; then
            rm -rf "$template.new"
            WINEPREFIX="$template.new" "$WINE" wineboot --init >/dev/null 2>&1 || true
            WINEPREFIX="$template.new" "$WINESERVER" -w
            mv "$template.new" "$template"
        fi
    ) 9>"$cache/lock"
    mkdir -p "$(dirname "$WINEPREFIX")"
    cp -a "$template" "$WINEPREFIX"
    printf '%s\n' "$installation" >"$stamp"
}

# Wine sees the Linux file system as drive Z:.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# Windows' fonts are not installed under Wine: the program's faces are mapped to the free ones
# installed with it. Without a window manager (Xvfb) Wine places the windows itself instead of
# waiting for a manager that never answers (it would wait 2 s at every hide).
_wine_settings() {
    local managed=Y
    [ -z "${WINE_USE_DISPLAY:-}" ] && managed=N
    local settings="$WINEPREFIX/ventrio-settings.reg"
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"Arial"="Liberation Sans"\r\n"黑体"="WenQuanYi Micro Hei"\r\n"宋体"="WenQuanYi Micro Hei"\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="%s"\r\n' "$managed"
    } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$settings"
    "$WINE" regedit /S "$(windows_path "$settings")" >/dev/null 2>&1 || true
    "$WINESERVER" -w
}

wine_run() {
    "$WINE" "$@"
}
