#!/usr/bin/env bash
# Engine code never knows a window: a file under src/ outside the
# user-interface folders (app, view, commands, dataui, wizard, gui), outside
# any ui/ subfolder of a subsystem and other than main.cpp must not include a
# header of those folders. Prints each such include and fails. Then checks
# the engine's floor order (check_engine_floors.sh).
#
#   check_engine_includes.sh [root]   (root holds src/; default: the project)
set -u

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "${1:-$here/..}" && pwd)"
cd "$root/src" || exit 2

is_window_path() {
    case "$1" in
        app/*|view/*|commands/*|dataui/*|wizard/*|gui/*) return 0 ;;
        platform/*) return 1 ;;
        */ui/*) return 0 ;;
    esac
    return 1
}

# Engine files, then every quoted include of theirs as "file:line:header".
engine_files() {
    find . -type f \( -name '*.cpp' -o -name '*.h' \) | sed 's#^\./##' | sort | while IFS= read -r file; do
        [ "$file" = "main.cpp" ] && continue
        is_window_path "$file" || echo "$file"
    done
}

status=0
while IFS=: read -r file line header; do
    if is_window_path "$header"; then
        echo "src/$file:$line: includes \"$header\""
        status=1
    fi
done < <(engine_files | tr '\n' '\0' | xargs -0 -r awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
             match($0, /"[^"]+"/); print FILENAME ":" FNR ":" substr($0, RSTART + 1, RLENGTH - 2) }')

[ $status -eq 0 ] || echo "Engine code includes window headers (above); ask the windows through WindowRequests instead."
bash "$here/check_engine_floors.sh" "$root" || status=1
exit $status
