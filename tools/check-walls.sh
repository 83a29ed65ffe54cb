#!/bin/sh
# The walls between the tree's areas, checked on the sources (ctest "suite_walls"):
#   - plug-in code (every deliverable folder, tests and test support excepted) includes no host
#     internal/ header and no host-only header (<area>/hostonly/, render/, cadhost/); the one exception
#     is win/hostonly/CellLocator.h, through which a control teaches the dialog driver its cells;
#   - the host's lower areas include nothing above them: sys nothing of another area, ge only sys,
#     gi only sys and ge (and the object id, the value its traits carry), db nothing of ed, win, office,
#     render or cadhost;
#   - no host source names a plug-in's headers;
#   - host/win and host/office include nothing of the host but sys (and themselves);
# and inside the plug-ins (unless --host-only):
#   - no core/ folder includes an editor (ed/) or window (win/) header;
#   - an area's internal/ headers are included only by the area (a host area such as host/db, or a
#     plug-in such as base): db/internal/ or db/dxf/internal/ only in host/db, base/record/internal/ only
#     in base;
#   - nothing outside <plugin>/app/ includes <plugin>/app/ (the entry and the command table).
# Tests and test support are left out of the plug-in checks. Prints every offending line and fails when
# there is one.
host_only=
if [ "$1" = --host-only ]; then
    host_only=1
    shift
fi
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

[ -n "$plugin_code" ] && grep -HnE "#include \"$host_areas/([^\"]*/)?internal/" $plugin_code |
    report "plug-in code includes a host internal header:"
[ -n "$plugin_code" ] && grep -HnE "#include \"($host_areas/([^\"]*/)?hostonly/|render/|cadhost/)" $plugin_code |
    grep -v '#include "win/hostonly/CellLocator.h"' |
    report "plug-in code includes a host-only header:"

lower() {  # lower <area> <regex of areas it must not include>
    code=$(sources "host/$1" | grep -v '/test/')
    [ -n "$code" ] && grep -HnE "#include \"$2/" $code | report "host/$1 includes an area above it:"
}
lower sys '(ge|gi|db|ed|win|office|render|cadhost)'
lower ge '(gi|db|ed|win|office|render|cadhost)'
lower db '(ed|win|office|render|cadhost)'
gi_code=$(sources host/gi | grep -v '/test/')
grep -HnE '#include "(db|ed|win|office|render|cadhost)/' $gi_code | grep -v '#include "db/AcDbObjectId.h"' |
    report "host/gi includes an area above it:"

lower win '(ge|gi|db|ed|office|render|cadhost)'
lower office '(ge|gi|db|ed|win|render|cadhost)'

plugin_dirs=$(echo $deliverables | tr ' ' '|')
grep -rHnE "#include \"($plugin_dirs|treelist)/|#include \"TreeList" host | report "host names a plug-in:"

[ -n "$host_only" ] && { [ ! -s "$failed" ]; exit; }

core_code=$(echo "$plugin_code" | grep -E '^[^/]+/(.*/)?core/')
[ -n "$core_code" ] && grep -HnE '#include "(ed|win)/' $core_code | report "a plug-in's core/ includes an editor or window header:"

area() {  # area <path>: host/<area> for host files, else the plug-in folder (sets $area, no subshell)
    case $1 in
        host/*) area=${1#host/} area=host/${area%%/*} ;;
        *) area=${1%%/*} ;;
    esac
}
# internal <file> <text>: the text when the internal/ header it includes belongs to another area; the header
# is looked for as the compiler finds it: beside the file, below its plug-in or host, below the repository.
internal() {
    header=${2#*\"} header=${header%%\"*}
    area "$1"
    own=$area
    case $own in "${header%%/*}" | "host/${header%%/*}") return ;; esac  # rooted at its own area
    for candidate in "${1%/*}/$header" "${1%%/*}/$header" "$header" "host/$header"; do
        [ -f "$candidate" ] || continue
        case $candidate in *../* | *./*) candidate=$(realpath -m --relative-to=. "$candidate") ;; esac
        area "$candidate"
        [ "$area" = "$own" ] || echo "$2"
        return
    done
}
internals() {  # internals <files>: their includes of another area's internal header
    [ -n "$1" ] && grep -HnE '#include "([^"]*/)?internal/' $1 | while IFS=: read -r file line text; do
        internal "$file" "$text" | sed "s|^|$file:$line:|"
    done
}
internals "$plugin_code" | report "plug-in code includes another area's internal header:"
internals "$(sources host | grep -Ev '/(test|testing)/')" | report "a host area includes another area's internal header:"

# "<plugin>/app/..." names that plug-in's app/, a bare "app/..." the including plug-in's own.
[ -n "$plugin_code" ] && grep -HnE '#include "([^"/]+/)?app/' $plugin_code |
    awk -v plugins=" $(echo $deliverables) " '{
        file = substr($0, 1, index($0, ":") - 1)
        header = $0
        sub(/^[^"]*"/, "", header)
        owner = header ~ /^app\// ? substr(file, 1, index(file, "/") - 1) : substr(header, 1, index(header, "/") - 1)
        if (index(plugins, " " owner " ") && index(file, owner "/app/") != 1) print
    }' | report "includes a plug-in's app/ from outside it:"

[ ! -s "$failed" ]
