#!/bin/sh
# The walls between the tree's areas, checked on the sources (ctest "suite_walls"):
#   - plug-in code (every deliverable folder, tests and test support excepted) includes no host
#     internal/ header and no host-only header (<area>/hostonly/, render/, cadhost/); the one exception
#     is win/hostonly/CellLocator.h, through which a control teaches the dialog driver its cells;
#   - the host's lower areas include nothing above them: sys nothing of another area, ge only sys,
#     gi only sys and ge (and the object id, the value its traits carry), db nothing of ed, win, office,
#     render or cadhost;
#   - no host source names a plug-in's headers.
# Prints every offending line and fails when there is one.
root=${1:-.}
cd "$root" || exit 2
failed=$(mktemp)
trap 'rm -f "$failed"' EXIT

report() {  # report <title>: offending lines on standard input (runs in a pipeline's subshell)
    lines=$(cat)
    if [ -n "$lines" ]; then
        printf '%s\n%s\n' "$1" "$lines"
        echo x >>"$failed"
    fi
}

deliverables="base tinforge optbook symbolchooser drawinglib parcel streetnet tool building vertical soilcalc
landform green ductnet scriptbridge propbridge flankpane tablevault lessonplayer"
sources() {  # sources <folder>...: C and C++ sources below the folders that exist
    for d in "$@"; do
        [ -d "$d" ] && find "$d" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \)
    done
}
plugin_code=$(sources $deliverables | grep -Ev '/(test|testing)/')
host_areas='(sys|ge|gi|db|ed|win|office|render|cadhost)'

[ -n "$plugin_code" ] && grep -nE "#include \"$host_areas/([^\"]*/)?internal/" $plugin_code |
    report "plug-in code includes a host internal header:"
[ -n "$plugin_code" ] && grep -nE "#include \"($host_areas/([^\"]*/)?hostonly/|render/|cadhost/)" $plugin_code |
    grep -v '#include "win/hostonly/CellLocator.h"' |
    report "plug-in code includes a host-only header:"

lower() {  # lower <area> <regex of areas it must not include>
    code=$(sources "host/$1" | grep -v '/test/')
    [ -n "$code" ] && grep -nE "#include \"$2/" $code | report "host/$1 includes an area above it:"
}
lower sys '(ge|gi|db|ed|win|office|render|cadhost)'
lower ge '(gi|db|ed|win|office|render|cadhost)'
lower db '(ed|win|office|render|cadhost)'
gi_code=$(sources host/gi | grep -v '/test/')
grep -nE '#include "(db|ed|win|office|render|cadhost)/' $gi_code | grep -v '#include "db/AcDbObjectId.h"' |
    report "host/gi includes an area above it:"

plugin_dirs=$(echo $deliverables | tr ' ' '|')
grep -rnE "#include \"($plugin_dirs|treelist)/|#include \"TreeList" host | report "host names a plug-in:"

[ ! -s "$failed" ]
