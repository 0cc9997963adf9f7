# Shared helpers for the end-to-end tests: a private X server with a window manager, a fresh
# program folder holding a copy of the real executable, and small assertions.
set -u

FAILURES=0
PIDS=()
WORK=$(mktemp -d /tmp/varnimo-e2e.XXXXXX)

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }
check() { # check "description" command...
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
    if [ "$FAILURES" -ne 0 ]; then echo "$FAILURES check(s) failed"; exit 1; fi
    echo "all checks passed"
    exit 0
}

start_display() {
    local fifo="$WORK/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    local number
    read -r -t 20 number <"$fifo" || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
    export DISPLAY=":$number"
    # The session's private folder, where the program keeps its request socket.
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    # openbox is up when it has set the supporting WM check window on the root.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start"; exit 1
}

# A home of the test's own and a session bus of this display alone, whose accessibility bus
# starts on demand, as on a desktop.
start_session_bus() {
    export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
    export XDG_DATA_HOME="$WORK/home/.local/share"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    eval "$(dbus-launch --sh-syntax)"
    PIDS+=("$DBUS_SESSION_BUS_PID")
}

# start_capture_programs: after start_display, a session bus of this display alone (so its
# accessibility bus is this run's own), and on it a real Chromium showing the page
# "$CAPTURE_PAGES/page one.html" titled "Local Test Page" and a real Thunar showing the folder
# $CAPTURE_FOLDER; their windows are in BROWSER_WINDOW and FILES_WINDOW. Fails when a program
# is missing or shows no window.
start_capture_programs() {
    local program
    for program in chromium thunar dbus-launch; do
        command -v "$program" >/dev/null || { fail "$program is not installed"; return 1; }
    done
    start_session_bus
    CAPTURE_PAGES="$WORK/web pages"
    CAPTURE_FOLDER="$WORK/Music folder"
    mkdir -p "$CAPTURE_PAGES" "$CAPTURE_FOLDER"
    printf '<html><head><title>Local Test Page</title></head><body><h1>Hello</h1></body></html>\n' \
        >"$CAPTURE_PAGES/page one.html"
    # Chromium is on the accessibility bus only when asked at its start.
    ACCESSIBILITY_ENABLED=1 chromium --no-sandbox --no-first-run --no-default-browser-check \
        --disable-gpu --password-store=basic --user-data-dir="$WORK/chromium" \
        --window-position=200,100 --window-size=700,500 \
        "file://$CAPTURE_PAGES/page%20one.html" >"$WORK/chromium.log" 2>&1 &
    PIDS+=($!)
    BROWSER_WINDOW=$(wait_window '^Local Test Page - Chromium$' 60) ||
        { fail "Chromium shows the page"; return 1; }
    thunar "$CAPTURE_FOLDER" >"$WORK/thunar.log" 2>&1 &
    PIDS+=($!)
    FILES_WINDOW=$(wait_window '^Music folder - Thunar$' 30) ||
        { fail "Thunar shows the folder"; return 1; }
}

# stub_default_browser: the desktop's default browser becomes a stand-in that appends each
# address it is given, as one line, to $WORK/opened.
stub_default_browser() {
    mkdir -p "$WORK/bin" "$WORK/config" "$WORK/data/applications"
    printf '#!/bin/sh\necho "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/stub-browser"
    chmod +x "$WORK/bin/stub-browser"
    printf '[Desktop Entry]\nType=Application\nName=Stub browser\nExec=%s %%u\n' \
        "$WORK/bin/stub-browser" >"$WORK/data/applications/stub-browser.desktop"
    printf '[Default Applications]\nx-scheme-handler/http=stub-browser.desktop\nx-scheme-handler/https=stub-browser.desktop\n' \
        >"$WORK/config/mimeapps.list"
    export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
}

