#!/bin/bash
# The corner window's picture file, mouse modes and menu placement: a 40x30 picture shows at
# 24x24; in the right-button mode a right click opens the launch menu at the cursor (with its
# painted margin) and a left click does not; the hot key and Alt+Q open their menus at the
# corner; in the left-button mode it is the other way round, in the right bottom corner.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
convert -size 40x30 xc:'rgb(0,0,255)' "BMP3:$WORK/picture.bmp"
printf '[Image]\r\nPath= %s \r\n' "$WORK/picture.bmp" >>"$prog/Setting.ini"

start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
sleep 1
check "a 40x30 picture shows at 24x24 in the left top corner" \
    [ "$(window_geometry "$corner")" = "0 0 24 24" ]
check "the picture's pixels fill the window" [ "$(screen_pixel 23 23)" = "0,0,255" ]

xdotool mousemove 20 20 click 1
sleep 1
check "mode 1: a left click opens nothing" [ -z "$(popup_ids "$corner")" ]

xdotool mousemove 20 20 click 3
if menu=$(wait_popup "$corner"); then
    pass "mode 1: a right click opens the launch menu"
    sleep 0.5
    read -r x y w h <<<"$(window_geometry "$menu")"
    check "the launch menu opens at the cursor" [ "$x" -ge 18 -a "$x" -le 22 -a "$y" -ge 18 -a "$y" -le 22 ]
    check "margin colour" [ "$(screen_pixel $((x + 8)) $((y + 3)))" = "164,148,144" ]
    check "gray margin line" [ "$(screen_pixel $((x + 19)) $((y + 3)))" = "128,128,128" ]
    check "white margin line" [ "$(screen_pixel $((x + 20)) $((y + 3)))" = "255,255,255" ]
    # GO... > Folder > Places > "Shared place": the run makes "Places" a recent section.
    for key in Down Right Right Right; do xdotool key "$key"; sleep 0.4; done
    xdotool key Return
    for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
    check "the link ran" [ -s "$WORK/opened" ]
else
    fail "mode 1: a right click opens the launch menu"
fi
sleep 0.5

xdotool mousemove 500 400 key alt+q
if menu=$(wait_popup "$corner"); then
    read -r x y w h <<<"$(window_geometry "$menu")"
    check "Alt+Q opens the recent sections at the corner" [ "$x" -le 1 -a "$y" -le 1 ]
    xdotool key Escape
else
    fail "Alt+Q opens the recent sections menu"
fi
sleep 0.5
xdotool key ctrl+Tab
if menu=$(wait_popup "$corner"); then
    read -r x y w h <<<"$(window_geometry "$menu")"
    check "the hot key opens the launch menu at the corner" [ "$x" -le 1 -a "$y" -le 1 ]
    xdotool key Up Return
    wait_exit "$APP_PID" 10 || fail "program ended after Exit"
else
    fail "the hot key opens the launch menu"
    kill "$APP_PID"; wait_exit "$APP_PID" 5
fi

# The left-button mode in the right bottom corner.
printf '[mouse]\r\nbutton=0\r\n[position]\r\nscreen__lt=0\r\nscreen__rb=1\r\n' >>"$prog/Setting.ini"
start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown again"; finish; }
sleep 1
check "right bottom corner" [ "$(window_geometry "$corner")" = "1000 744 24 24" ]
xdotool mousemove 1010 755 click 3
sleep 1
check "mode 0: a right click opens nothing" [ -z "$(popup_ids "$corner")" ]
xdotool mousemove 1010 755 click 1
if menu=$(wait_popup "$corner"); then
    pass "mode 0: a left click opens the launch menu"
    xdotool key Escape
else
    fail "mode 0: a left click opens the launch menu"
fi
sleep 0.5
xdotool mousemove 500 400 key ctrl+Tab
if menu=$(wait_popup "$corner"); then
    sleep 0.3
    read -r x y w h <<<"$(window_geometry "$menu")"
    check "the hot key menu ends in the right bottom corner" [ $((x + w)) -ge 1020 -a $((y + h)) -ge 764 ]
    xdotool key Escape
else
    fail "the hot key opens the launch menu in the right bottom corner"
fi
finish
