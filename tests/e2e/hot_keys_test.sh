#!/bin/bash
# The global hot keys: Ctrl+Tab (the default choice) opens the launch menu at the corner even
# when another window has the focus; Shift+F9 does so when chosen in "Setting.ini"; Alt+Q opens
# the recent sections menu, which stays closed while it is empty.
. "$(dirname "$0")/lib.sh"
start_display

xmessage -title other "focus thief" &
PIDS+=($!)
other=$(wait_window '^other$') || { fail "other window shown"; finish; }

prog=$(new_program_folder)
start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
sleep 0.5
xdotool windowactivate --sync "$other"

xdotool key ctrl+Tab
if menu=$(wait_popup "$corner"); then
    pass "Ctrl+Tab opens the launch menu"
    read -r x y w h <<<"$(window_geometry "$menu")"
    check "launch menu at the left top corner" [ "$x" -le 1 -a "$y" -le 1 ]
    check "launch menu has room for its four items" [ "$h" -gt 40 ]
    xdotool key Escape
else
    fail "Ctrl+Tab opens the launch menu"
fi
sleep 0.5

xdotool key alt+q
sleep 1
check "Alt+Q with no recent sections shows nothing" [ -z "$(popup_ids "$corner")" ]
check "program still runs" kill -0 "$APP_PID"

# Exit through the menu so the next start can read its settings again.
xdotool key ctrl+Tab
wait_popup "$corner" >/dev/null && xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended"

printf '[setting]\r\nhot_key_select=1\r\n' >"$prog/Setting.ini"
start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown again"; finish; }
sleep 0.5
xdotool key ctrl+Tab
sleep 1
check "Ctrl+Tab no longer opens the menu once Shift+F9 is chosen" [ -z "$(popup_ids "$corner")" ]
xdotool key shift+F9
if wait_popup "$corner" >/dev/null; then
    pass "Shift+F9 opens the launch menu"
    xdotool key Escape
else
    fail "Shift+F9 opens the launch menu"
fi
finish
