#!/bin/bash
# The capture's reads on a private desktop with a real Chromium, Thunar, Nemo, Caja, Nautilus,
# PCManFM and Evince: runs capture_read_bench there and prints its figures.
#
# usage: capture_read.sh [BUILD_FOLDER]          (default /work/main/build)
#
# Exit status: 0 when the reads were measured, whatever the figures; 1 when the programs did not
# come up or nothing could be read; 2 when the benchmark is not built.
set -u
build=${1:-/work/main/build}
bench=$(realpath -m -- "$build/bench/capture_read_bench")
[ -x "$bench" ] || { echo "capture_read: $bench is missing (build capture_read_bench)"; exit 2; }
. "$(dirname "$0")/../tests/e2e/lib.sh"
start_display
start_capture_programs || exit 1
# The other file managers and a viewer, each on a folder or file of its own.
for program in nemo caja nautilus pcmanfm evince; do
    mkdir -p "$WORK/shown by $program"
done
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' \
    >"$WORK/shown by evince/bench.pdf"
nemo "$WORK/shown by nemo" >/dev/null 2>&1 &
PIDS+=($!)
caja "$WORK/shown by caja" >/dev/null 2>&1 &
PIDS+=($!)
nautilus "$WORK/shown by nautilus" >/dev/null 2>&1 &
PIDS+=($!)
GTK_MODULES=gail:atk-bridge pcmanfm "$WORK/shown by pcmanfm" >/dev/null 2>&1 &
PIDS+=($!)
evince "$WORK/shown by evince/bench.pdf" >/dev/null 2>&1 &
PIDS+=($!)
for title in '^shown by nemo$' '^shown by caja$' '^shown by nautilus$' '^shown by pcmanfm$' \
    '^bench.pdf'; do
    wait_window "$title" 60 >/dev/null || echo "capture_read: no window $title"
done
# A browser whose window is covered hides its page, as it does for a user.
xdotool windowactivate --sync "$BROWSER_WINDOW" 2>/dev/null
sleep 1
QT_QPA_PLATFORM=xcb "$bench" --benchmark_min_time=0.2 --benchmark_color=false 2>&1 | tail -n 8
exit "${PIPESTATUS[0]}"
