#!/bin/bash
# The settings window from the launch menu: add a section with Insert, save with F2, and find
# the section in the datafile and, through "GO...", in the launch menu.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\n' >"$prog/Setting.ini"
start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
wait_quiet "$prog/datafile.html" "$prog/Setting.ini"
check "the default datafile was created" [ -f "$prog/datafile.html" ]

# With no section "GO..." opens nothing.
xdotool mousemove 5 1 click 3
menu=$(wait_popup "$corner") || { fail "launch menu opens"; finish; }
sleep 0.5
xdotool key Down Right
sleep 0.7
check "no section: GO... opens nothing" [ "$(popup_ids "$corner" | wc -l)" -eq 1 ]

# "Setting" is the entry above "Exit".
xdotool key Escape Escape
sleep 0.5
xdotool mousemove 5 1 click 3
wait_popup "$corner" >/dev/null
sleep 0.5
xdotool key Up Up Return
settings=$(wait_window '^Varnimo - ') || { fail "settings window shown"; finish; }
pass "Setting opens the settings window"
xdotool windowactivate --sync "$settings" 2>/dev/null
sleep 0.7

add_section "Music" || { fail "Insert opens the add-section dialog"; finish; }
pass "Insert opens the add-section dialog"
check "the dialog closed" [ -z "$(search_windows --onlyvisible --name '^New section' 2>/dev/null)" ]

xdotool windowactivate --sync "$settings" 2>/dev/null
sleep 0.3
xdotool key F2
for _ in $(seq 50); do grep -q 'Music' "$prog/datafile.html" && break; sleep 0.1; done
check "F2 wrote the section into the datafile" grep -q 'a name="#z1">Music' "$prog/datafile.html"
check "as a section of files" grep -q '<!--(files)-->' "$prog/datafile.html"
# The options are written after the datafile and the menu.
for _ in $(seq 50); do grep -q '^screen__lt=1' "$prog/Setting.ini" && break; sleep 0.1; done
check "the options were saved too" grep -q '^screen__lt=1' "$prog/Setting.ini"

# Alt+F4 on the settings window (no quick start) closes it, the program goes on.
xdotool key alt+F4
sleep 0.7
check "settings window closed" [ -z "$(search_windows --onlyvisible --name '^Varnimo - ' 2>/dev/null)" ]
check "program still runs" kill -0 "$APP_PID"

# Now GO... > Files > Music.
xdotool mousemove 5 1 click 3
wait_popup "$corner" >/dev/null || fail "launch menu opens again"
sleep 0.5
xdotool key Down Right
sleep 0.7
check "GO... opens its type groups" [ "$(popup_ids "$corner" | wc -l)" -eq 2 ]
xdotool key Right
sleep 0.7
check "the Files group lists the new section" [ "$(popup_ids "$corner" | wc -l)" -eq 3 ]
xdotool key Escape Escape Escape
finish
