#!/bin/bash
# Website links that would be options of the browser are refused with a message naming them,
# and the browser gets every other link as one qualified address: first against a stand-in that
# records each argument, then against the real Chromium as the desktop's default browser.
. "$(dirname "$0")/lib.sh"
start_display
command -v chromium >/dev/null || { fail "chromium is installed"; finish; }
command -v xclip >/dev/null || { fail "xclip is installed"; finish; }

# A page on this machine, so the real browser has something to show without a network.
mkdir -p "$WORK/site"
printf '<html><head><title>Safe Page</title></head><body>safe</body></html>\n' >"$WORK/site/safe.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$WORK/site" >"$WORK/http.log" 2>&1 &
PIDS+=($!)
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$WORK/http.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { fail "the local web server started"; finish; }
# Without a scheme only "www." makes a website; Chromium takes every name under localhost as this
# machine.
page="www.localhost:$port/safe.html"

prog=$(new_program_folder)
{
    printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n'
    printf '<a_section>\r\nWeb\r\n<!--(websites)-->\r\n'
    printf '<br>\r\n<a href="--renderer-cmd-prefix=/bin/sh -c touch${IFS}%s/owned %s www.example.com">Hostile prefix</a>\r\n' "$WORK" "$page"
    printf '<br>\r\n<a href="-h www.example.org">Minus help</a>\r\n'
    printf '<br>\r\n<a href="%s">Good page</a>\r\n' "$page"
    printf '<br>\r\n<a href="http://127.0.0.1:%s --renderer-cmd-prefix=/bin/sh -c touch${IFS}%s/tail">Trailing flag</a>\r\n' "$port/safe.html" "$WORK"
    printf '</HTML>\r\n'
} >"$prog/places.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/places.html" >"$prog/Setting.ini"

# The desktop's default browser: a desktop entry of its own in the user's data folder.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$WORK/bin"
default_browser() { # default_browser EXEC
    printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s %%U\n' "$1" \
        >"$XDG_DATA_HOME/applications/test-browser.desktop"
    printf '[Default Applications]\nx-scheme-handler/http=test-browser.desktop\nx-scheme-handler/https=test-browser.desktop\n' \
        >"$XDG_CONFIG_HOME/mimeapps.list"
}
printf '#!/bin/sh\nfor a in "$@"; do printf "[%%s]\\n" "$a"; done >>"%s"\n' "$WORK/args" >"$WORK/bin/recorder"
chmod +x "$WORK/bin/recorder"
default_browser "$WORK/bin/recorder"

# run_by_search TEXT: the launch menu's type to search runs the link it finds first.
run_by_search() {
    xdotool key ctrl+Tab
    wait_popup "$CORNER" >/dev/null || { fail "Ctrl+Tab opens the launch menu"; return 1; }
    sleep 0.5
    xdotool type --delay 50 "$1"
    sleep 0.4
    xdotool key Return
}
# refused_message: the text of the message box now shown, selected and copied as a user would;
# closes the box.
refused_message() {
    local box bx by bw bh
    box=$(wait_window '^Information$' 10) || return 1
    xdotool windowactivate --sync "$box" 2>/dev/null
    read -r bx by bw bh < <(window_geometry "$box")
    xdotool mousemove $((bx + 120)) $((by + 20)) click 1
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
    xdotool key Escape
    sleep 0.5
}

start_corner "$prog"
for name in hostile minus; do
    run_by_search "$name"
    text=$(refused_message) || { fail "running \"$name\" shows a message"; continue; }
    check "the message for \"$name\" names the link and why it is refused" \
        grep -qE "The link can not be run \[-.*\]: it starts with \"-\"" <<<"$text"
done
sleep 0.5
check "no refused link reached the browser" [ ! -e "$WORK/args" ]

run_by_search good
for _ in $(seq 50); do [ -s "$WORK/args" ] && break; sleep 0.1; done
run_by_search trailing
for _ in $(seq 50); do [ "$(wc -l <"$WORK/args" 2>/dev/null)" -ge 2 ] && break; sleep 0.1; done
check "the good link went out with its scheme" [ "$(sed -n 1p "$WORK/args")" = "[http://$page]" ]
check "a link with an option after its address went out whole, as one argument" \
    [ "$(sed -n 2p "$WORK/args")" = "[http://127.0.0.1:$port/safe.html --renderer-cmd-prefix=/bin/sh -c touch\${IFS}$WORK/tail]" ]
check "and nothing else" [ "$(wc -l <"$WORK/args")" -eq 2 ]
xdotool key ctrl+Tab
wait_popup "$CORNER" >/dev/null && xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended after Exit"

# The real Chromium, started by its own launcher with the arguments the program gives. The
# desktop entry names a wrapper only for the profile folder and, as root (where tests run here),
# the --no-sandbox that Chromium insists on.
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
printf '#!/bin/sh\nexec /usr/bin/chromium %s --no-first-run --disable-gpu --password-store=basic --user-data-dir="%s" "$@"\n' \
    "$sandbox" "$WORK/chromium" >"$WORK/bin/chromium"
chmod +x "$WORK/bin/chromium"
default_browser "$WORK/bin/chromium"
start_corner "$prog"
run_by_search hostile
text=$(refused_message) || fail "the hostile link is refused with the real browser as default"
run_by_search minus
refused_message >/dev/null || fail "the option link is refused with the real browser as default"
check "Chromium was not started for a refused link" [ -z "$(pgrep -f "$WORK/chromium")" ]
run_by_search good
wait_window '^Safe Page - Chromium$' 60 >/dev/null &&
    pass "Chromium shows the good link's page" || fail "Chromium shows the good link's page"
run_by_search trailing
sleep 3
check "Chromium ran no command for any link" test ! -e "$WORK/owned" -a ! -e "$WORK/tail"
check "Chromium took the address with the option inside as a page" [ -n "$(pgrep -f "$WORK/chromium")" ]
pkill -f "$WORK/chromium" 2>/dev/null
finish
