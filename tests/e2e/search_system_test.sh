#!/bin/bash
# Plain text typed as a website becomes a search: in a websites section, the add-link dialog
# takes "rust borrow", the search system list offers the systems of the settings file, and the
# first one gives "Find text [rust borrow] in DuckDuckGo" with that system's address in front.
# Ctrl+R hands it to the desktop's default browser, F2 writes it.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '<HTML>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n[Search_system]\r\nDuckDuckGo=https://duckduckgo.com/?q=\r\nWikipedia=https://en.wikipedia.org/w/index.php?search=\r\n' \
    "$prog/datafile.html" >"$prog/Setting.ini"
stub_default_browser
start_corner "$prog"
open_settings
xdotool mousemove $((SX + SW / 2)) $((SY + SH * 3 / 5)) click 1
sleep 0.3
# The item buttons' "Add" (the menu's Ctrl+Alt+I would hold Ctrl, which asks for files).
xdotool mousemove $((SX + SW - 34)) $((SY + 127)) click 1
dialog=$(wait_window '^Add ' 10) || { fail "the add-link dialog opens"; finish; }
xdotool windowactivate --sync "$dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "rust borrow"
xdotool key Tab space
choice=$(wait_window '^Search system$' 10) || { fail "the search systems are offered"; finish; }
pass "plain text offers the search systems"
xdotool windowactivate --sync "$choice" 2>/dev/null
xdotool key Return
sleep 0.7
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
# A click selects the new link, the list's second row; Ctrl+R runs it.
xdotool mousemove $((SX + 166)) $((SY + 133)) click 1
sleep 0.3
xdotool key ctrl+r
# The browser gets the address as one argument, its blank as typed.
check "the search runs in the desktop's default browser" \
    wait_opened "https://duckduckgo.com/?q=rust borrow"
# Running a link minimises the settings window; it comes back for F2.
sleep 0.5
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.5
xdotool key F2
sleep 1.5
check "the search is a link of the section" \
    grep -qF '<a href="https://duckduckgo.com/?q=rust borrow">Find text [rust borrow] in DuckDuckGo</a>' \
    "$prog/datafile.html"
finish
