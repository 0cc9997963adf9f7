#!/bin/bash
# Unsaved edits are never lost without a question: closing the settings window asks, Cancel
# keeps the window, Yes saves and No drops the edits; Exit from the launch menu and SIGTERM
# (also while the question is open) keep them in <name>.unsaved-<date>.html, and the next start
# names that copy.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\n' >"$prog/Setting.ini"
start_corner "$prog"
wait_quiet "$prog/datafile.html" "$prog/Setting.ini"

# close_question KEYS...: Alt+F4 on the settings window, then KEYS in the closing question;
# fails when the question does not show. The buttons run Cancel, Yes, No and Cancel has the
# focus, so a stray Enter or space keeps the edits.
close_question() {
    local question
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
    xdotool key alt+F4
    question=$(wait_window '^Confirmation$' 10) || return 1
    xdotool windowactivate --sync "$question" 2>/dev/null
    sleep 0.3
    xdotool key "$@"
    sleep 1
}
not() { ! "$@"; }
settings_open() { [ -n "$(search_windows --onlyvisible --name '^Varnimo - ' 2>/dev/null)" ]; }
# The window closes once the save has returned, a moment after the file is complete.
settings_closed() {
    for _ in $(seq 50); do settings_open || return 0; sleep 0.1; done
    return 1
}

open_settings
add_section "Music" || { fail "add-section dialog"; finish; }
close_question space || { fail "closing asks about unsaved changes"; finish; }
pass "closing asks about unsaved changes"
check "Cancel keeps the settings window" settings_open
check "Cancel writes nothing" bash -c "! grep -q 'Music' '$prog/datafile.html'"
close_question Tab space || { fail "closing asks again after Cancel"; finish; }
for _ in $(seq 50); do grep -q 'Music' "$prog/datafile.html" && break; sleep 0.1; done
check "Yes wrote the section" grep -q 'a name="#z1">Music' "$prog/datafile.html"
check "Yes closed the settings window" settings_closed
open_settings
add_section "Piano" || { fail "add-section dialog (No)"; finish; }
close_question Tab Tab space || { fail "closing asks (No)"; finish; }
check "No closed the settings window" settings_closed
check "No wrote nothing and kept no copy" bash -c "! grep -q 'Piano' '$prog'/datafile*.html"

# end_with_unsaved_section NAME HOW: an unsaved section NAME, then the program ends by HOW (exit,
# term, or term while the closing question is open); the copy beside the datafile holds it and
# the datafile does not.
end_with_unsaved_section() {
    open_settings
    add_section "$1" || { fail "add-section dialog ($2)"; finish; }
    if [ "$2" = exit ]; then
        xdotool key ctrl+Tab
        wait_popup "$CORNER" >/dev/null || { fail "launch menu opens ($2)"; finish; }
        sleep 0.4
        xdotool key Up Return
    elif [ "$2" = question ]; then
        xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
        xdotool key alt+F4
        wait_window '^Confirmation$' 10 >/dev/null || { fail "closing asks ($2)"; finish; }
        kill -TERM "$APP_PID"
    else
        kill -TERM "$APP_PID"
    fi
    wait_exit "$APP_PID" 15 || { fail "program ended ($2)"; finish; }
    check "$2: ends with status 0" [ "$EXIT_CODE" -eq 0 ]
    check "$2: the datafile keeps only saved sections" \
        bash -c "! grep -q '>$1<' '$prog/datafile.html'"
    copy=$(grep -l ">$1<" "$prog"/datafile.unsaved-*.html 2>/dev/null | head -n 1)
    check "$2: the copy holds the unsaved section" [ -n "$copy" ]
    check "$2: the start after names it" grep -q "^UnsavedCopy=$copy" "$prog/Setting.ini"
    start_corner "$prog"
    notice=$(wait_window '^Information$' 10)
    check "$2: the next start tells of the copy" [ -n "$notice" ]
    [ -n "$notice" ] && xdotool windowactivate --sync "$notice" 2>/dev/null && xdotool key Return
    sleep 0.5
    check "$2: told once" bash -c "! grep -q '^UnsavedCopy=' '$prog/Setting.ini'"
}
end_with_unsaved_section Drums exit
end_with_unsaved_section Flutes term
end_with_unsaved_section Oboes question
finish
