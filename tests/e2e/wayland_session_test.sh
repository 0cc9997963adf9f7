#!/bin/bash
# A Wayland session, the program on X as it runs through XWayland: the menu's hot key is bound
# through the desktop's shortcut portal (here a stand-in on a session bus of the test's own), the
# portal's press pops up the launch menu, and what the portal answered is said, never assumed.
# On X11 the program asks no portal and says nothing of it.
. "$(dirname "$0")/lib.sh"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
start_display

address_file="$WORK/bus.address"
dbus-daemon --config-file="$VARNIMO_TEST_DATA/private_session_bus.conf" --nofork \
    --print-address=3 3>"$address_file" &
PIDS+=($!)
for _ in $(seq 50); do [ -s "$address_file" ] && break; sleep 0.1; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { fail "private session bus started"; finish; }
export DBUS_SESSION_BUS_ADDRESS

# start_portal RECORD [OPTION...]: the stand-in portal, recording to RECORD; pid in PORTAL_PID.
start_portal() {
    "$VARNIMO_FAKE_PORTAL" "$@" >"$WORK/portal.log" 2>&1 &
    PORTAL_PID=$!
    PIDS+=("$PORTAL_PID")
    for _ in $(seq 50); do grep -qx ready "$1" 2>/dev/null && return 0; sleep 0.1; done
    fail "stand-in portal started"; cat "$WORK/portal.log"; finish
}
stop_portal() { kill "$PORTAL_PID"; wait "$PORTAL_PID" 2>/dev/null; }

# wait_line FILE TEXT [seconds]: waits for a line holding TEXT.
wait_line() {
    for _ in $(seq $((${3:-10} * 10))); do
        grep -qF -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

activate_in_portal() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /test \
        test.FakePortal.activate "string:$1" >/dev/null
}

# start_session_app DIR [VARIABLE=VALUE...]: the program with that environment; corner in CORNER.
start_session_app() {
    local dir=$1
    (cd "$dir" && exec env "${@:2}" ./varnimo >"$dir/stdout.log" 2>&1) &
    APP_PID=$!
    PIDS+=("$APP_PID")
    CORNER=$(wait_window '^Varnimo, Ver') || { fail "corner window shown"; cat "$dir/stdout.log"; finish; }
}

quit_app() {
    (cd "$1" && ./varnimo --quit)
    wait_exit "$APP_PID" 10 || fail "program ended"
}

xmessage -title other "focus thief" &
PIDS+=($!)
other=$(wait_window '^other$') || { fail "other window shown"; finish; }

# The portal binds the menu's shortcut with the user's hot key as the trigger it prefers.
record="$WORK/bound.record"
start_portal "$record"
prog=$(new_program_folder)
start_session_app "$prog" WAYLAND_DISPLAY=wayland-fake
check "the portal is asked to bind the menu with Ctrl+Tab" \
    wait_line "$record" "id=menu description=Pop up the Varnimo launch menu preferred_trigger=CTRL+Tab"
check "the user is told the command and the key the portal bound" wait_line "$prog/stdout.log" \
    "varnimo: Wayland: The shortcut portal bound the menu to CTRL+Tab. For a hot key in every window, bind \"$prog/varnimo --menu\" in the desktop's keyboard shortcuts."
sleep 0.5
xdotool windowactivate --sync "$other"
check "the portal's press reaches the program" activate_in_portal menu
if menu=$(wait_popup "$CORNER"); then
    pass "the portal's press pops up the launch menu"
    read -r x y _ _ <<<"$(window_geometry "$menu")"
    check "at the corner, as the hot key's menu" [ "$x" -le 1 -a "$y" -le 1 ]
    xdotool key Escape
else
    fail "the portal's press pops up the launch menu"
fi
sleep 0.5
check "another shortcut's press pops up nothing" activate_in_portal other
sleep 1
check "no menu for another shortcut" [ -z "$(popup_ids "$CORNER")" ]
quit_app "$prog"
stop_portal

# The user cancels the desktop's dialog: the program says so.
record="$WORK/refused.record"
start_portal "$record" --refuse 1
prog=$(new_program_folder)
start_session_app "$prog" WAYLAND_DISPLAY=wayland-fake
check "the portal is asked" wait_line "$record" "id=menu"
check "a cancelled dialog is reported as such" wait_line "$prog/stdout.log" \
    "varnimo: Wayland: The shortcut portal's dialog was cancelled. For a hot key"
check "nothing is claimed bound" bash -c "! grep -q 'bound the menu' '$prog/stdout.log'"
quit_app "$prog"
stop_portal

# A portal without global shortcuts; the session known from XDG_SESSION_TYPE alone.
record="$WORK/without.record"
start_portal "$record" --without-shortcuts
prog=$(new_program_folder)
start_session_app "$prog" XDG_SESSION_TYPE=wayland
check "a portal without global shortcuts is reported" wait_line "$prog/stdout.log" \
    "varnimo: Wayland: The desktop's portal has no global shortcuts. For a hot key"
check "no session is asked of it" bash -c "! grep -q CreateSession '$record'"
quit_app "$prog"
stop_portal

# No portal on the bus: reported; the X grab still serves XWayland windows.
prog=$(new_program_folder)
start_session_app "$prog" WAYLAND_DISPLAY=wayland-fake
check "no portal is reported" wait_line "$prog/stdout.log" \
    "varnimo: Wayland: The desktop has no shortcut portal. For a hot key"
sleep 0.5
xdotool key ctrl+Tab
if wait_popup "$CORNER" >/dev/null; then
    pass "Ctrl+Tab in an X window still pops up the menu"
    xdotool key Escape
else
    fail "Ctrl+Tab in an X window still pops up the menu"
fi
quit_app "$prog"

# X11: the key grab as ever, no portal asked even when one is there, nothing said about Wayland.
record="$WORK/x11.record"
start_portal "$record"
prog=$(new_program_folder)
start_session_app "$prog" XDG_SESSION_TYPE=x11
sleep 2
xdotool windowactivate --sync "$other"
xdotool key ctrl+Tab
if wait_popup "$CORNER" >/dev/null; then
    pass "X11: Ctrl+Tab pops up the launch menu"
    xdotool key Escape
else
    fail "X11: Ctrl+Tab pops up the launch menu"
fi
check "X11: no portal is asked" bash -c "! grep -q -e CreateSession -e BindShortcuts '$record'"
check "X11: nothing is said about Wayland" bash -c "! grep -q Wayland '$prog/stdout.log'"
quit_app "$prog"
stop_portal
finish
