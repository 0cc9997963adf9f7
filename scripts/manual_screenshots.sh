#!/bin/bash
# Takes the manual's screenshots from the real program on a private X server with openbox:
# the launch menu opened down to a section's links, and the settings window. Writes
# docs/images/launch_menu.png and docs/images/settings_window.png.
#
# usage: scripts/manual_screenshots.sh [BUILD_FOLDER]     (default: build)
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m -- "${1:-$top/build}")
export VARNIMO_BIN=$build/varnimo
[ -x "$VARNIMO_BIN" ] || { echo "manual_screenshots: $VARNIMO_BIN is missing (build varnimo)"; exit 2; }
. "$top/tests/e2e/lib.sh"
export QT_QPA_PLATFORM=xcb
start_display
prog=$(new_program_folder)
marker='<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>'
{
    printf '<HTML>\r\n%s\r\n' "$marker"
    printf '<a_section>\r\nWork\r\n<!--(websites)-->\r\n<br>\r\n'
    printf '<a href="https://mail.example.org/">Mail</a>\r\n<br>\r\n'
    printf '<a href="https://calendar.example.org/">Calendar</a>\r\n<br>\r\n'
    printf '<a href="https://wiki.example.org/">Team wiki</a>\r\n'
    printf '<a_section>\r\nReading\r\n<!--(websites)-->\r\n<br>\r\n'
    printf '<a href="https://news.example.org/">News</a>\r\n'
    printf '<a_section>\r\nPlaces\r\n<!--(folder)-->\r\n<br>\r\n<a href="/tmp">Temporary files</a>\r\n'
    printf '</HTML>\r\n'
} >"$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/datafile.html" \
    >"$prog/Setting.ini"
start_corner "$prog"
mkdir -p "$top/docs/images"
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null || { echo "manual_screenshots: no launch menu"; exit 1; }
sleep 0.4
for key in Down Right Down Right Right; do xdotool key "$key"; sleep 0.4; done
sleep 0.5
import -window root -crop 560x110+0+0 "$top/docs/images/launch_menu.png"
xdotool key Escape Escape Escape Escape
sleep 0.5
open_settings
sleep 0.3
import -window "$SETTINGS" "$top/docs/images/settings_window.png"
echo "manual_screenshots: wrote docs/images/launch_menu.png and docs/images/settings_window.png"
