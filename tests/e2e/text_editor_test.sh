#!/bin/bash
# The text editor over the current datafile: the Edit menu's datafile entry opens it, the link
# is changed by hand and saved with Ctrl+S; the settings window reads the datafile again, so
# the launch menu's link now opens the changed address.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' \
    "$prog/datafile.html" >"$prog/Setting.ini"
stub_default_browser
start_corner "$prog"
open_settings
# The menu bar's second menu is Edit; its last entry is the datafile's.
settings_menu 1
xdotool key Up Return
editor=$(wait_window '^Text Editor   ' 10) || { fail "the editor opens the datafile"; finish; }
check "the editor's caption names the datafile" \
    [ "$(xdotool getwindowname "$editor")" = "Text Editor   $prog/datafile.html" ]
xdotool windowactivate --sync "$editor" 2>/dev/null
sleep 0.5
xdotool key ctrl+a Delete
# The page keeps the marker that makes it a datafile of the program.
for line in '<HTML>' '<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>' '<a_section>' 'Web' '<!--(websites)-->' '<br>' \
    '<a href="https://example.net/changed">Changed</a>' '</HTML>'; do
    xdotool type --delay 5 "$line"
    xdotool key Return
done
sleep 0.3
xdotool key ctrl+s
sleep 1.5
check "Ctrl+S writes the datafile" grep -qF 'https://example.net/changed' "$prog/datafile.html"

# GO... > Websites > Web > the link.
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens again"; finish; }
sleep 0.4
for key in Down Right Right Right; do xdotool key "$key"; sleep 0.4; done
xdotool key Return
check "the launch menu runs the changed link" wait_opened "https://example.net/changed"
finish
