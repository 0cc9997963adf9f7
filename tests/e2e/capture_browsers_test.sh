#!/bin/bash
# Pages of a real Chromium and a real Firefox ESR, both started plainly as from their menu
# entries (nothing switched on for accessibility), captured by --capture into "New links":
# first by a program whose option "Read addresses from browsers" is off, which finds them in
# the browsers' histories; then by one with the option on, which turns the desktop's
# accessibility on while it runs and leaves it as it was, so a Chromium started again tells
# its pages over the accessibility bus. A stopped Chromium costs the corner window nothing.
. "$(dirname "$0")/lib.sh"
start_display
for program in chromium firefox-esr dbus-launch sqlite3 python3; do
    command -v "$program" >/dev/null || { fail "$program is not installed"; finish; }
done
start_session_bus

accessibility() { # prints true or false: the desktop's accessibility switch
    gdbus call --session -d org.a11y.Bus -o /org/a11y/bus \
        -m org.freedesktop.DBus.Properties.Get org.a11y.Status IsEnabled 2>/dev/null |
        grep -o 'true\|false'
}

# The pages, served from this machine.
site="$WORK/site"
mkdir -p "$site"
page() { # page FILE TITLE
    printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head><body><h1>%s</h1></body></html>\n' \
        "$2" "$2" >"$site/$1"
}
page chromium.html 'Chromium test page'
page firefox.html 'Firefox test page'
page stopped.html 'Stopped browser page'
/usr/bin/env python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$WORK/http.log" 2>&1 &
PIDS+=($!)
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$WORK/http.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { fail "the pages are served"; finish; }
base="http://127.0.0.1:$port"

prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\nedit_name_url=0\r\nread_browsers=0\r\n' \
    >"$prog/Setting.ini"
start_corner "$prog"
check "with the option off the desktop's accessibility stays off" [ "$(accessibility)" = false ]

# The browsers as a user starts them; root must do without Chromium's sandbox.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
chromium "${sandbox[@]}" "$base/chromium.html" >"$WORK/chromium.log" 2>&1 &
chromium_pid=$!
PIDS+=("$chromium_pid")
firefox-esr "$base/firefox.html" >"$WORK/firefox.log" 2>&1 &
PIDS+=($!)
chromium_window=$(wait_window '^Chromium test page - Chromium$' 60) ||
    { fail "Chromium shows the page"; finish; }
firefox_window=$(wait_window '^Firefox test page — Mozilla Firefox$' 60) ||
    { fail "Firefox shows the page"; finish; }

# new_link_line NAME TARGET: whether [new_links] holds the link.
new_link_line() { tr -d '\r' <"$prog/Setting.ini" | grep -q "^$1+&&&+$2="; }
# wait_new_link NAME TARGET: up to 5 s; says how long it took since CAPTURED (ns).
wait_new_link() {
    for _ in $(seq 250); do
        if new_link_line "$1" "$2"; then
            echo "  stored $((($(date +%s%N) - CAPTURED) / 1000000)) ms after --capture"
            return 0
        fi
        sleep 0.02
    done
    return 1
}
# in_history FILE TITLE [PAGES]: whether a browser has written PAGES (1 unless given) pages
# of the title to its history file yet (Chromium keeps them in memory for some seconds first);
# read from a copy, as the program does.
in_history() {
    local copy="$WORK/history-copy"
    rm -rf "$copy"; mkdir -p "$copy"
    cp "$1" "$copy/db" 2>/dev/null || return 1
    [ -e "$1-wal" ] && cp "$1-wal" "$copy/db-wal"
    local table count
    for table in urls moz_places; do
        count=$(sqlite3 "$copy/db" "SELECT count(*) FROM $table WHERE title = '$2'" 2>/dev/null)
        [ "${count:-0}" -ge "${3:-1}" ] && return 0
    done
    return 1
}
wait_history() { # wait_history FILE-GLOB TITLE [PAGES]: up to 40 s
    local f i
    for i in $(seq 80); do
        for f in $1; do
            if in_history "$f" "$2" "${3:-1}"; then
                echo "  \"$2\" in the history after about $((i / 2)) s"
                return 0
            fi
        done
        sleep 0.5
    done
    return 1
}
capture_from() { # capture_from WINDOW: the browser behind the terminal the user types in
    xdotool windowactivate --sync "$1" 2>/dev/null
    sleep 0.5
    CAPTURED=$(date +%s%N)
    (cd "$WORK" && "$prog/varnimo" --capture)
}

wait_history "$HOME/.config/chromium/Default/History" 'Chromium test page' ||
    fail "Chromium wrote its history"
capture_from "$chromium_window"
check "Chromium's page comes from its history" \
    wait_new_link "Chromium test page" "$base/chromium.html"
# Firefox ESR keeps its profiles in ~/.config/mozilla since version 147, before in ~/.mozilla.
wait_history "$HOME/.config/mozilla/firefox/*/places.sqlite $HOME/.mozilla/firefox/*/places.sqlite" \
    'Firefox test page' ||
    fail "Firefox wrote its history"
