#!/bin/bash
# Type to search in the launch menu: Ctrl+Tab, a few letters of a link in a later section and
# Enter run it through the desktop's handler, and it is remembered as an executed action. Esc
# clears the field and then closes the menu; Backspace on an empty field brings the plain menu.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
mkdir -p "$prog/docs"
for n in 1 2 3; do echo "report $n" >"$prog/docs/report $n.txt"; done
{
    printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n'
    printf '<a_section>\r\nTools\r\n<!--(files)-->\r\n'
    printf '<br>\r\n<a href="%s">Report one</a>\r\n' "$prog/docs/report 1.txt"
    printf '<br>\r\n<a href="%s">Report two</a>\r\n' "$prog/docs/report 2.txt"
    printf '<a_section>\r\nWeb\r\n<!--(websites)-->\r\n'
    printf '<br>\r\n<a href="https://www.debian.org/News/">Debian news</a>\r\n'
    printf '<a_section>\r\nLater\r\n<!--(files)-->\r\n'
    printf '<br>\r\n<a href="%s">Quarterly plan</a>\r\n' "$prog/docs/report 3.txt"
    printf '</HTML>\r\n'
} >"$prog/places.html"
start_corner "$prog"

# Esc clears the field, a second Esc closes the menu.
xdotool key ctrl+Tab
wait_popup "$CORNER" >/dev/null || { fail "Ctrl+Tab opens the launch menu"; finish; }
sleep 0.5
xdotool type --delay 60 "zz"
sleep 0.3
xdotool key Escape
sleep 0.3
check "the first Esc leaves the menu open" [ -n "$(popup_ids "$CORNER")" ]
xdotool key Escape
sleep 0.5
check "the second Esc closes it" [ -z "$(popup_ids "$CORNER")" ]

# A few letters of the link in the last section, and Enter.
xdotool key ctrl+Tab
wait_popup "$CORNER" >/dev/null || { fail "Ctrl+Tab opens the launch menu again"; finish; }
sleep 0.5
xdotool type --delay 60 "qplan"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
check "Enter ran the found link through the desktop's handler" grep -qE 'report( |%20)3\.txt' "$WORK/opened"
check "and nothing else" [ "$(wc -l <"$WORK/opened")" -eq 1 ]

# Backspace on the emptied field brings the plain menu back: its last entry is Exit.
xdotool key ctrl+Tab
wait_popup "$CORNER" >/dev/null || { fail "the launch menu opens a third time"; finish; }
sleep 0.5
xdotool type --delay 60 "r"
sleep 0.3
xdotool key BackSpace BackSpace
sleep 0.4
xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "Exit from the plain menu ended the program"
executed=$(grep -A3 '^\[menu_often\]' "$prog/Setting.ini")
check "the found link is remembered as an executed action" \
    grep -qF "Quarterly plan=$prog/docs/report 3.txt" <<<"$executed"
finish
