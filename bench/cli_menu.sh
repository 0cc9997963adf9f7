#!/bin/bash
# `varnimo --menu` from its start to the running program's launch menu mapped, with the maximal
# datafile, against the cold start of a bare Qt program (bare_startup) to its window mapped,
# measured in the same run on a private X server with a window manager.
#
# usage: cli_menu.sh [BUILD_FOLDER]          (default /work/main/build)
#        cli_menu.sh VARNIMO BARE_STARTUP    (startup_datafile and map_timing are looked for
#                                           beside BARE_STARTUP)
#
# Exit status: 0 whenever every run mapped its window, whatever the figures; 1 when one did not;
# 2 when a program is missing. Builds nothing.
set -u
export LC_ALL=C

. "$(dirname "$0")/desktop.sh"
bench_programs cli_menu bare_startup map_timing "$@"
timing=$helper
runs=${CLI_RUNS:-21}
start_bench_desktop cli_menu

prog=$WORK/prog
mkdir "$prog"
cp "$varnimo" "$prog/varnimo"
cp "$WORK/datafile.html" "$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/datafile.html" \
    >"$prog/Setting.ini"
(cd "$prog" && exec ./varnimo >"$prog/out" 2>&1) &
PIDS+=($!)
wait_window '^Varnimo, Ver' 20 >/dev/null || { echo "cli_menu: the program did not start"; exit 1; }
sleep 3 # the start's own work and the menu prepared in the background

"$timing" -e "$runs" "$prog/varnimo" --menu >"$WORK/menu.times" || exit 1
# The bare program stays until it is ended, as the program would.
"$timing" -k "$runs" "$bare" >"$WORK/bare.times" || exit 1

median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
menu=$(median "$WORK/menu.times")
bare=$(median "$WORK/bare.times")
awk -v m="$menu" -v b="$bare" -v n="$runs" 'BEGIN {
    printf "varnimo --menu to the launch menu mapped: median %.1f ms over %d runs (target < 50 ms: %s)\n",
        m / 1000, n, (m < 50000 ? "met" : "NOT met")
    printf "bare Qt program, cold start to its window mapped: median %.1f ms; ratio %.2f\n",
        b / 1000, m / b
}'