capture_from "$firefox_window"
check "Firefox's page comes from its history" \
    wait_new_link "Firefox test page" "$base/firefox.html"

# A stopped browser: the corner window's menu still opens while the capture waits.
xdotool windowactivate --sync "$chromium_window" 2>/dev/null
xdotool key ctrl+l
xdotool type --delay 20 "$base/stopped.html"
xdotool key Return
wait_window '^Stopped browser page - Chromium$' 20 >/dev/null || fail "Chromium opens the next page"
wait_history "$HOME/.config/chromium/Default/History" 'Stopped browser page' ||
    fail "Chromium wrote the next page to its history"
browser_pids=$(pgrep -P "$chromium_pid"; echo "$chromium_pid")
# shellcheck disable=SC2086
kill -STOP $browser_pids
CAPTURED=$(date +%s%N)
(cd "$WORK" && "$prog/varnimo" --capture)
xdotool mousemove 5 1 click 3
menu=$(wait_popup "$CORNER")
check "the launch menu opens while a stopped browser is captured" [ -n "$menu" ]
xdotool key Escape
check "a stopped Chromium's page still comes from its history" \
    wait_new_link "Stopped browser page" "$base/stopped.html"
# shellcheck disable=SC2086
kill -CONT $browser_pids

# The option on: the program turns the desktop's accessibility on, and at the end the switch
# is as it was.
kill "$APP_PID"
wait_exit "$APP_PID" || fail "the first program ends"
sed -i 's/read_browsers=0/read_browsers=1/' "$prog/Setting.ini"
start_corner "$prog"
for _ in $(seq 30); do [ "$(accessibility)" = true ] && break; sleep 0.1; done
check "with the option on the desktop's accessibility is turned on" [ "$(accessibility)" = true ]

# Firefox, open all along, now tells its pages over the accessibility bus: two windows show
# pages of one title, and the one behind is read as it is, not as the newer visit.
page twin1.html 'Twin page'
page twin2.html 'Twin page'
xdotool windowactivate --sync "$firefox_window" 2>/dev/null
xdotool key ctrl+l
xdotool type --delay 20 "$base/twin1.html"
xdotool key Return
sleep 1
xdotool key ctrl+n
sleep 2
xdotool type --delay 20 "$base/twin2.html"
xdotool key Return
wait_history "$HOME/.config/mozilla/firefox/*/places.sqlite $HOME/.mozilla/firefox/*/places.sqlite" \
    'Twin page' 2 || fail "Firefox wrote the twin pages to its history"
sleep 1
capture_from "$firefox_window"
check "Firefox's own window tells which of two pages of one title it shows" \
    wait_new_link "Twin page" "$base/twin1.html"

# Chromium started again now tells its pages over the accessibility bus, also one it has not
# written to its history yet; stopped there, it costs the corner window nothing either.
browser_pids=$(pgrep -P "$chromium_pid"; echo "$chromium_pid")
# shellcheck disable=SC2086
kill $browser_pids
wait_exit "$chromium_pid" 20 || fail "Chromium ends"
page fresh.html 'Fresh page'
page frozen.html 'Frozen page'
chromium "${sandbox[@]}" "$base/fresh.html" >"$WORK/chromium2.log" 2>&1 &
chromium_pid=$!
PIDS+=("$chromium_pid")
chromium_window=$(wait_window '^Fresh page - Chromium$' 60) ||
    { fail "Chromium shows the fresh page"; finish; }
capture_from "$chromium_window"
check "a Chromium started after the switch gives its page" \
    wait_new_link "Fresh page" "$base/fresh.html"
xdotool key ctrl+l
xdotool type --delay 20 "$base/frozen.html"
xdotool key Return
wait_window '^Frozen page - Chromium$' 20 >/dev/null || fail "Chromium opens the frozen page"
browser_pids=$(pgrep -P "$chromium_pid"; echo "$chromium_pid")
# shellcheck disable=SC2086
kill -STOP $browser_pids
started=$(date +%s%N)
(cd "$WORK" && "$prog/varnimo" --capture)
xdotool mousemove 5 1 click 3
menu=$(wait_popup "$CORNER")
check "the launch menu opens while a stopped browser on the bus is captured" [ -n "$menu" ]
xdotool key Escape
# The page, if the browser wrote it down before it stopped; else the message.
answered=""
for _ in $(seq 30); do
    if new_link_line "Frozen page" "$base/frozen.html" ||
        [ -n "$(search_windows --onlyvisible --name '^Information$')" ]; then
        answered=$((($(date +%s%N) - started) / 1000000))
        break
    fi
    sleep 0.1
done
check "a stopped browser on the bus gets an answer within 3 s (${answered:-no answer} ms)" \
    [ -n "$answered" ]
xdotool key Escape
# shellcheck disable=SC2086
kill -CONT $browser_pids
kill "$APP_PID"
wait_exit "$APP_PID" || fail "the second program ends"
check "at the end the desktop's accessibility is off again" [ "$(accessibility)" = false ]
finish
