#!/bin/bash
# Links taken from the windows of other programs, read over the accessibility bus: the command
# line's --capture takes the page of a real Chromium and a double click on the corner picture
# the folder of a real Thunar into "New links"; "Explorers..." of the settings window takes them into a websites and
# a folder section, and F2 writes them into the datafile.
. "$(dirname "$0")/lib.sh"
start_display
start_capture_programs || finish
browser=$BROWSER_WINDOW
files=$FILES_WINDOW
pages=$CAPTURE_PAGES
music=$CAPTURE_FOLDER

prog=$(new_program_folder)
printf '<HTML>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n<a_section>\r\nPlaces\r\n<!--(folder)-->\r\n<br>\r\n<a href="/tmp">Temp</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\nedit_name_url=0\r\n' \
    "$prog/datafile.html" >"$prog/Setting.ini"
start_corner "$prog"

# new_link_line NAME TARGET: whether [new_links] holds the link.
new_link_line() { tr -d '\r' <"$prog/Setting.ini" | grep -qxF "$1+&&&+$2=$3"; }

# In the right-button mode any double click on the picture captures; the default picture is
# a corner mark whose lines alone take the mouse.
capture_from() { # capture_from WINDOW
    xdotool windowactivate --sync "$1" 2>/dev/null
    sleep 0.5
    xdotool mousemove 5 1 click --repeat 2 --delay 80 1
    sleep 2
}
# The command line's --capture does what the double click does, from a desktop's key binding.
xdotool windowactivate --sync "$browser" 2>/dev/null
sleep 0.5
(cd "$WORK" && "$prog/varnimo" --capture)
check "--capture was taken" [ $? -eq 0 ]
sleep 2
check "--capture takes Chromium's page as a new link" \
    new_link_line "Local Test Page" "$pages/page one.html" 1
capture_from "$files"
check "the corner takes Thunar's folder as a new link" new_link_line "Music folder" "$music" 2

open_settings

# The first section, "Web", is current.
explorers_behind "$browser"
# The second section next.
xdotool key F4
sleep 0.5
xdotool key Down Return
sleep 0.5
explorers_behind "$files"
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
xdotool key F2
sleep 2
check "\"Explorers...\" takes Chromium's page into the websites section" \
    grep -qF "<a href=\"$pages/page one.html\">Local Test Page</a>" "$prog/datafile.html"
check "\"Explorers...\" takes Thunar's folder into the folder section" \
    grep -qF "<a href=\"$music\">Music folder</a>" "$prog/datafile.html"
finish
