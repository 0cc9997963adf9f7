#!/bin/bash
# The command line drives the running program over its socket: --menu at the pointer or at the
# corner, --recent, --settings, --quit (--capture is in capture_test.sh); --menu and --settings
# start the program when none runs; --help, --version and a wrong option answer at once; --quit
# without a running program is refused.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
run() { (cd "$WORK" && "$prog/varnimo" "$@" >"$WORK/out" 2>&1); }

run --help
check "--help exits 0" [ $? -eq 0 ]
check "--help names --menu" grep -qF -- "--menu[=corner]" "$WORK/out"
run --version
check "--version prints the version" grep -qx "Varnimo 1.4.6" "$WORK/out"
run --menus
check "a wrong option exits 2" [ $? -eq 2 ]
check "and says why" grep -qF "unknown option --menus" "$WORK/out"
run --quit
check "--quit without a running program exits 1" [ $? -eq 1 ]
check "and says so" grep -qF "not running" "$WORK/out"
check "and started nothing" [ -z "$(search_windows --name '^Varnimo, Ver' 2>/dev/null)" ]

# --settings with nothing running (the desktop entry's action) starts the program and opens the
# settings window.
start_app "$prog" --settings
wait_window '^Varnimo, Ver' >/dev/null || { fail "--settings starts the program"; finish; }
wait_window '^Varnimo - ' 10 >/dev/null || fail "and shows the settings window"
pass "--settings started the program"
run --quit
if wait_exit "$APP_PID" 10; then pass "--quit ended it"; else fail "--quit ended it"; finish; fi

# --menu with nothing running starts the program and shows its menu.
start_app "$prog" --menu
first=$APP_PID
CORNER=$(wait_window '^Varnimo, Ver') || { fail "--menu starts the program"; finish; }
wait_popup "$CORNER" >/dev/null || { fail "and shows the launch menu"; finish; }
pass "--menu started the program and showed the launch menu"
xdotool key Escape
sleep 0.5

# At the pointer, and at the corner.
xdotool mousemove 600 400
sleep 0.3
start=$(date +%s%N)
run --menu
status=$?
popup=$(wait_popup "$CORNER") || { fail "--menu pops up the menu of the running program"; finish; }
took=$((($(date +%s%N) - start) / 1000000))
check "--menu was taken (exit $status, menu after $took ms)" [ "$status" -eq 0 ]
read -r px py _ _ < <(window_geometry "$popup")
check "the menu is at the pointer ($px,$py)" [ "$px" -ge 590 ] && [ "$px" -le 610 ] && [ "$py" -ge 390 ] && [ "$py" -le 410 ]
xdotool key Escape
sleep 0.5
run --menu=corner
popup=$(wait_popup "$CORNER") || { fail "--menu=corner pops up the menu"; finish; }
read -r px py _ _ < <(window_geometry "$popup")
check "--menu=corner puts it at the corner ($px,$py)" [ "$px" -le 40 ] && [ "$py" -le 40 ]
# GO... > Folder > Places > "Shared place": Places becomes a recent section.
xdotool key Down; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.6
xdotool key Return
sleep 0.8
run --recent
check "--recent was taken" [ $? -eq 0 ]
wait_popup "$CORNER" >/dev/null || fail "--recent pops up the recent sections menu"
xdotool key Escape
sleep 0.5

run --settings
check "--settings was taken" [ $? -eq 0 ]
wait_window '^Varnimo - ' 10 >/dev/null || fail "--settings shows the settings window"

# A second start without an option still refuses to run twice.
start_app "$prog"
second=$APP_PID
box=$(wait_window '^Information$' 10) || fail "a second start shows its message"
[ -n "${box:-}" ] && xdotool windowactivate --sync "$box" key Escape
wait_exit "$second" 10 || fail "the second start ends"

run --quit
check "--quit was taken" [ $? -eq 0 ]
if wait_exit "$first" 10; then
    check "--quit ended the program cleanly (exit $EXIT_CODE)" [ "$EXIT_CODE" -eq 0 ]
else
    fail "--quit ended the program"
fi
check "and its socket went with it" [ ! -e "$XDG_RUNTIME_DIR/varnimo_${DISPLAY#:}.socket" ]
finish
