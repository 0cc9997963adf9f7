#!/bin/bash
# Texts that look like markup and paths a browser would misread survive F2 and a restart; a
# section over the link limit leaves its extra links in a link file; the saved page's link to a
# file named with '#' and '%' opens that file in Chromium.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
docs="$WORK/docs"
mkdir -p "$docs"
doc="$docs/my file #1 100%.html"
printf '<html><head><title>Hash Page</title></head><body>x</body></html>\n' >"$doc"
data="$prog/links.html"
{
    printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n'
    printf '<a_section>\r\nFiles\r\n<!--(files)-->\r\n<br>\r\n<a href="%s">Doc</a>\r\n' "$doc"
    printf '<a_section>\r\nMany\r\n<!--(files)-->\r\n'
    for i in $(seq 55); do printf '<br>\r\n<a href="/many/%s">m%s</a>\r\n' "$i" "$i"; done
    printf '</HTML>\r\n'
} >"$data"
printf '[setting]\r\nsplash_window_visible=0\r\n[DataFile]\r\nPath=%s\r\n' "$data" >"$prog/Setting.ini"
start_corner "$prog"
leftover="$prog/links - left over.txt"
for _ in $(seq 50); do [ -f "$leftover" ] && break; sleep 0.1; done
check "the links over the limit went to a link file at once" grep -q '^/many/55' "$leftover"
check "all five of them" [ "$(grep -c '^/many/' "$leftover")" -eq 5 ]
# close_limit_message: the limit message names the file; Return closes it.
close_limit_message() {
    local message
    message=$(wait_window '^Varnimo$' 10) || return 1
    xdotool windowactivate --sync "$message" 2>/dev/null
    xdotool key Return
    for _ in $(seq 50); do
        [ -n "$(search_windows --onlyvisible --name '^Varnimo$')" ] || return 0
        sleep 0.1
    done
    return 1
}
check "the limit message shows at start" close_limit_message
# The settings window reads the datafile again and says the same, with the same file.
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; finish; }
sleep 0.4
xdotool key Up Up Return
check "the settings window's read shows it again" close_limit_message
SETTINGS=$(wait_window '^Varnimo - ') || { fail "settings window shown"; finish; }
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.7
check "and keeps the links in the one link file" [ "$(ls "$prog" | grep -c 'left over')" -eq 1 ]
add_section "Tips <!-- x" || { fail "Insert opens the add-section dialog"; finish; }
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
sleep 0.3
xdotool key F2
for _ in $(seq 50); do grep -q 'Tips' "$data" && break; sleep 0.1; done
check "F2 wrote the name as text" grep -q 'a name="#z3">Tips &lt;!-- x</Font>' "$data"
check "and the path as a file URL" grep -q 'href="file://.*my%20file%20%231%20100%25.html">Doc' "$data"
kill "$APP_PID"
wait_exit "$APP_PID"

# After a restart the name is read back whole: F2 writes the same three sections.
saved=$(file_sum "$data")
written=$(stat -c %Y.%y "$data")
start_corner "$prog"
open_settings
sleep 1
xdotool key F2
for _ in $(seq 50); do [ "$(stat -c %Y.%y "$data")" != "$written" ] && break; sleep 0.1; done
check "F2 after the restart wrote the page again" [ "$(stat -c %Y.%y "$data")" != "$written" ]
check "a restart and F2 give the same page" [ "$(file_sum "$data")" = "$saved" ]
check "with three sections" [ "$(grep -c '^<a_section>' "$data")" -eq 3 ]

command -v chromium >/dev/null || { fail "chromium is not installed"; finish; }
href=$(grep -o 'href="file://[^"]*">Doc' "$data" | sed 's/^href="//; s/">Doc$//')
chromium --no-sandbox --no-first-run --no-default-browser-check --disable-gpu \
    --password-store=basic --user-data-dir="$WORK/chromium" "$href" >"$WORK/chromium.log" 2>&1 &
PIDS+=($!)
check "Chromium opens the file the link names" wait_window '^Hash Page - Chromium$' 40 >/dev/null
finish
