#!/bin/bash
# The program ends while one of its dialogs is open: Exit from the launch menu during the
# add-section dialog and during "Save  datafile as...", SIGTERM during the add-section dialog,
# and the X server going away. Each time the dialog ends as Cancel and what closing saves
# (executed actions, best links, the settings window's placement) is saved; Exit and SIGTERM
# end with status 0.
. "$(dirname "$0")/lib.sh"
start_display

# run_link_and_open_settings PROG: runs the datafile's link once (an executed action and a
# best-links use to save) and opens the settings window; its id is in SETTINGS.
run_link_and_open_settings() {
    local prog=$1
    start_app "$prog"
    CORNER=$(wait_window '^Varnimo, Ver') || return 1
    sleep 1
    xdotool mousemove 5 1 click 3
    wait_popup "$CORNER" >/dev/null || return 1
    sleep 0.4
    # GO... > Folder > Places > "Shared place"
    xdotool key Down; sleep 0.3
    xdotool key Right; sleep 0.3
    xdotool key Right; sleep 0.3
    xdotool key Right; sleep 0.5
    xdotool key Return
    for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
    sleep 0.3
    # "Setting" is the entry above "Exit".
    xdotool mousemove 5 1 click 3
    wait_popup "$CORNER" >/dev/null || return 1
    sleep 0.4
    xdotool key Up Up Return
    SETTINGS=$(wait_window '^Varnimo - ') || return 1
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
    sleep 0.5
}

# new_case NAME: a fresh program folder $prog with the places datafile, its link run once and
# the settings window open.
new_case() {
    rm -f "$WORK/opened"
    prog=$(new_program_folder)
    places_datafile "$prog"
    run_link_and_open_settings "$prog" || { fail "settings window opened ($1)"; finish; }
}

# exit_from_launch_menu: Ctrl+Tab, then "Exit" (the last entry).
exit_from_launch_menu() {
    xdotool key ctrl+Tab
    wait_popup "$CORNER" >/dev/null || return 1
    sleep 0.4
    xdotool key Up Return
}

# ended_cleanly WHAT: the program ended, with status 0.
ended_cleanly() {
    if wait_exit "$APP_PID" 15; then
        check "$1 ends with status 0" [ "$EXIT_CODE" -eq 0 ]
    else
        fail "program ended after $1"
    fi
}

saved_on_close() { # saved_on_close PROG WHAT
    local prog=$1 what=$2
    check "$what: executed action saved" grep -qF "2Shared place=$prog/Shared place" "$prog/Setting.ini"
    check "$what: best links saved" [ "$(stat -c %s "$prog/bestlink.dbl" 2>/dev/null)" = 1040 ]
    check "$what: placement saved" grep -q '^left=' "$prog/Setting.ini"
    check "$what: datafile untouched" grep -q '<a href=' "$prog/places.html"
}

# 1. Exit while the add-section dialog is open.
new_case 1
xdotool key Insert
wait_window '^New section\(name/type\)$' 10 >/dev/null || fail "add-section dialog shown"
exit_from_launch_menu || fail "launch menu over the dialog"
ended_cleanly "Exit during the add-section dialog"
check "no crash report" bash -c "! grep -qiE 'free\\(\\)|double free|abort' '$prog/stdout.log'"
saved_on_close "$prog" "Exit during add section"
check "the cancelled dialog added no section" [ "$(grep -c '<a_section>' "$prog/places.html")" -eq 1 ]

# 2. Exit while "Save  datafile as..." is open (from the File menu).
new_case 2
xdotool mousemove --window "$SETTINGS" 20 10 click 1
sleep 0.5
# From the bottom: Exit, the current datafile, "Save  datafile as...".
xdotool key Up Up Up Return
wait_window '^Save as$' 10 >/dev/null || fail "save-as dialog shown"
exit_from_launch_menu || fail "launch menu over the save-as dialog"
ended_cleanly "Exit during Save as"
saved_on_close "$prog" "Exit during Save as"

# 3. A logout's SIGTERM while the add-section dialog is open.
new_case 3
xdotool key Insert
wait_window '^New section\(name/type\)$' 10 >/dev/null || fail "add-section dialog shown (3)"
kill -TERM "$APP_PID"
ended_cleanly "SIGTERM during a dialog"
saved_on_close "$prog" "SIGTERM"

# 4. The X session ends (the server goes away) while the program runs.
new_case 4
for pid in "${PIDS[@]}"; do
    [ "$pid" = "$APP_PID" ] || kill "$pid" 2>/dev/null
done
wait_exit "$APP_PID" 15 || fail "program ended with its X server"
saved_on_close "$prog" "X server gone"
finish
