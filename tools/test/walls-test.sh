#!/bin/sh
# The wall checks on small trees (ctest "suite_walls_checks"): each check flags the line that breaks its
# wall and lets the neighbouring lines that keep it pass; folder-cycles names the folders of a ring.
tools=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

put() {  # put <file> <line>...: a source of the tree with these lines
    mkdir -p "$work/tree/$(dirname "$1")"
    file=$1
    shift
    printf '%s\n' "$@" >"$work/tree/$file"
}
expect() {  # expect <output file>: each input line "yes|no <text>", whether the output holds the text
    while read -r want text; do
        if grep -qF -- "$text" "$1"; then found=yes; else found=no; fi
        if [ "$found" != "$want" ]; then
            echo "expected $want: $text"
            failures=$((failures + 1))
        fi
    done
}
fails() {  # fails <output file> <check>...: runs the check into the file; a check that passes is a failure
    output=$1
    shift
    if "$@" >"$output"; then
        echo "passed, expected to fail: $*"
        failures=$((failures + 1))
    fi
}

put host/sys/internal/FileIo.h '#pragma once'
put host/sys/File.cpp '#include "sys/internal/FileIo.h"'
put host/db/entities/internal/Conic.h '#pragma once'
put host/db/geometry/Chain.cpp '#include "db/entities/internal/Conic.h"'
put host/cadhost/Main.cpp '#include "sys/internal/FileIo.h"'
put host/win/Dialog.cpp '#include "sys/Crt.h"' '#include "db/AcDbLine.h"'
put host/office/Book.cpp '#include "sys/Crt.h"'
put base/record/internal/RecordChain.h '#pragma once'
put base/dict/Dict.cpp '#include "base/record/internal/RecordChain.h"'
put base/record/Record.cpp '#include "internal/RecordChain.h"'
put soilcalc/entities/EarthworkRecords.cpp '#include "base/record/internal/RecordChain.h"'
put soilcalc/test/RecordTest.cpp '#include "base/record/internal/RecordChain.h"'
put green/app/GreenModule.h '#pragma once'
put green/app/GreenApp.cpp '#include "green/app/GreenModule.h"' '#include "green/commands/Commands.h"'
put green/commands/Commands.h '#pragma once' '#include "green/core/Plan.h"'
put green/commands/Commands.cpp '#include "green/app/GreenModule.h"'
put green/core/Plan.h '#pragma once' '#include "sys/Crt.h"' '#include "ge/AcGePoint3d.h"'
put green/core/Plan.cpp '#include "green/core/Plan.h"' '#include "ed/acedads.h"'
put green/core/Grid.h '#pragma once' '#include "win/Resources.h"'
put green/test/GreenTest.cpp '#include "green/app/GreenModule.h"' '#include "ed/acedads.h"'
put tool/app/ToolApp.h '#pragma once'
put tool/ui/Dlg.cpp '#include "app/ToolApp.h"'
put parcel/ui/Palette.cpp '#include "green/app/GreenModule.h"'

out=$work/walls.txt
fails "$out" sh "$tools/check-walls.sh" "$work/tree"
expect "$out" <<'EOF'
yes host/win/Dialog.cpp:2:#include "db/AcDbLine.h"
no host/win/Dialog.cpp:1:
no host/office/
yes green/core/Plan.cpp:2:#include "ed/acedads.h"
yes green/core/Grid.h:2:#include "win/Resources.h"
no green/core/Plan.h
no green/test/
yes soilcalc/entities/EarthworkRecords.cpp:1:
yes host/cadhost/Main.cpp:1:
no host/sys/File.cpp
no host/db/geometry/Chain.cpp
no base/dict/Dict.cpp
no base/record/Record.cpp
no soilcalc/test/
yes green/commands/Commands.cpp:1:#include "green/app/GreenModule.h"
no green/app/GreenApp.cpp
yes tool/ui/Dlg.cpp:1:#include "app/ToolApp.h"
yes parcel/ui/Palette.cpp:1:#include "green/app/GreenModule.h"
EOF

fails "$out" sh "$tools/check-walls.sh" --host-only "$work/tree"
expect "$out" <<'EOF'
yes host/win/Dialog.cpp:2:
no green/
EOF

# folder-cycles: green's app and commands include each other; ui -> core alone is no ring.
put green/ui/View.cpp '#include "green/core/Plan.h"'
put green/core/Uses.cpp '#include "../core/Plan.h"'
put tool/commands/Cmd.cpp '#include "ui/View.h"'
put tool/ui/View.h '#pragma once'
out=$work/cycles.txt
fails "$out" python3 "$tools/folder-cycles" "$work/tree"
expect "$out" <<'EOF'
yes green: folders include each other: app commands
yes app -> commands: green/app/GreenApp.cpp:2 includes "green/commands/Commands.h"
yes commands -> app: green/commands/Commands.cpp:1 includes "green/app/GreenModule.h"
no core
no tool
EOF
# an unrooted include found below the plug-in closes a ring as well
put tool/ui/View.h '#pragma once' '#include "commands/Cmd.h"'
put tool/commands/Cmd.h '#pragma once'
fails "$out" python3 "$tools/folder-cycles" "$work/tree" tool
expect "$out" <<'EOF'
yes tool: folders include each other: commands ui
EOF
rm "$work/tree/green/commands/Commands.cpp" "$work/tree/tool/ui/View.h"
if ! python3 "$tools/folder-cycles" "$work/tree" >"$out"; then
    echo "folder-cycles failed a tree without a ring:"
    cat "$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
