#!/usr/bin/env bash
# The engine folders stand on floors: a folder includes only folders listed
# before it in docs/architecture.md (lower floors, or earlier on its own
# floor). Window code
# (app, view, commands, dataui, wizard, gui, any ui/ subfolder) and main.cpp
# are left to check_engine_includes.sh.
#
#   check_engine_floors.sh [root]             fails on any upward include
#   check_engine_floors.sh --graph [root]     includes between each pair of
#       engine folders, the pairs that include each other, the upward count
set -u

here="$(cd "$(dirname "$0")" && pwd)"
graph=0
if [ "${1:-}" = "--graph" ]; then
    graph=1
    shift
fi
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root/src" || exit 2

# The floors are those docs/architecture.md names: the rows of the table in
# its section "The engine's floors", numbered from 1, bottom first, each
# row's folders in backticks in its second column, in their order.
floors_doc="$here/../docs/architecture.md"
floor_lines="$(awk -F'|' '
    /^## / { inside = ($0 ~ /^## The engine.s floors/) }
    inside && $2 ~ /^ *[0-9]+ *$/ {
        if ($2 + 0 != ++row) { print "floor " row " is numbered " ($2 + 0); exit 1 }
        folders = ""; text = $3
        while (match(text, /`[^`]+`/)) {
            folders = folders (folders == "" ? "" : " ") substr(text, RSTART + 1, RLENGTH - 2)
            text = substr(text, RSTART + RLENGTH)
        }
        print folders
    }' "$floors_doc")" || { echo "$floors_doc: ${floor_lines##*$'\n'}"; exit 2; }
floors=()
while IFS= read -r folders; do
    [ -n "$folders" ] && floors+=("$folders")
done <<< "$floor_lines"
if [ ${#floors[@]} -eq 0 ]; then
    echo "No floors found in $floors_doc (section \"The engine's floors\")."
    exit 2
fi

# "folder rank" lines for awk: the rank is the folder's place in the order.
ranks() {
    local rank=0 floor folder
    for floor in "${floors[@]}"; do
        for folder in $floor; do
            echo "$folder $rank"
            rank=$((rank + 1))
        done
    done
}

is_window_path() {
    case "$1" in
        app/*|view/*|commands/*|dataui/*|wizard/*|gui/*) return 0 ;;
        platform/*) return 1 ;;
        */ui/*) return 0 ;;
    esac
    return 1
}

engine_files() {
    find . -type f \( -name '*.cpp' -o -name '*.h' \) | sed 's#^\./##' | sort | while IFS= read -r file; do
        case "$file" in */*) ;; *) continue ;; esac
        is_window_path "$file" || echo "$file"
    done
}

# Every include of an engine file that names another engine folder, as
# "file line header".
engine_includes() {
    engine_files | tr '\n' '\0' | xargs -0 -r awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
        match($0, /"[^"]+"/); header = substr($0, RSTART + 1, RLENGTH - 2)
        if (header !~ /\//) next
        if (header ~ /^(app|view|commands|dataui|wizard|gui)\// || header ~ /\/ui\//) next
        split(FILENAME, from, "/"); split(header, to, "/")
        if (from[1] != to[1]) print FILENAME, FNR, header }'
}

if [ $graph -eq 1 ]; then
    engine_includes | awk -v order="$(ranks)" '
        BEGIN { n = split(order, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], p, " "); rank[p[1]] = p[2] } }
        { split($1, a, "/"); split($3, b, "/"); count[a[1] " " b[1]]++ }
        END {
            for (pair in count) {
                split(pair, p, " "); printf "1 %-12s -> %-12s %5d\n", p[1], p[2], count[pair]
                if (!(p[1] in rank) || !(p[2] in rank) || rank[p[1]] < rank[p[2]]) up += count[pair]
                back = p[2] " " p[1]
                if ((back in count) && p[1] < p[2]) {
                    printf "3   %-12s <-> %-12s %5d / %d\n", p[1], p[2], count[pair], count[back]; m++
                }
            }
            print "2 pairs that include each other: " m + 0
            print "4 includes against the floor order: " up + 0
        }' | sort -k1,1n -k2 | cut -c3-
    exit 0
fi

status=0
while read -r file line header unplaced; do
    if [ -n "$unplaced" ]; then
        echo "src/$file:$line: includes \"$header\", but $unplaced/ stands on no floor"
    else
        echo "src/$file:$line: includes \"$header\", which stands on a floor above"
    fi
    status=1
done < <(engine_includes | awk -v order="$(ranks)" '
    BEGIN { n = split(order, lines, "\n"); for (i = 1; i <= n; i++) { split(lines[i], p, " "); rank[p[1]] = p[2] } }
    { split($1, a, "/"); split($3, b, "/")
      if (!(a[1] in rank)) print $0, a[1]
      else if (!(b[1] in rank)) print $0, b[1]
      else if (rank[a[1]] < rank[b[1]]) print }')

[ $status -eq 0 ] || echo "Engine code includes a floor above its own (above); move the helper down, or hand it down as a parameter, callback or small interface."
exit $status
