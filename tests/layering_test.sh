#!/bin/bash
# The layers of src/ as DESIGN.md draws them, checked on every #include: the logic uses no Qt,
# no X11 and nothing above it; inside the logic each folder uses only the folders below it.
# usage: layering_test.sh SRC_FOLDER
set -u
src=${1:?usage: layering_test.sh SRC_FOLDER}
cd "$src" || exit 2
failures=0

# The logic's folders from the bottom up; a folder may include its own level and those below.
# format turns bytes into model data and back, so it sits just above model and below what keeps
# files (storage) or fetches them (capture).
declare -A level=([platform]=0 [text]=1 [pictures]=1 [layout]=1 [model]=2 [format]=3
                  [storage]=4 [capture]=4 [websearch]=4 [launcher]=5 [settings]=6)

complain() { echo "$1: $2"; failures=$((failures + 1)); }

for file in $(find core -name '*.h' -o -name '*.cpp' | sort); do
    folder=$(echo "$file" | cut -d/ -f2)
    [ -n "${level[$folder]+x}" ] || complain "$file" "core/$folder is not a known layer of the logic"
    while IFS= read -r line; do
        case "$line" in
        *'#include <Q'* | *'#include <xcb'* | *'#include <X11'*)
            complain "$file" "the logic includes a desktop library: $line" ;;
        *'#include "core/'*)
            used=$(echo "$line" | sed 's|.*"core/\([^/]*\)/.*|\1|')
            if [ -z "${level[$used]+x}" ] || [ "${level[$used]}" -gt "${level[$folder]}" ]; then
                complain "$file" "core/$folder may not use core/$used: $line"
            fi ;;
        *'#include "'*)
            complain "$file" "the logic includes something outside it: $line" ;;
        esac
    done < <(grep -h '^[[:space:]]*#[[:space:]]*include' "$file")
done

# above the logic: widgets and desktop -> core; gui -> widgets, desktop, core; app -> all
check_folder() { # check_folder FOLDER ALLOWED_REGEX
    for file in $(find "$1" -name '*.h' -o -name '*.cpp' | sort); do
        while IFS= read -r line; do
            # a file's own generated meta-object code (classes with Q_OBJECT inside a .cpp)
            [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"[a-z_]+\.moc\"[[:space:]]*$ ]] && continue
            inc=$(echo "$line" | sed 's|.*"\([^/"]*\)/.*|\1|')
            [[ "$inc" =~ ^($2)$ ]] || complain "$file" "$1 may not use $inc: $line"
        done < <(grep -h '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done
}
check_folder widgets 'core|widgets'
check_folder desktop 'core|desktop'
check_folder gui 'core|widgets|desktop|gui'
check_folder app 'core|widgets|desktop|gui|app'

# each desktop backend stands alone (none uses another, nor the factory that picks them);
# only the files directly in desktop/ (the session's factory) may combine them
for backend in x11 portal atspi qt; do
    for file in $(find "desktop/$backend" -name '*.h' -o -name '*.cpp' | sort); do
        while IFS= read -r line; do
            used=$(echo "$line" | sed 's|.*"desktop/\([^/"]*\)/.*|\1|')
            [ "$used" = "$backend" ] || complain "$file" "desktop/$backend may not use desktop/$used: $line"
        done < <(grep -h '^[[:space:]]*#[[:space:]]*include[[:space:]]*"desktop/' "$file")
    done
done

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) cross the layers"
    exit 1
fi
echo "every include keeps to the layers"
