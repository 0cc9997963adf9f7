#!/bin/bash
# Any unowned window titled exactly "Varnimo" stops the start; other letter case does not.
. "$(dirname "$0")/lib.sh"
start_display

xmessage -title varnimo "lower case" &
PIDS+=($!)
wait_window '^varnimo$' >/dev/null || { fail "lower-case window shown"; finish; }
prog=$(new_program_folder)
start_app "$prog"
if wait_window '^Varnimo, Ver' >/dev/null; then
    pass "a window titled varnimo does not stop the start"
else
    fail "a window titled varnimo does not stop the start"
fi
kill "$APP_PID"; wait_exit "$APP_PID" 5

xmessage -title Varnimo "exact title" &
PIDS+=($!)
wait_window '^Varnimo$' >/dev/null || { fail "foreign window shown"; finish; }
prog2=$(new_program_folder)
start_app "$prog2"
box=$(wait_window '^Information$') || fail "start refused with a message"
if [ -n "${box:-}" ]; then
    pass "start refused with a message"
    xdotool windowactivate --sync "$box" key Escape
fi
wait_exit "$APP_PID" 10 || fail "refused start ended"
check "refused start created no settings file" [ ! -e "$prog2/Setting.ini" ]
check "refused start created no best links file" [ ! -e "$prog2/bestlink.dbl" ]
if [ -n "$(search_windows --onlyvisible --name '^Varnimo, Ver')" ]; then
    fail "no corner window after a refused start"
else
    pass "no corner window after a refused start"
fi
finish
