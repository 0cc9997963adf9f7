#!/bin/bash
# Start-up time and peak memory of the program against a bare Qt program of the same shape
# (bare_startup), measured in the same run on a private X server with a window manager.
#
# usage: startup.sh [BUILD_FOLDER]          (default /work/main/build)
#        startup.sh VARNIMO BARE_STARTUP    (startup_datafile and startup_run are looked for
#                                           beside BARE_STARTUP)
#
# Each run starts from a fresh program folder (a copy of the executable, the maximal datafile
# and a Setting.ini naming it) and ends by itself once ready (VARNIMO_QUIT_WHEN_READY=1): the
# corner window is exposed and the launch menu is built. startup_run takes the wall time from
# just before the start to the end, and the peak RSS, from wait4. Builds nothing.
#
# Exit status: 0 whenever every run got ready, whatever the figures; 1 when a program crashed,
# failed or did not get ready within $STARTUP_TIMEOUT seconds; 2 when a program is missing.
set -u
export LC_ALL=C

. "$(dirname "$0")/desktop.sh"
bench_programs startup bare_startup startup_run "$@"
runner=$helper
runs=${STARTUP_RUNS:-21}
timeout_s=${STARTUP_TIMEOUT:-20}
start_bench_desktop startup

n=0
# run_one NAME BINARY: one start in a fresh folder; appends "microseconds KiB" to $WORK/NAME.
run_one() {
    local name=$1 binary=$2 dir rc
    n=$((n + 1))
    dir=$WORK/run$n
    mkdir "$dir"
    cp "$binary" "$dir/$name"
    cp "$WORK/datafile.html" "$dir/datafile.html"
    printf '[DataFile]\r\nPath=%s\r\n' "$dir/datafile.html" >"$dir/Setting.ini"
    (cd "$dir" && VARNIMO_QUIT_WHEN_READY=1 exec "$runner" "$dir/result" "$timeout_s" \
        "./$name" >"$dir/out" 2>"$dir/err")
    rc=$?
    if [ "$rc" -ne 0 ] || ! grep -qx ready "$dir/out"; then
        if [ "$rc" -eq 124 ]; then
            echo "startup: $name did not get ready within $timeout_s s"
        else
            echo "startup: $name ended with status $rc before it was ready"
        fi
        tail -n 20 "$dir/err"
        exit 1
    fi
    cat "$dir/result" >>"$WORK/$name"
    rm -rf "$dir"
}

# One untimed start each fills the page cache and the font caches.
run_one varnimo "$varnimo"
run_one bare_startup "$bare"
rm -f "$WORK/varnimo" "$WORK/bare_startup"
for _ in $(seq "$runs"); do
    run_one bare_startup "$bare"
    run_one varnimo "$varnimo"
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1}
        END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
highest() { cut -d' ' -f"$2" "$1" | sort -n | tail -n 1; }
awk -v runs="$runs" -v ta="$(median "$WORK/varnimo" 1)" -v tb="$(median "$WORK/bare_startup" 1)" \
    -v ma="$(highest "$WORK/varnimo" 2)" -v mb="$(highest "$WORK/bare_startup" 2)" 'BEGIN {
    printf "startup: %d runs each, datafile of 45 x 50 links, Xvfb with openbox\n", runs
    printf "startup: median start-up: varnimo %.1f ms, bare Qt %.1f ms, ratio %.2f (target 1.30 at most)\n",
        ta / 1000, tb / 1000, ta / tb
    printf "startup: peak RSS: varnimo %d KiB (%.1f MiB), bare Qt %d KiB (%.1f MiB)\n",
        ma, ma / 1024, mb, mb / 1024
    printf "startup: RSS difference %+.1f MiB (target 10 MiB at most)\n", (ma - mb) / 1024
}'
