#!/bin/bash
# The corner window sits in the corner "Setting.ini" names, with the built-in picture mirrored
# so that its white edges run along the screen's edges.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)

# key, expected x y, pixel that must be white (the picture's outer corner), gray inner corner
while read -r key x y wx wy gx gy; do
    printf '[position]\r\nscreen__lt=0\r\n%s=1\r\n' "$key" >"$prog/Setting.ini"
    start_app "$prog"
    win=$(wait_window '^Varnimo, Ver') || { fail "$key: corner window shown"; continue; }
    check "$key: window at $x,$y" [ "$(window_geometry "$win")" = "$x $y 12 12" ]
    red() { convert "$WORK/$key.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)]" info:; }
    # The picture is there once the window has been painted, which a loaded machine delays.
    for _ in $(seq 50); do
        import -window root -crop "12x12+$x+$y" "$WORK/$key.png"
        [ "$(red "$wx" "$wy")" = 255 ] && [ "$(red "$gx" "$gy")" = 128 ] && break
        sleep 0.1
    done
    check "$key: outer edge white" [ "$(red "$wx" "$wy")" = 255 ]
    check "$key: inner edge gray" [ "$(red "$gx" "$gy")" = 128 ]
    kill "$APP_PID"; wait_exit "$APP_PID" 5
done <<'ROWS'
screen__lt 0 0 0 5 1 5
screen__rt 1012 0 11 5 10 5
screen__rb 1012 756 11 6 10 6
screen__lb 0 756 0 6 1 6
ROWS
finish
