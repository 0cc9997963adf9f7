#!/bin/bash
# Editing a section's links from the keyboard: Ctrl+M marks a link, Ctrl+minus puts a divider
# before the selected link, Delete removes a link and Ctrl+Z brings it back, Ctrl+Up moves one,
# Ctrl+C and Ctrl+V copy one into another section, the add-link dialog adds an e-mail address,
# and Ctrl+F finds a link in a later section for Delete. F2 saves, and the datafile holds the
# result.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '<HTML>\r\n<a_section>\r\nTools\r\n<!--(files)-->\r\n<br>\r\n<a href="/bin/ed">Ed</a>\r\n<br>\r\n<a href="/usr/bin/vi">Vi</a>\r\n<br>\r\n<a href="/bin/sh">Sh</a>\r\n<a_section>\r\nMail\r\n<!--(e-mail)-->\r\n<br>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/docs">Docs</a>\r\n<br>\r\n<a href="https://example.org/blog">Blog</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/datafile.html" >"$prog/Setting.ini"

start_corner "$prog"
open_settings

# A click below the three links gives the list the focus; Home selects the first link.
xdotool mousemove $((SX + SW / 2)) $((SY + SH * 3 / 5)) click 1
sleep 0.3
# Ctrl+M marks "Ed" with the bullet; Down then selects "Vi", before which Ctrl+minus puts a
# divider.
xdotool key Home
sleep 0.2
xdotool key ctrl+m
sleep 0.2
xdotool key Down
sleep 0.2
xdotool key ctrl+minus
sleep 0.3
# The divider is selected; Down selects "Vi", which Delete removes and Ctrl+Z brings back.
xdotool key Down Delete
sleep 0.3
xdotool key ctrl+z
sleep 0.3
# "Sh" is last; Ctrl+Up moves it above "Vi". Ctrl+C copies it.
xdotool key End ctrl+Up
sleep 0.3
xdotool key ctrl+c
sleep 0.2
# F4 lists the other sections, Mail first. A click gives its list the focus, and Ctrl+V pastes
# "Sh" there.
xdotool key F4
sleep 0.5
xdotool key Down Return
sleep 0.5
xdotool mousemove $((SX + SW / 2)) $((SY + SH * 3 / 5)) click 1
sleep 0.3
xdotool key ctrl+v
sleep 0.3
# Ctrl+Alt+I opens the add-link dialog for an e-mail address.
xdotool key ctrl+alt+i
dialog=$(wait_window '^Add e-mail$' 10) || { fail "the add-link dialog opens"; finish; }
pass "Ctrl+Alt+I in an e-mail section opens \"Add e-mail\""
xdotool windowactivate --sync "$dialog" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "ann@example.org"
xdotool key Tab space
sleep 0.5
check "the dialog closed" [ -z "$(search_windows --onlyvisible --name '^Add e-mail$' 2>/dev/null)" ]
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.2

# Ctrl+F finds a piece of a link in the later Web section, which becomes current; Delete then
# removes the link found.
xdotool key ctrl+f
find=$(wait_window '^Find$' 10) || { fail "the find dialog opens"; finish; }
xdotool windowactivate --sync "$find" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "ORG/DO"
xdotool key Return
sleep 0.7
check "the find dialog closed on the match" [ -z "$(search_windows --onlyvisible --name '^Find$' 2>/dev/null)" ]
check "the title shows the search" [ -n "$(search_windows --onlyvisible --name '^Find - \[ORG/DO\]$' 2>/dev/null)" ]
xdotool key Delete
sleep 0.3
xdotool key F2
for _ in $(seq 50); do grep -q 'ann@example.org' "$prog/datafile.html" && break; sleep 0.1; done
check "Delete removed the link found" bash -c "! grep -q 'example.org/docs' '$prog/datafile.html'"
check "the other link of Web stays" grep -q 'href="https://example.org/blog">Blog</a>' "$prog/datafile.html"

line_of() { grep -n -F "$1" "$prog/datafile.html" | head -n 1 | cut -d: -f1; }
ed=$(line_of 'href="/bin/ed"')
divider=$(line_of 'href="-"')
sh=$(line_of 'href="/bin/sh"')
vi=$(line_of 'href="/usr/bin/vi"')
check "Ctrl+M stored the mark in the name" grep -q 'href="/bin/ed">•Ed</a>' "$prog/datafile.html"
check "the divider was saved" [ -n "$divider" ]
check "Ctrl+Z brought Vi back" [ -n "$vi" ]
check "Ed, the divider, Sh, Vi" [ -n "$ed" ] && [ "$ed" -lt "$divider" ] && [ "$divider" -lt "$sh" ] && [ "$sh" -lt "$vi" ]
check "Ctrl+V pasted Sh into the Mail section" grep -q 'href="mailto:/bin/sh">Sh</a>' "$prog/datafile.html"
check "the address was saved as a mailto link" grep -q 'href="mailto:ann@example.org">ann@example.org</a>' "$prog/datafile.html"
finish
