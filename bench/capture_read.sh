#!/bin/bash
# The capture's reads on a private desktop with a real Chromium and a real Thunar: runs
# capture_read_bench there and prints its figures.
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
QT_QPA_PLATFORM=xcb "$bench" --benchmark_min_time=0.2 --benchmark_color=false 2>&1 | tail -n 14
exit "${PIPESTATUS[0]}"
