#!/usr/bin/env bash
# Holds every #include of the program's folders to the layers declared in cmake/Layers.cmake: a
# file may include headers of its own folder and of the folders its layer names there (each of
# them declared before it), a portable folder never reaches into Windows code, and the resource
# ids are for the Windows shell only. Program entry points (*_main.cpp) put the layers together
# and are not checked. Prints each offending line; fails when there is one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

awk -v root="$root" '
    # ventrio_layer(<folder> <uses>... [SYSTEM ...]), possibly over several lines.
    FNR == NR {
        if (collecting) { text = text " " $0 }
        else if ($0 ~ /^[ \t]*ventrio_layer\(/) { collecting = 1; text = $0 }
        if (collecting && text ~ /\)/) {
            collecting = 0
            sub(/^[ \t]*ventrio_layer\(/, "", text)
            sub(/\).*/, "", text)
            n = split(text, words, /[ \t]+/)
            folder = ""
            for (i = 1; i <= n; i++) {
                if (words[i] == "") continue
                if (words[i] == "SYSTEM") break
                if (folder == "") {
                    folder = words[i]
                    order[folder] = ++count
                    allowed[folder, folder] = 1
                } else {
                    if (!(words[i] in order)) {
                        printf "cmake/Layers.cmake: %s uses %s, which is not declared before it\n", folder, words[i]
                        bad = 1
                    }
                    allowed[folder, words[i]] = 1
                }
            }
        }
        next
    }
    {
        file = FILENAME
        sub("^" root "/", "", file)
        n = split(file, parts, "/")
        folder = parts[1]
        if (n > 2 && parts[2] == "win") folder = folder "/win"
        # Program entry points put the layers together; they belong to no layer.
        if (!(folder in order) || file ~ /_main\.cpp$/) next
        windows = folder ~ /\/win$/
    }
    /^[ \t]*#[ \t]*include[ \t]*</ {
        if (!windows && $0 ~ /<windows\.h>/) {
            printf "%s:%d: portable code includes <windows.h>\n", file, FNR
            bad = 1
        }
        next
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
        header = $0
        sub(/^[^"]*"/, "", header)
        sub(/".*/, "", header)
        m = split(header, hp, "/")
        if (m < 2) next
        target = hp[1]
        if (m > 2 && hp[2] == "win") target = target "/win"
        if (target == "resources") {
            if (!windows) {
                printf "%s:%d: portable code includes the resource ids (%s)\n", file, FNR, header
                bad = 1
            }
            next
        }
        if (!(target in order)) next
        if (!((folder, target) in allowed)) {
            printf "%s:%d: %s includes %s, which its layer does not use\n", file, FNR, folder, header
            bad = 1
        }
    }
    END { exit bad }
' cmake/Layers.cmake $(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | sed "s|^|$root/|")
