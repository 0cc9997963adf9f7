#!/bin/bash
# The Autorun option and the session's autostart entry: an entry the desktop copied from the
# installed desktop entry (Exec=varnimo, found on PATH) shows as on and survives Save; turning
# the option off removes it; turning it on writes an entry that GLib loads and starts, for a
# program folder whose name holds a percent sign and a blank.
. "$(dirname "$0")/lib.sh"
start_display
export XDG_CONFIG_HOME="$WORK/config"
autostart="$XDG_CONFIG_HOME/autostart/varnimo.desktop"
mkdir -p "$XDG_CONFIG_HOME/autostart" "$WORK/bin"
prog="$WORK/port 50% apps"
mkdir "$prog"
cp "$VARNIMO_BIN" "$prog/varnimo"
printf '[setting]\r\nsplash_window_visible=0\r\n' >"$prog/Setting.ini"
# Installed as "varnimo" on PATH through a symbolic link, as a package or ~/.local/bin would.
ln -s "$prog/varnimo" "$WORK/bin/varnimo"
export PATH="$WORK/bin:$PATH"
cp "$(dirname "$0")/../../resources/desktop/varnimo.desktop" "$autostart"
before=$(file_sum "$autostart")

start_corner "$prog"
open_settings
xdotool key F12
sleep 0.7
xdotool key F2
sleep 1
check "Save leaves the desktop's own entry as it was" [ "$(file_sum "$autostart")" = "$before" ]

# The option showed on: one click turns it off, and Save removes the entry.
autorun() { xdotool mousemove $((SX + 59)) $((SY + 141)) click 1; sleep 0.5; }
autorun
xdotool key F2
sleep 1
check "turned off by the user, the entry is removed" [ ! -e "$autostart" ]
autorun
xdotool key F2
for _ in $(seq 30); do [ -e "$autostart" ] && break; sleep 0.1; done
check "turned on, an entry is written" [ -f "$autostart" ]
check "desktop-file-validate accepts it" desktop-file-validate "$autostart"
"$prog/varnimo" --quit >/dev/null 2>&1
wait_exit "$APP_PID" 10 || { fail "--quit ends the program"; finish; }

# Started by GLib from that entry, as GNOME's or Xfce's session starts it.
(cd / && PATH=/usr/bin:/bin gio launch "$autostart" >"$WORK/gio.log" 2>&1)
check "gio launch loads the entry" [ $? -eq 0 ]
CORNER=$(wait_window '^Varnimo, Ver' 15) || { cat "$WORK/gio.log"; fail "gio launch starts the program"; finish; }
pass "gio launch started the program"
check "from its own folder" [ "$(readlink -f "/proc/$(xdotool getwindowpid "$CORNER")/exe")" = "$prog/varnimo" ]
"$prog/varnimo" --quit >/dev/null 2>&1
finish
