#!/bin/bash
# A datafile's link is chosen from the launch menu with the keyboard; after Exit the run is
# remembered as an executed action and as a best-links use, and the next start shows it on top.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
target="$prog/Shared place"
places_datafile "$prog"

start_app "$prog"
wait_window '^Varnimo, Ver' >/dev/null || { fail "corner window shown"; finish; }
sleep 1
xdotool mousemove 5 1 click 3
sleep 0.7
# GO... > Folder > Places > "Shared place"
xdotool key Down; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.6
xdotool key Return
for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
check "the folder was handed to the desktop" grep -qF "file://${target// /%20}" "$WORK/opened"

xdotool mousemove 5 1 click 3
sleep 0.7
xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended after Exit"
check "executed action stored" grep -qF "2Shared place=$target" "$prog/Setting.ini"
check "one best-links record" [ "$(stat -c %s "$prog/bestlink.dbl")" -eq 1040 ]
check "datafile untouched" grep -q '<a href=' "$prog/places.html"
finish
