# Shared by the benchmark scripts.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"

# bench_programs NAME BARE HELPER [BUILD_FOLDER | VARNIMO BARE_PROGRAM]: sets varnimo, bare,
# generator (startup_datafile) and helper, the last three looked for side by side; exits 2
# naming what is missing.
bench_programs() {
    local name=$1 bare_name=$2 helper_name=$3
    shift 3
    if [ $# -ge 2 ]; then
        varnimo=$1
        bare=$2
    else
        local build=${1:-/work/main/build}
        varnimo=$build/varnimo
        bare=$build/$bare_name
    fi
    varnimo=$(realpath -m -- "$varnimo")
    bare=$(realpath -m -- "$bare")
    generator=$(dirname "$bare")/startup_datafile
    helper=$(dirname "$bare")/$helper_name
    local f
    for f in "$varnimo" "$bare" "$generator" "$helper"; do
        [ -x "$f" ] || { echo "$name: $f is missing (build varnimo $bare_name startup_datafile $helper_name)"; exit 2; }
    done
}

# start_bench_desktop NAME: a private X server that neither resets nor pauses between clients,
# and openbox, as on a real desktop (the end-to-end tests' display, with their temporary folder
# $WORK and clean-up); none of the user's own settings or caches; the maximal datafile in
# $WORK/datafile.html.
start_bench_desktop() {
    trap 'exit 1' INT TERM
    start_display
    export QT_QPA_PLATFORM=xcb
    export XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset SESSION_MANAGER
    "$generator" "$WORK/datafile.html" || { echo "$1: no datafile"; exit 1; }
}
