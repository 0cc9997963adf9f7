#!/bin/bash
# A portable copy on a read-only folder keeps its files in ~/.config/varnimo and says so once,
# in a message and on stderr, naming both folders; the next start is quiet.
. "$(dirname "$0")/lib.sh"
start_display
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME"
prog=$(new_program_folder)
ro="$WORK/read-only copy"
mkdir -p "$ro"
if [ "$(id -u)" -eq 0 ]; then
    # Root writes through permissions: only a read-only mount is read-only for it.
    mount --bind "$prog" "$ro" && mount -o remount,bind,ro "$ro" ||
        { fail "a read-only bind mount can be made"; finish; }
    # The programs go first: a folder in use cannot be unmounted.
    trap 'for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null
          umount "$ro"; cleanup' EXIT
else
    rmdir "$ro"
    mv "$prog" "$ro"
    chmod a-w "$ro"
    trap 'chmod u+w "$ro"; cleanup' EXIT
fi
config="$XDG_CONFIG_HOME/varnimo"

start_read_only() { # $1: the log of this start
    (cd "$ro" && exec ./varnimo >"$WORK/$1" 2>&1) &
    APP_PID=$!
    PIDS+=("$APP_PID")
}
exit_app() {
    xdotool mousemove 5 1 click 3
    wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; return; }
    sleep 0.4
    xdotool key Up Return
    wait_exit "$APP_PID" 10 || fail "program ended after Exit"
}

start_read_only first.log
CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; finish; }
notice=$(wait_window '^Information$' 15) || { fail "the first start shows a message"; finish; }
expected="$ro: the folder of the program is read-only; Setting.ini and the datafile are kept in $config instead"
check "stderr names both folders" grep -qxF "varnimo: $expected" "$WORK/first.log"
xdotool windowactivate --sync "$notice" 2>/dev/null
xdotool key Escape
sleep 0.5
check "Esc closes the message" [ -z "$(search_windows --onlyvisible --name '^Information$')" ]
check "and the program runs on" kill -0 "$APP_PID"
exit_app
check "Setting.ini is in the config folder" [ -f "$config/Setting.ini" ]
check "the datafile is in the config folder" [ -f "$config/datafile.html" ]
check "nothing was written beside the executable" [ "$(ls -A "$ro")" = varnimo ]

start_read_only second.log
CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown on the second start"; finish; }
sleep 1
check "the second start shows no message" [ -z "$(search_windows --onlyvisible --name '^Information$')" ]
check "the second start says nothing on stderr" bash -c "! grep -qF 'read-only' '$WORK/second.log'"
exit_app
finish
