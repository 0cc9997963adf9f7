#!/bin/bash
# Links taken from the windows of other programs, read over the accessibility bus: a double
# click on the corner picture takes the page of a real Chromium and then the folder of a real
# Thunar into "New links"; "Explorers..." of the settings window takes them into a websites and
# a folder section, and F2 writes them into the datafile.
. "$(dirname "$0")/lib.sh"
for program in chromium thunar dbus-launch; do
    command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done
start_display
# A session bus of this display alone, so its accessibility bus is this test's own.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
eval "$(dbus-launch --sh-syntax)"
PIDS+=("$DBUS_SESSION_BUS_PID")

pages="$WORK/web pages"
music="$WORK/Music folder"
mkdir -p "$pages" "$music"
printf '<html><head><title>Local Test Page</title></head><body><h1>Hello</h1></body></html>\n' \
    >"$pages/page one.html"

# Chromium is on the accessibility bus only when asked at its start.
ACCESSIBILITY_ENABLED=1 chromium --no-sandbox --no-first-run --no-default-browser-check \
    --disable-gpu --password-store=basic --user-data-dir="$WORK/chromium" \
    --window-position=200,100 --window-size=700,500 "file://$pages/page%20one.html" \
    >"$WORK/chromium.log" 2>&1 &
PIDS+=($!)
browser=$(wait_window '^Local Test Page - Chromium$' 60) || { fail "Chromium shows the page"; finish; }
thunar "$music" >"$WORK/thunar.log" 2>&1 &
PIDS+=($!)
files=$(wait_window '^Music folder - Thunar$' 30) || { fail "Thunar shows the folder"; finish; }

prog=$(new_program_folder)
printf '<HTML>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n<a_section>\r\nPlaces\r\n<!--(folder)-->\r\n<br>\r\n<a href="/tmp">Temp</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\nedit_name_url=0\r\n' \
    "$prog/datafile.html" >"$prog/Setting.ini"
start_app "$prog"
corner=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
sleep 1

# new_link_line NAME TARGET: whether [new_links] holds the link.
new_link_line() { tr -d '\r' <"$prog/Setting.ini" | grep -qxF "$1+&&&+$2=$3"; }

# In the right-button mode any double click on the picture captures; the default picture is
# a corner mark whose lines alone take the mouse.
capture_from() { # capture_from WINDOW
    xdotool windowactivate --sync "$1" 2>/dev/null
    sleep 0.5
    xdotool mousemove 5 1 click --repeat 2 --delay 80 1
    sleep 2
}
capture_from "$browser"
check "the corner takes Chromium's page as a new link" \
    new_link_line "Local Test Page" "$pages/page one.html" 1
capture_from "$files"
check "the corner takes Thunar's folder as a new link" new_link_line "Music folder" "$music" 2

# The settings window from the launch menu.
xdotool mousemove 5 1 click 3
wait_popup "$corner" >/dev/null || { fail "launch menu opens"; finish; }
sleep 0.4
xdotool key Up Up Return
settings=$(wait_window '^Varnimo - ') || { fail "settings window shown"; finish; }
sleep 1

# explorers_behind WINDOW: brings WINDOW right behind the settings window and runs
# "Add link... " > "Explorers...": the menu bar's first menu, two to the left (round to the
# end), and the middle of the menu's three entries.
explorers_behind() {
    xdotool windowactivate --sync "$1" 2>/dev/null
    sleep 0.5
    xdotool windowactivate --sync "$settings" 2>/dev/null
    sleep 0.5
    read -r x y w h < <(window_geometry "$settings")
    xdotool mousemove $((x + 15)) $((y + 10)) click 1
    sleep 0.4
    xdotool key Left
    sleep 0.3
    xdotool key Left
    menu=$(wait_popup "$corner") || { fail "the Add link menu opens"; return; }
    sleep 0.4
    read -r mx my mw mh < <(window_geometry "$menu")
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1
    sleep 2
}

# The first section, "Web", is current.
explorers_behind "$browser"
# The second section next.
xdotool key F4
sleep 0.5
xdotool key Down Return
sleep 0.5
explorers_behind "$files"
xdotool windowactivate --sync "$settings" 2>/dev/null
xdotool key F2
sleep 2
check "\"Explorers...\" takes Chromium's page into the websites section" \
    grep -qF "<a href=\"$pages/page one.html\">Local Test Page</a>" "$prog/datafile.html"
check "\"Explorers...\" takes Thunar's folder into the folder section" \
    grep -qF "<a href=\"$music\">Music folder</a>" "$prog/datafile.html"
finish
