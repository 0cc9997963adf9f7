#!/bin/bash
# Cold start to a launch menu that works, painted: the program started as a hot key starts it
# (`varnimo --menu`, no instance running) against a bare Qt program popping up the same menu
# (bare_startup), measured in the same run on a private X server with a window manager; jgmenu
# and rofi on the same names beside them, when installed.
#
# usage: startup.sh [BUILD_FOLDER]          (default /work/main/build)
#        startup.sh VARNIMO BARE_STARTUP    (startup_datafile and startup_run are looked for
#                                           beside BARE_STARTUP)
#
# Each run starts from a fresh program folder (a copy of the executable, the maximal datafile
# and a Setting.ini naming it). startup_run takes the time from just before the start to the
# first pop-up menu mapped and painted (seen from outside through DAMAGE), then ends the
# program (untimed) and reads its peak RSS from wait4. The program's menu comes only once the
# datafile is loaded, with every entry working. Builds nothing.
#
# Exit status: 0 whenever every run showed its menu, whatever the figures; 1 when a program
# crashed, failed or showed no menu within $STARTUP_TIMEOUT seconds; 2 when one is missing.
set -u
export LC_ALL=C

. "$(dirname "$0")/desktop.sh"
bench_programs startup bare_startup startup_run "$@"
runner=$helper
runs=${STARTUP_RUNS:-21}
timeout_s=${STARTUP_TIMEOUT:-20}
start_bench_desktop startup
# A session bus, as on a desktop: without one every Qt start would launch a bus of its own.
start_session_bus

# The same names for the other menus: 45 sections of 50 entries.
awk 'BEGIN {
    for (i = 0; i < 45; ++i) printf "Section %d,^checkout(s%d)\n", i, i
    for (i = 0; i < 45; ++i) {
        printf "^tag(s%d)\n", i
        for (j = 0; j < 50; ++j) printf "Quarterly report number %d-%d,true\n", i, j
    }
}' >"$WORK/jgmenu.csv"
awk 'BEGIN {
    for (i = 0; i < 45; ++i) for (j = 0; j < 50; ++j) printf "Quarterly report number %d-%d\n", i, j
}' >"$WORK/names"

others=()
for p in jgmenu rofi; do
    if command -v "$p" >/dev/null; then
        others+=("$p")
    else
        echo "startup: $p is not installed (Debian package $p): its figure is left out"
    fi
done

n=0
# run_one NAME: one start of that program in a fresh folder, the names on its input; appends
# "microseconds KiB" to $WORK/NAME.
run_one() {
    local name=$1 dir rc command
    n=$((n + 1))
    dir=$WORK/run$n
    mkdir "$dir"
    cp "$WORK/datafile.html" "$dir/datafile.html"
    printf '[DataFile]\r\nPath=%s\r\n' "$dir/datafile.html" >"$dir/Setting.ini"
    case $name in
    varnimo)
        # A copy in the program folder, as a portable install is started.
        cp "$varnimo" "$dir/varnimo"
        command=(./varnimo --menu) ;;
    bare_startup) command=("$bare") ;;
    jgmenu) command=(jgmenu --simple "--csv-file=$WORK/jgmenu.csv") ;;
    rofi) command=(rofi -dmenu -p run) ;;
    esac
    (cd "$dir" && exec "$runner" "$dir/result" "$timeout_s" "${command[@]}" \
        <"$WORK/names" >"$dir/out" 2>"$dir/err")
    rc=$?
    if [ "$rc" -ne 0 ]; then
        if [ "$rc" -eq 124 ]; then
            echo "startup: $name showed no menu within $timeout_s s"
        else
            echo "startup: $name ended with status $rc before its menu was painted"
        fi
        tail -n 20 "$dir/err"
        exit 1
    fi
    cat "$dir/result" >>"$WORK/$name"
    rm -rf "$dir"
}

programs=(bare_startup varnimo "${others[@]}")
# One untimed start each fills the page cache and the font caches.
for p in "${programs[@]}"; do
    run_one "$p"
    rm -f "$WORK/$p"
done
for _ in $(seq "$runs"); do
    for p in "${programs[@]}"; do
        run_one "$p"
    done
done

# median FILE COLUMN
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1}
        END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
highest() { cut -d' ' -f"$2" "$1" | sort -n | tail -n 1; }
beside=""
for p in "${others[@]}"; do
    beside="$beside$(awk -v p="$p" -v t="$(median "$WORK/$p" 1)" 'BEGIN {printf ", %s %.1f ms", p, t / 1000}')"
done
awk -v runs="$runs" -v ta="$(median "$WORK/varnimo" 1)" -v tb="$(median "$WORK/bare_startup" 1)" \
    -v ma="$(highest "$WORK/varnimo" 2)" -v mb="$(highest "$WORK/bare_startup" 2)" \
    -v beside="$beside" 'BEGIN {
    printf "startup: %d runs each, datafile of 45 x 50 links, Xvfb with openbox\n", runs
    printf "startup: from the start (varnimo --menu, no instance running) to the launch menu painted\n"
    printf "startup: median: varnimo %.1f ms, bare Qt popping up the same menu %.1f ms%s\n",
        ta / 1000, tb / 1000, beside
    r = ta / tb
    printf "startup: ratio to bare Qt %.2f (target 1.25 at most: %s)\n", r, r <= 1.25 ? "met" : "NOT met"
    printf "startup: peak RSS: varnimo %d KiB (%.1f MiB), bare Qt %d KiB (%.1f MiB)\n",
        ma, ma / 1024, mb, mb / 1024
    d = (ma - mb) / 1024
    printf "startup: RSS difference %+.1f MiB (target 10 MiB at most: %s)\n", d, d <= 10 ? "met" : "NOT met"
}'
