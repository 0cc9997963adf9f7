#!/bin/bash
# Another program writes the datafile while the program runs: with nothing unsaved the launch
# menu follows within a second, whether the file was renamed over or written in place; with an
# unsaved section in the settings window nothing is read, and Save asks before writing over it.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
start_corner "$prog"
wait_quiet "$prog/places.html" "$prog/Setting.ini"

# run_place WORDS: the launch menu's search for a link, and Enter. The menu lists sections as
# they are now; the entries run before stay on top of it as they were.
run_place() {
    xdotool key ctrl+Tab
    wait_popup "$CORNER" >/dev/null || return 1
    sleep 0.5
    xdotool type --delay 60 "$1"
    sleep 0.4
    xdotool key Return
}

# opened_url FOLDER: how the desktop's handler is asked to open it.
opened_url() { printf 'file://%s' "${1// /%20}"; }

# A text editor's way: a new file renamed over the old one.
mkdir -p "$prog/Moved place"
sed 's/Shared place/Moved place/g' "$prog/places.html" >"$prog/places.html.new"
mv "$prog/places.html.new" "$prog/places.html"
sleep 1
run_place "moved" || { fail "launch menu opens"; finish; }
check "a rename over the datafile reached the launch menu within a second" \
    wait_opened "$(opened_url "$prog/Moved place")"

# A synced folder's way: the file written in place.
mkdir -p "$prog/Synced place"
sed 's/Moved place/Synced place/g' "$prog/places.html" >"$WORK/synced.html"
cat "$WORK/synced.html" >"$prog/places.html"
sleep 1
run_place "synced" || { fail "launch menu opens again"; finish; }
check "a write in place reached the launch menu within a second" wait_opened "$(opened_url "$prog/Synced place")"

# Emptied, then overwritten with a page that is no datafile: the menu keeps its links.
cp "$prog/places.html" "$WORK/synced-kept.html"
for replacement in "" "<html><body>not links</body></html>"; do
    printf '%s' "$replacement" >"$prog/places.html"
    sleep 1
    before=$(grep -cF "$(opened_url "$prog/Synced place")" "$WORK/opened")
    run_place "synced" || { fail "launch menu opens after the datafile was replaced"; finish; }
    for _ in $(seq 50); do
        [ "$(grep -cF "$(opened_url "$prog/Synced place")" "$WORK/opened")" -gt "$before" ] && break
        sleep 0.1
    done
    check "a datafile replaced by \"${replacement:-nothing}\" leaves the menu's links" \
        [ "$(grep -cF "$(opened_url "$prog/Synced place")" "$WORK/opened")" -gt "$before" ]
done
cp "$WORK/synced-kept.html" "$prog/places.html"
sleep 1

# The settings window holds an unsaved section when another program writes.
open_settings
add_section "Mine" || { fail "add-section dialog shown"; finish; }
mkdir -p "$prog/Their place"
sed 's/Synced place/Their place/g' "$prog/places.html" >"$WORK/theirs.html"
cp "$WORK/theirs.html" "$prog/places.html"
sleep 1.5
check "nothing was written while the section was unsaved" cmp -s "$WORK/theirs.html" "$prog/places.html"

xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.3
xdotool key F2
question=$(wait_window '^Confirmation$' 10) || { fail "Save asks before writing over"; finish; }
pass "Save asks before writing over the changed datafile"
xdotool windowactivate --sync "$question" 2>/dev/null
# Yes has the focus; No keeps both files.
xdotool key Tab space
for _ in $(seq 50); do compgen -G "$prog/places.conflict-*.html" >/dev/null && break; sleep 0.1; done
copy=$(compgen -G "$prog/places.conflict-*.html" | head -n 1)
check "No put the user's version beside the datafile (${copy##*/})" grep -q '>Mine<' "${copy:-/none}"
check "and kept the other program's datafile" cmp -s "$WORK/theirs.html" "$prog/places.html"
check "the user's version holds the links it was read with" grep -q 'Synced place' "${copy:-/none}"

# The window now shows the datafile as the other program left it, and so does the menu.
xdotool key alt+F4
sleep 0.7
run_place "their" || { fail "launch menu opens after the conflict"; finish; }
check "the launch menu follows the other program's datafile" wait_opened "$(opened_url "$prog/Their place")"
finish
