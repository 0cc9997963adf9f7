#!/bin/bash
# Installs what is missing, builds Varnimo and starts it on the current display (or on a
# virtual one when there is none).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target varnimo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Varnimo on a virtual X display (Xvfb) with openbox."
    exec xvfb-run -a -s "-screen 0 1280x800x24 -noreset" \
        bash -c 'openbox --sm-disable >/dev/null 2>&1 & exec "$0"' "$top/build/varnimo"
fi
exec "$top/build/varnimo"
