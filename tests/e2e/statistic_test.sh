#!/bin/bash
# "Sections" > "Statistic": the counts in their dialog; Yes appends a report block to
# Log_st.txt in the program folder, and the Sections menu's log entry then opens it in the text
# editor.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
start_corner "$prog"
open_settings
# sections_menu_last: opens the menu bar's sixth menu, "Sections", and chooses its last
# enabled entry.
sections_menu_last() {
    settings_menu 5
    xdotool key Up Return
}

# Without a log its entry is off, so the last one is "Statistic".
sections_menu_last
dialog=$(wait_window '^Statistic$' 10) || { fail "the statistic opens"; finish; }
pass "the statistic opens"
xdotool windowactivate --sync "$dialog" 2>/dev/null
xdotool key Return
for _ in $(seq 30); do [ -s "$prog/Log_st.txt" ] && break; sleep 0.1; done
check "Yes appends a block to Log_st.txt" grep -q $'^Sections - 1\r$' "$prog/Log_st.txt"
check "the block lists the section's link" grep -qF "Shared place" "$prog/Log_st.txt"

xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.5
sections_menu_last
editor=$(wait_window '^Text Editor   ' 10) || { fail "the log opens in the editor"; finish; }
check "the editor shows Log_st.txt" \
    [ "$(xdotool getwindowname "$editor")" = "Text Editor   $prog/Log_st.txt" ]
finish
