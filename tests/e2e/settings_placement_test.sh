#!/bin/bash
# The settings window's placement under a window manager with real frames: a first window is
# centred on the screen with its title bar on it, and closing and opening it again three times
# leaves it where it was. A placement stored on a larger monitor is pulled back on screen.
. "$(dirname "$0")/lib.sh"
start_display

# frame_of ID: "LEFT TOP WIDTH HEIGHT" of the window's frame (client plus _NET_FRAME_EXTENTS).
frame_of() {
    local id=$1 x y w h l r t b
    read -r x y w h <<<"$(window_geometry "$id")"
    read -r l r t b <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) $t"
}

open_settings() {
    xdotool mousemove 5 1 click 3
    wait_popup "$CORNER" >/dev/null || return 1
    sleep 0.4
    xdotool key Up Up Return
    SETTINGS=$(wait_window '^Varnimo - ') || return 1
    sleep 1
}

close_settings() {
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
    xdotool key alt+F4
    for _ in $(seq 50); do
        [ -z "$(search_windows --onlyvisible --name '^Varnimo - ' 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}

on_screen() { # on_screen LEFT TOP WIDTH HEIGHT TITLEBAR: the whole title bar on the 1024x768 screen
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1024 ] && [ $(($2 + $5)) -le 768 ]
}

prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\n' >"$prog/Setting.ini"
start_app "$prog"
CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
wait_quiet "$prog/datafile.html" "$prog/Setting.ini"

open_settings || { fail "settings window opened"; finish; }
read -r left top width height bar <<<"$(frame_of "$SETTINGS")"
echo "first frame: $left $top $width $height (title bar $bar)"
check "the title bar is real" [ "$bar" -gt 0 ]
check "first window: title bar on screen" on_screen "$left" "$top" "$width" "$height" "$bar"
check "first window: centred across" [ $((left + width / 2 - 512)) -ge -2 ] && [ $((left + width / 2 - 512)) -le 2 ]
check "first window: centred down" [ $((top + height / 2 - 384)) -ge -2 ] && [ $((top + height / 2 - 384)) -le 2 ]
first="$left $top"
close_settings || fail "settings window closed"
stored=$(grep -E '^(left|top)=' "$prog/Setting.ini" | tr -d '\r' | tr '\n' ' ')
check "the frame's position was stored ($stored)" [ "$stored" = "left=$left top=$top " ]

for round in 1 2 3; do
    open_settings || { fail "settings window opened again ($round)"; finish; }
    read -r left top width height bar <<<"$(frame_of "$SETTINGS")"
    check "reopened $round: same place ($left $top)" [ "$left $top" = "$first" ]
    close_settings || fail "settings window closed ($round)"
done
stored=$(grep -E '^(left|top)=' "$prog/Setting.ini" | tr -d '\r' | tr '\n' ' ')
check "the stored position did not move ($stored)" [ "$stored" = "left=${first% *} top=${first#* } " ]

# A placement from a larger monitor that is gone.
xdotool key --window "$CORNER" ctrl+Tab 2>/dev/null
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null
sleep 0.4
xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended"
sed -i 's/^left=.*/left=2400\r/; s/^top=.*/top=1500\r/' "$prog/Setting.ini"
start_app "$prog"
CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown again"; finish; }
sleep 1
open_settings || { fail "settings window opened from the far placement"; finish; }
read -r left top width height bar <<<"$(frame_of "$SETTINGS")"
echo "far frame: $left $top $width $height"
check "a far placement is pulled back on screen" on_screen "$left" "$top" "$width" "$height" "$bar"
finish
