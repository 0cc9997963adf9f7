#!/bin/bash
# Enter in the add-link dialog accepts the captured address as shown: with "Editing added link"
# on (the default), a web page captured from a real Chromium, through the corner picture and
# through "Explorers..." of the settings window, is stored as captured, not as the first entry
# of the address field's list ("http://www.").
. "$(dirname "$0")/lib.sh"
start_display
start_capture_programs || finish
browser=$BROWSER_WINDOW

# A web address, so the dialog is the websites one whose list starts with "http://www.".
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '<html><head><title>Served Page</title></head><body><h1>Served</h1></body></html>\n' \
    >"$CAPTURE_PAGES/served.html"
python3 -m http.server --bind 127.0.0.1 --directory "$CAPTURE_PAGES" "$port" \
    >"$WORK/http.log" 2>&1 &
PIDS+=($!)
address="http://127.0.0.1:$port/served.html"
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('$address')" 2>/dev/null && break
    sleep 0.1
done
xdotool windowactivate --sync "$browser" 2>/dev/null
sleep 0.5
xdotool key ctrl+l
sleep 0.3
xdotool type --delay 20 "$address"
xdotool key Return
wait_window '^Served Page - Chromium$' 30 >/dev/null || { fail "Chromium shows the served page"; finish; }

prog=$(new_program_folder)
printf '<HTML>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n</HTML>\r\n' \
    >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' \
    "$prog/datafile.html" >"$prog/Setting.ini"
start_corner "$prog"

# enter_in_dialog WHAT: waits for the websites add-link dialog and presses Enter in it, where
# the address field has the focus.
enter_in_dialog() {
    local dialog
    dialog=$(wait_window '^Add websites$' 15) || { fail "$1: the add-link dialog shows"; return 1; }
    pass "$1: the add-link dialog shows"
    xdotool windowactivate --sync "$dialog" 2>/dev/null
    sleep 0.5
    xdotool key Return
    sleep 1
    check "$1: Enter closed the dialog" \
        [ -z "$(search_windows --onlyvisible --name '^Add websites$' 2>/dev/null)" ]
}

# The corner picture's double click takes the front window's page into "New links".
xdotool windowactivate --sync "$browser" 2>/dev/null
sleep 0.5
xdotool mousemove 5 1 click --repeat 2 --delay 80 1
enter_in_dialog "corner"
sleep 1
check "corner: the new link is the captured address" \
    bash -c "tr -d '\r' <'$prog/Setting.ini' | grep -qxF 'Served Page+&&&+$address=3'"
check "corner: no new link is the list's first entry" \
    bash -c "! grep -qF 'http://www.' '$prog/Setting.ini'"

# "Add link... " > "Explorers...", with the browser right behind the settings window.
open_settings
explorers_behind "$browser" 0 || finish
enter_in_dialog "settings window"
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
xdotool key F2
sleep 2
check "settings window: F2 stores the captured address" \
    grep -qF "<a href=\"$address\">Served Page</a>" "$prog/datafile.html"
check "settings window: no link is the list's first entry" \
    bash -c "! grep -qF 'http://www.' '$prog/datafile.html'"
# What was stored, when a check failed.
[ "$FAILURES" -ne 0 ] && { grep -aF '+&&&+' "$prog/Setting.ini"; grep -aF 'href' "$prog/datafile.html"; }
finish
