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
expect() {  # expect <yes|no> <text> <output file>: whether the output holds the text
    if grep -qF -- "$2" "$3"; then found=yes; else found=no; fi
    if [ "$found" != "$1" ]; then
        echo "expected $1: $2"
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
if sh "$tools/check-walls.sh" "$work/tree" >"$out"; then
    echo "check-walls passed a tree with broken walls"
    failures=$((failures + 1))
fi
expect yes 'host/win/Dialog.cpp:2:#include "db/AcDbLine.h"' "$out"
expect no 'host/win/Dialog.cpp:1:' "$out"
expect no 'host/office/' "$out"
expect yes 'green/core/Plan.cpp:2:#include "ed/acedads.h"' "$out"
expect yes 'green/core/Grid.h:2:#include "win/Resources.h"' "$out"
expect no 'green/core/Plan.h' "$out"
expect no 'green/test/' "$out"
expect yes 'soilcalc/entities/EarthworkRecords.cpp:1:' "$out"
expect yes 'host/cadhost/Main.cpp:1:' "$out"
expect no 'host/sys/File.cpp' "$out"
expect no 'host/db/geometry/Chain.cpp' "$out"
expect no 'base/dict/Dict.cpp' "$out"
expect no 'base/record/Record.cpp' "$out"
expect no 'soilcalc/test/' "$out"
expect yes 'green/commands/Commands.cpp:1:#include "green/app/GreenModule.h"' "$out"
expect no 'green/app/GreenApp.cpp' "$out"
expect yes 'tool/ui/Dlg.cpp:1:#include "app/ToolApp.h"' "$out"
expect yes 'parcel/ui/Palette.cpp:1:#include "green/app/GreenModule.h"' "$out"

if ! sh "$tools/check-walls.sh" --host-only "$work/tree" >"$out"; then :; fi
expect yes 'host/win/Dialog.cpp:2:' "$out"
expect no 'green/' "$out"

# folder-cycles: green's app and commands include each other; ui -> core alone is no ring.
put green/ui/View.cpp '#include "green/core/Plan.h"'
put green/core/Uses.cpp '#include "../core/Plan.h"'
put tool/commands/Cmd.cpp '#include "ui/View.h"'
put tool/ui/View.h '#pragma once'
out=$work/cycles.txt
if python3 "$tools/folder-cycles" "$work/tree" >"$out"; then
    echo "folder-cycles passed a tree with a ring"
    failures=$((failures + 1))
fi
expect yes 'green: folders include each other: app commands' "$out"
expect yes 'app -> commands: green/app/GreenApp.cpp:2 includes "green/commands/Commands.h"' "$out"
expect yes 'commands -> app: green/commands/Commands.cpp:1 includes "green/app/GreenModule.h"' "$out"
expect no 'core' "$out"
expect no 'tool' "$out"
# an unrooted include found below the plug-in closes a ring as well
put tool/ui/View.h '#pragma once' '#include "commands/Cmd.h"'
put tool/commands/Cmd.h '#pragma once'
python3 "$tools/folder-cycles" "$work/tree" tool >"$out"
expect yes 'tool: folders include each other: commands ui' "$out"
rm "$work/tree/green/commands/Commands.cpp" "$work/tree/tool/ui/View.h"
if ! python3 "$tools/folder-cycles" "$work/tree" >"$out"; then
    echo "folder-cycles failed a tree without a ring:"
    cat "$out"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
