#!/bin/bash
# Files dragged from a real Thunar window onto the corner picture, one named with a line break
# and one whose name is not UTF-8: each is a new link, in Setting.ini at once, and after a
# restart still there with the file system's bytes, so that it runs.
. "$(dirname "$0")/lib.sh"
start_display
for program in thunar dbus-launch; do
    command -v "$program" >/dev/null || { fail "$program is not installed"; finish; }
done
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
eval "$(dbus-launch --sh-syntax)"
PIDS+=("$DBUS_SESSION_BUS_PID")
# Files open through a stand-in for the desktop's handler that records what it is given.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

files="$WORK/Drop folder"
mkdir -p "$files"
touch "$files/a first.txt" "$files/new"$'\n'"line.txt" "$files/caf"$'\xe9'".txt" "$files/z last.txt"

prog=$(new_program_folder)
# The right bottom corner: Thunar keeps small windows of its own at the top left.
printf '[setting]\r\nsplash_window_visible=0\r\n[position]\r\nscreen__lt=0\r\nscreen__rb=1\r\n' \
    >"$prog/Setting.ini"
start_corner "$prog"
read -r cx cy cw ch < <(window_geometry "$CORNER")
# The window's shape is the picture's drawn pixels: at the right bottom its edge runs up the
# right side, two pixels in.
drop_x=$((cx + cw - 2)) drop_y=$((cy + 3))

thunar "$files" >"$WORK/thunar.log" 2>&1 &
PIDS+=($!)
thunar_window=$(wait_window '^Drop folder - Thunar$' 30) || { fail "Thunar shows the folder"; finish; }
xdotool windowmove --sync "$thunar_window" 300 200 windowsize --sync "$thunar_window" 600 400
xdotool windowactivate --sync "$thunar_window"
sleep 1
read -r tx ty _ _ < <(window_geometry "$thunar_window")
xdotool key ctrl+a
sleep 0.5
# The icon view lays the files out from the top left of its pane: "a first.txt" comes first.
x=$((tx + 236)) y=$((ty + 142))
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
# Past the drag threshold, then in steps to the picture, with a last small move on it.
while [ "$x" -ne "$drop_x" ] || [ "$y" -ne "$drop_y" ]; do
    x=$((x + 20 < drop_x ? x + 20 : drop_x)) y=$((y + 20 < drop_y ? y + 20 : drop_y))
    xdotool mousemove "$x" "$y"
    sleep 0.03
done
sleep 0.3
xdotool mousemove "$drop_x" $((drop_y + 1))
sleep 0.3
xdotool mousemove "$drop_x" "$drop_y"
sleep 0.5
xdotool mouseup 1

new_link_line() { # the [new_links] line of a file of the drop folder, its name escaped as $1
    printf '%s+&&&+%s=%s' "$files/$1" "$files/$1" "$2"
}
for _ in $(seq 50); do grep -qF 'z last.txt' "$prog/Setting.ini" && break; sleep 0.1; done
check "the plain names are stored as before" \
    grep -qF "$(new_link_line 'a first.txt' 1)" "$prog/Setting.ini"
check "the line break is stored escaped" \
    grep -qF "$(new_link_line 'new\x0Aline.txt' 1b)" "$prog/Setting.ini"
check "the byte that is not UTF-8 is stored escaped" \
    grep -qF "$(new_link_line 'caf\xE9.txt' 1b)" "$prog/Setting.ini"
check "the link after them is stored too" \
    grep -qF "$(new_link_line 'z last.txt' 1)" "$prog/Setting.ini"
check "Setting.ini stays UTF-8" iconv -f UTF-8 -t UTF-8 "$prog/Setting.ini" -o /dev/null

# Exit, once the sign that shows a new link has gone, and start again.
sleep 2
xdotool mousemove "$drop_x" "$drop_y" click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; finish; }
# Off the menu, which opens under the pointer, so that no entry is chosen by hovering.
xdotool mousemove 100 100
sleep 0.4
xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended after Exit"
start_corner "$prog"
check "all four new links are still stored" [ "$(grep -c '+&&&+' "$prog/Setting.ini")" -eq 4 ]

# GO... > New links > the second one, "caf\xe9.txt": it runs as the file it is.
xdotool mousemove "$drop_x" "$drop_y" click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens after the restart"; finish; }
xdotool mousemove 100 100
sleep 0.4
xdotool key Down; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Down; sleep 0.4
xdotool key Return
for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
check "the new link whose name is not UTF-8 opens that very file" \
    grep -qxF "file://${files// /%20}/caf%E9.txt" "$WORK/opened"
finish
