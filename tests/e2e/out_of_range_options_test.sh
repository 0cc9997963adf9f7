#!/bin/bash
# Numbers in Setting.ini beyond what the options view offers are read as its nearest end, and
# text that is no number as the default: a mouse button of 257 still lets a left click open the
# launch menu, and Save writes the numbers as they were read.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\nbest_link=1000\r\nhot_key_select=-7\r\n[length]\r\nitems=-1\r\nex_ac_items=250\r\n[mouse]\r\nbutton=257\r\n[menu]\r\nadd_remember=many\r\n' \
    >"$prog/Setting.ini"
start_corner "$prog"

# 257 is "left and right"; taken as it is, it was the right button alone.
menu_opens() { wait_popup "$CORNER" >/dev/null; }
xdotool mousemove 5 1 click 1
check "a left click opens the launch menu" menu_opens
xdotool key Escape
sleep 0.5
check "the menu closed" [ -z "$(popup_ids "$CORNER")" ]

open_settings
xdotool key F2
# the file holds button=257 until the save, so the whole line is matched
for _ in $(seq 50); do grep -q $'^button=2\r$' "$prog/Setting.ini" && break; sleep 0.1; done
value() { sed -n "s/^$1=\\(.*\\)\\r\$/\\1/p" "$prog/Setting.ini"; }
check "the mouse button is saved as 2" [ "$(value button)" = 2 ]
check "the caption length -1 is saved as 0" [ "$(value items)" = 0 ]
check "the executed actions' caption length 250 as 100" [ "$(value ex_ac_items)" = 100 ]
check "the best links' 1000 as 75" [ "$(value best_link)" = 75 ]
check "the hot key -7 as 0" [ "$(value hot_key_select)" = 0 ]
check "'many' executed actions as the default 5" [ "$(value add_remember)" = 5 ]
finish
