#!/bin/bash
# The capture's reads on a private desktop with a real Chromium, a real Firefox ESR started
# plainly, Thunar, Nemo, Caja, Nautilus, PCManFM and Evince: runs capture_read_bench there and
# prints its figures, and beside them the same page and folder reads by python3-pyatspi.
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
command -v firefox-esr >/dev/null || { echo "capture_read: firefox-esr is not installed"; exit 1; }
firefox-esr "file://$CAPTURE_PAGES/page%20one.html" >"$WORK/firefox.log" 2>&1 &
PIDS+=($!)
wait_window '^Local Test Page — Mozilla Firefox$' 60 >/dev/null ||
    { echo "capture_read: Firefox does not show the page"; exit 1; }
# Chromium hides the page of a window covered by another one from the accessibility bus.
xdotool windowactivate --sync "$BROWSER_WINDOW" 2>/dev/null
sleep 1
# Browsers write a visit to their history some seconds after it.
titled() { # titled DATABASE TABLE: whether a copy of the database holds the page yet
    local copy="$WORK/history-copy" side
    rm -rf "$copy" && mkdir -p "$copy" && cp "$1" "$copy/db" 2>/dev/null || return 1
    for side in -wal -journal; do [ -e "$1$side" ] && cp "$1$side" "$copy/db$side"; done
    sqlite3 "$copy/db" "SELECT count(*) FROM $2 WHERE title = 'Local Test Page'" 2>/dev/null |
        grep -q '^[1-9]'
}
for _ in $(seq 80); do
    titled "$WORK/chromium/Default/History" urls &&
        for f in "$HOME"/.config/mozilla/firefox/*/places.sqlite "$HOME"/.mozilla/firefox/*/places.sqlite; do
            titled "$f" moz_places && break 2
        done
    sleep 0.5
done
QT_QPA_PLATFORM=xcb "$bench" --benchmark_min_time=0.2 --benchmark_color=false >"$WORK/ours.txt" 2>&1
status=$?
tail -n 12 "$WORK/ours.txt"
# The baseline doing the same work: the same two reads by python3-pyatspi, Orca's library.
if /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    /usr/bin/python3 "$(dirname "$0")/atspi_read.py" "$(xdotool getwindowpid "$BROWSER_WINDOW")" \
        "$(xdotool getwindowpid "$FILES_WINDOW")" >"$WORK/pyatspi.txt" 2>&1
    for what in "Chromium page" "Thunar folder"; do
        ours=$(sed -n "s/^$what \([0-9.]*\) ms.*/\1/p" "$WORK/ours.txt" | head -n 1)
        theirs=$(sed -n "s/^$what \([0-9.]*\)$/\1/p" "$WORK/pyatspi.txt")
        if [ -n "$ours" ] && [ -n "$theirs" ]; then
            awk -v w="$what" -v a="$ours" -v b="$theirs" 'BEGIN {
                printf "%s: ours %.2f ms, the same read by python3-pyatspi %.2f ms, ratio %.2f\n", w, a, b, a / b }'
        else
            # Chromium gives its page through the tree's cache only, which pyatspi's walk
            # from the window's frame does not use.
            echo "$what: python3-pyatspi read nothing there: no baseline"
        fi
    done
else
    echo "capture_read: python3-pyatspi is not installed: no baseline"
fi
exit "$status"
