#!/bin/bash
# The daily path against a bare Qt program with the same menu kept between shows (bare_menu),
# measured in the same run on a private X server with a window manager: the hot key to the
# launch menu painted, and the Right key to a section submenu of 50 links painted, opened for
# the first time and opened again (Esc, Right).
#
# usage: menu_open.sh [BUILD_FOLDER]          (default /work/main/build)
#        menu_open.sh VARNIMO BARE_MENU       (startup_datafile and menu_timing are looked for
#                                            beside BARE_MENU)
#
# menu_timing sends the keys with XTEST and watches the popups from outside: a popup counts as
# painted once DAMAGE has reported drawing over its whole area since its MapNotify. Each
# program runs $MENU_ROUNDS times (in turn, each time in a fresh program folder with the
# maximal datafile): after its menu first leads to a section, a run times the hot key and the
# reopening $MENU_PRESSES / $MENU_ROUNDS times each and the first opening of its share of the
# other 44 sections. Builds nothing.
#
# Exit status: 0 whenever every run completed, whatever the figures; 1 when a program crashed
# or never showed its menu; 2 when a program is missing.
set -u
export LC_ALL=C

. "$(dirname "$0")/desktop.sh"
bench_programs menu_open bare_menu menu_timing "$@"
timing=$helper
presses=${MENU_PRESSES:-45}
rounds=${MENU_ROUNDS:-3}
timeout_s=${MENU_TIMEOUT:-30}
start_bench_desktop menu_open

# keys_to SECTION: the keys from the popped-up launch menu to that section's entry. "GO..." is
# the first entry (a fresh folder has no executed actions); it holds the four type groups, and
# section i is in group i % 4 at place i / 4 (the datafile's types go round in that order).
keys_to() {
    local keys="Down Right" i
    for ((i = 0; i < $1 % 4; i++)); do keys+=" Down"; done
    keys+=" Right"
    for ((i = 0; i < $1 / 4; i++)); do keys+=" Down"; done
    echo "$keys"
}

per_round=$(((presses + rounds - 1) / rounds))
n=0
# run_round NAME BINARY ROUND: one program start in a fresh folder; appends its timings to
# $WORK/NAME.times.
run_round() {
    local name=$1 binary=$2 round=$3 dir pid rc section
    local first=()
    n=$((n + 1))
    dir=$WORK/run$n
    mkdir "$dir"
    cp "$binary" "$dir/$name"
    cp "$WORK/datafile.html" "$dir/datafile.html"
    printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nhot_key=1\r\nhot_key_select=0\r\nsplash_window_visible=0\r\n' \
        "$dir/datafile.html" >"$dir/Setting.ini"
    # Section 0 proves the menu is ready and is the one reopened; the others are first opened,
    # each in one round only.
    for ((section = 1 + round; section < 45; section += rounds)); do
        first+=("$(keys_to "$section")")
    done
    (cd "$dir" && exec "./$name" >"$dir/out" 2>"$dir/err") &
    pid=$!
    PIDS+=("$pid")
    "$timing" -n "$per_round" -t "$timeout_s" "$(keys_to 0)" "${first[@]}" \
        >>"$WORK/$name.times" 2>"$dir/timing.err"
    rc=$?
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "menu_open: $name ended with status $? during the run"
        cat "$dir/timing.err"
        tail -n 20 "$dir/err"
        exit 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
    if [ "$rc" -ne 0 ]; then
        echo "menu_open: $name: its menu did not come as expected"
        cat "$dir/timing.err"
        tail -n 20 "$dir/err"
        exit 1
    fi
    rm -rf "$dir"
}

# The programs take turns, so that a slow moment of the machine falls on both.
for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
        run_round bare_menu "$bare" "$round"
        run_round varnimo "$varnimo" "$round"
    else
        run_round varnimo "$varnimo" "$round"
        run_round bare_menu "$bare" "$round"
    fi
done

# median NAME KIND COLUMN: in milliseconds.
median() {
    awk -v kind="$2" -v col="$3" '$1 == kind {print $col}' "$WORK/$1.times" | sort -n |
        awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2] / 1000;
            else print (v[NR / 2] + v[NR / 2 + 1]) / 2000}'
}
count() { awk -v kind="$2" '$1 == kind' "$WORK/$1.times" | wc -l; }

printf 'menu_open: %d hot key presses, %d first opens and %d reopenings each, datafile of 45 x 50 links, Xvfb with openbox\n' \
    "$(count varnimo hotkey)" "$(count varnimo first)" "$(count varnimo reopen)"
echo "menu_open: painted = DAMAGE has reported drawing over the whole popup since its MapNotify"
# line WHAT KIND BARE_NAME
line() {
    awk -v what="$1" -v bare="$3" -v a="$(median varnimo "$2" 3)" -v b="$(median bare_menu "$2" 3)" \
        -v ma="$(median varnimo "$2" 2)" -v mb="$(median bare_menu "$2" 2)" 'BEGIN {
        printf "menu_open: %s: varnimo %.1f ms, %s %.1f ms, ratio %.2f (target 1.20 at most: %s)\n",
            what, a, bare, b, a / b, a / b <= 1.20 ? "met" : "NOT met"
        printf "menu_open:   (to its MapNotify: varnimo %.1f ms, %s %.1f ms)\n", ma, bare, mb
    }'
}
line "hot key to menu painted" hotkey "bare kept menu"
line "Right to a first-opened section submenu painted" first "bare menu's first open"
line "Right to a reopened section submenu painted" reopen "bare kept menu"