# wait_opened TEXT: waits up to 5 s for the stand-in browser to have been given TEXT.
wait_opened() {
    for _ in $(seq 50); do
        grep -qxF "$1" "$WORK/opened" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# A fresh program folder with a copy of the executable, as a portable install.
new_program_folder() {
    local dir
    dir=$(mktemp -d "$WORK/prog.XXXXXX")
    cp "$VARNIMO_BIN" "$dir/varnimo"
    echo "$dir"
}

# start_app DIR [ARGUMENT...]: starts the program in DIR; its pid is in APP_PID.
start_app() {
    (cd "$1" && exec ./varnimo "${@:2}" >"$1/stdout.log" 2>&1) &
    APP_PID=$!
    PIDS+=("$APP_PID")
}

# wait_window REGEX [seconds]: prints the id of the first visible window whose title matches.
wait_window() {
    local regex=$1 seconds=${2:-15} id
    for _ in $(seq $((seconds * 10))); do
        id=$(search_windows --onlyvisible --name "$regex" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# start_corner DIR: starts the program in DIR and waits for its corner window, whose id is then
# in CORNER; ends the test when it does not show.
start_corner() {
    start_app "$1"
    CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
    sleep 1
}

# open_settings: opens the settings window through the launch menu of CORNER (its entry is the
# second from the end) and activates it; its id is then in SETTINGS and its client area in
# SX SY SW SH. Ends the test when a step fails.
open_settings() {
    xdotool mousemove 5 1 click 3
    wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; finish; }
    sleep 0.4
    xdotool key Up Up Return
    SETTINGS=$(wait_window '^Varnimo - ') || { fail "settings window shown"; finish; }
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
    sleep 0.7
    read -r SX SY SW SH < <(window_geometry "$SETTINGS")
}

# settings_menu STEPS: opens the settings window's menu bar at its first menu and moves STEPS
# menus to the right, or to the left for a negative count (round from the last).
settings_menu() {
    local key=Right n=$1 i
    if [ "$n" -lt 0 ]; then key=Left; n=$((-n)); fi
    xdotool mousemove $((SX + 15)) $((SY + 10)) click 1
    sleep 0.4
    for ((i = 0; i < n; i++)); do
        xdotool key "$key"
        sleep 0.3
    done
}

# add_section NAME: Insert in the active settings window, NAME typed into the add-section dialog
# and Ctrl+1 to add it; fails when the dialog does not show.
add_section() {
    local dialog
    xdotool key Insert
    dialog=$(wait_window '^New section\(name/type\)$' 10) || return 1
    xdotool windowactivate --sync "$dialog" 2>/dev/null
    xdotool type --delay 30 "$1"
    xdotool key ctrl+1
    sleep 0.7
}

# explorers_behind WINDOW [PAUSE]: brings WINDOW right behind the settings window and runs
# "Add link... " > "Explorers...": the menu bar's first menu, two to the left (round to the
# end), and the middle of the menu's three entries; then waits PAUSE seconds (2 unless given).
explorers_behind() {
    local menu mx my mw mh
    xdotool windowactivate --sync "$1" 2>/dev/null
    sleep 0.5
    xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
    sleep 0.5
    settings_menu -2
    menu=$(wait_popup "$CORNER") || { fail "the Add link menu opens"; return 1; }
    sleep 0.4
    read -r mx my mw mh < <(window_geometry "$menu")
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 2)) click 1
    sleep "${2:-2}"
}

# wait_exit PID [seconds]: waits for the process to end; its exit code is in EXIT_CODE.
wait_exit() {
    local pid=$1 seconds=${2:-15}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"; EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

window_geometry() { # prints "X Y W H" of a window
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Visible windows of the program other than the corner window $1: its popup menus.
# A window that goes while xdotool walks the tree makes it stop with an X error and a partial
# list: such a search is made again.
search_windows() { # search_windows XDOTOOL-SEARCH-ARGS...
    local ids errors
    errors=$(mktemp)
    for _ in 1 2 3 4 5; do
        ids=$(xdotool search "$@" 2>"$errors")
        grep -q 'X Error\|BadWindow' "$errors" || break
    done
    rm -f "$errors"
    [ -n "$ids" ] && echo "$ids"
    return 0
}

popup_ids() {
    local corner=$1
    for id in $(search_windows --onlyvisible --class '^Varnimo$'); do
        [ "$id" != "$corner" ] && echo "$id"
    done
}
wait_popup() { # wait_popup CORNER: prints the first popup's id
    for _ in $(seq 50); do
        p=$(popup_ids "$1" | head -n 1)
        if [ -n "$p" ]; then echo "$p"; return 0; fi
        sleep 0.1
    done
    return 1
}

# screen_pixel X Y: "R,G,B" of the screen at X,Y.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" "$WORK/pixel.png"
    convert "$WORK/pixel.png" -format "%[fx:int(255*p{0,0}.r+0.5)],%[fx:int(255*p{0,0}.g+0.5)],%[fx:int(255*p{0,0}.b+0.5)]" info:
}

# places_datafile PROG: a datafile "places.html" with one folder section "Places" holding the
# link "Shared place" to a new folder, named in "Setting.ini"; folders open through a stand-in
# for the desktop's handler that records each request in $WORK/opened.
places_datafile() {
    local prog=$1 target="$1/Shared place"
    mkdir -p "$target"
    printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n<a_section>\r\nPlaces\r\n<!--(folder)-->\r\n<br>\r\n<a href="%s">Shared place</a>\r\n</HTML>\r\n' "$target" >"$prog/places.html"
    printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/places.html" >"$prog/Setting.ini"
    mkdir -p "$WORK/bin"
    printf '#!/bin/sh\necho "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/xdg-open"
    chmod +x "$WORK/bin/xdg-open"
    export PATH="$WORK/bin:$PATH"
}

file_sum() { if [ -e "$1" ]; then md5sum <"$1"; else echo missing; fi; }

# wait_quiet FILE...: waits until the files have stopped changing for a second (start-up done).
wait_quiet() {
    local last="" now
    for _ in $(seq 100); do
        now=$(for f in "$@"; do file_sum "$f"; done)
        if [ "$now" = "$last" ] && [ -n "$now" ]; then return 0; fi
        last=$now
        sleep 1
    done
    return 1
}
