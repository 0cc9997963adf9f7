#!/bin/bash
# The corner window appears in the left top corner with the built-in picture, has no taskbar
# entry, and Exit from its menu ends the program cleanly.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
start_app "$prog"

win=$(wait_window '^Varnimo, Ver\. 1\.4\.6, HTML/Data$') || { fail "corner window shown"; finish; }
pass "corner window shown with its title"
check "corner window at 0,0 and 12x12" [ "$(window_geometry "$win")" = "0 0 12 12" ]
state=$(xprop -id "$win" _NET_WM_STATE)
check "no taskbar entry" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state"
check "not in the pager" grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state"

# The built-in picture: a white top edge ending in gray, the transparent middle shows the
# black root window.
sleep 0.5
import -window root -crop 12x12+0+0 "$WORK/corner.png"
pixel() { convert "$WORK/corner.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:; }
check "top edge white" [ "$(pixel 0 0)" = "255,255,255" ]
check "top right pixel gray" [ "$(pixel 11 0)" = "128,128,128" ]
check "inner edge gray" [ "$(pixel 5 1)" = "128,128,128" ]
check "transparent middle shows the desktop" [ "$(pixel 6 6)" = "0,0,0" ]

check "settings file written with the current section" grep -q '^sec_active_type=0' "$prog/Setting.ini"
check "icon sample files created" [ "$(ls "$prog/Temp" | wc -l)" -eq 41 ]

# Right click (mouse mode 1 by default) opens the launch menu; Up then Return picks "Exit".
# The click lands on an opaque pixel: the transparent ones belong to the desktop.
xdotool mousemove 5 1 click 3
sleep 0.7
xdotool key Up Return
if wait_exit "$APP_PID" 10; then
    check "exit code 0 after Exit" [ "$EXIT_CODE" -eq 0 ]
else
    fail "program ended after Exit"
fi
check "best links file written at shutdown" [ -f "$prog/bestlink.dbl" ]
check "no temporary files left" [ -z "$(find "$prog" -maxdepth 1 -name '.*.??????' -print -quit)" ]
finish
