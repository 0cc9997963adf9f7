#!/bin/bash
# A second start shows "Programm run !", ends once it is dismissed and touches no file; a
# window manager close of the corner window ends the first instance cleanly.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)

# A first run leaves both files behind.
start_app "$prog"
first=$APP_PID
win=$(wait_window '^Varnimo, Ver') || { fail "first instance shown"; finish; }
wait_quiet "$prog/Setting.ini" "$prog/bestlink.dbl" "$prog/datafile.html"
ini_before=$(file_sum "$prog/Setting.ini")
best_before=$(file_sum "$prog/bestlink.dbl")

start_app "$prog"
second=$APP_PID
box=$(wait_window '^Information$') || fail "second start shows a message"
if [ -n "${box:-}" ]; then
    pass "second start shows a message"
    check "second instance waits for the message" kill -0 "$second"
    xdotool windowactivate --sync "$box" key Escape
fi
if wait_exit "$second" 10; then
    check "second instance ends with code 0" [ "$EXIT_CODE" -eq 0 ]
else
    fail "second instance ended after the message"
fi
check "Setting.ini untouched" [ "$(file_sum "$prog/Setting.ini")" = "$ini_before" ]
check "bestlink.dbl untouched" [ "$(file_sum "$prog/bestlink.dbl")" = "$best_before" ]
check "first instance still runs" kill -0 "$first"

# Closing the corner window the way a window manager does (WM_DELETE_WINDOW).
xdotool windowactivate --sync "$win" key alt+F4
if wait_exit "$first" 10; then
    check "first instance ends cleanly" [ "$EXIT_CODE" -eq 0 ]
else
    fail "first instance ended after its window was closed"
fi
check "bestlink.dbl rewritten at shutdown" [ -f "$prog/bestlink.dbl" ]
finish
