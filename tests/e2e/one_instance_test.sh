#!/bin/bash
# Starts at the same moment give one instance: 200 starts, ten at a time, each time one corner
# window and "Programm run !" for the rest; two "varnimo --menu" at once with none running give
# one instance and one menu; a flood of connections that never send a request does not take
# the command line away.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
mkfifo "$WORK/go"

# starts_at_once N [ARGUMENT...]: N starts of the program, let go together; pids in STARTED.
starts_at_once() {
    local n=$1 i
    STARTED=()
    for ((i = 0; i < n; i++)); do
        (read -r _ <"$WORK/go"; cd "$prog" && exec ./varnimo "${@:2}" >>"$WORK/starts.log" 2>&1) &
        STARTED+=($!)
        PIDS+=($!)
    done
    sleep 0.3
    : >"$WORK/go"
}
count_windows() { search_windows --onlyvisible --name "$1" | wc -l; }
# end_all: the instance ends as at a logout, the refused starts with their message.
end_all() {
    kill "${STARTED[@]}" 2>/dev/null
    for pid in "${STARTED[@]}"; do wait_exit "$pid" 10 || kill -9 "$pid" 2>/dev/null; done
}

rounds=${VARNIMO_ROUNDS:-20} per_round=10 two=0 wrong=0
for ((round = 0; round < rounds; round++)); do
    starts_at_once "$per_round"
    # Settled: one corner window and a message for every other start.
    for _ in $(seq 150); do
        [ "$(count_windows '^Information$')" -ge $((per_round - 1)) ] &&
            [ "$(count_windows '^Varnimo, Ver')" -ge 1 ] && break
        sleep 0.1
    done
    sleep 0.5
    corners=$(count_windows '^Varnimo, Ver')
    messages=$(count_windows '^Information$')
    [ "$corners" -gt 1 ] && two=$((two + 1))
    if [ "$corners" -ne 1 ] || [ "$messages" -ne $((per_round - 1)) ]; then
        wrong=$((wrong + 1))
        echo "round $round: $corners corner windows, $messages messages"
    fi
    end_all
done
check "no round of $per_round starts at once left two instances ($((rounds * per_round)) starts)" [ "$two" -eq 0 ]
check "every round gave one corner window and \"Programm run !\" for each other start" [ "$wrong" -eq 0 ]

# Two requests for the menu with none running: one instance, one menu, no message.
for round in 1 2 3; do
    starts_at_once 2 --menu
    for _ in $(seq 100); do
        [ "$(count_windows '^Varnimo, Ver')" -ge 1 ] && break
        sleep 0.1
    done
    corner=$(search_windows --onlyvisible --name '^Varnimo, Ver' | head -n 1)
    popup=$(wait_popup "$corner") || true
    sleep 1.5
    check "round $round of two --menu: one instance" [ "$(count_windows '^Varnimo, Ver')" -eq 1 ]
    check "round $round of two --menu: one menu" [ "$(popup_ids "$corner" | wc -l)" -eq 1 ]
    check "round $round of two --menu: no \"Programm run !\"" [ "$(count_windows '^Information$')" -eq 0 ]
    alive=0
    for pid in "${STARTED[@]}"; do kill -0 "$pid" 2>/dev/null && alive=$((alive + 1)); done
    check "round $round of two --menu: the second start handed its request over and ended" [ "$alive" -eq 1 ]
    xdotool key Escape
    sleep 0.3
    end_all
done

# An instance on its way out still holds the lock but no longer listens: a start in that moment
# waits for the lock and becomes the instance, with or without a request.
lockfile="$XDG_RUNTIME_DIR/varnimo${DISPLAY//:/_}.lock"
for argument in --menu ""; do
    flock "$lockfile" sleep 1.5 &
    holder=$!
    sleep 0.3
    starts_at_once 1 $argument
    wait "$holder"
    corner=$(wait_window '^Varnimo, Ver' 15) || corner=""
    check "a start ${argument:-without a request} while the lock was let go became the instance" [ -n "$corner" ]
    [ -n "$argument" ] && check "and showed its menu" eval wait_popup "$corner" \>/dev/null
    check "with no \"Programm run !\"" [ "$(count_windows '^Information$')" -eq 0 ]
    xdotool key Escape
    end_all
done

# A flood of silent connections, more than the program has descriptors for at the usual limit.
ulimit -Sn 1024
start_corner "$prog"
python3 - "$XDG_RUNTIME_DIR" >"$WORK/flood.log" 2>&1 <<'EOF' &
import glob, resource, socket, sys, time
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
path = glob.glob(sys.argv[1] + "/varnimo*.socket")[0]
held = []
for _ in range(1100):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    held.append(s)
print("connected", len(held), flush=True)
time.sleep(8)
EOF
flood=$!
PIDS+=($flood)
for _ in $(seq 100); do grep -q connected "$WORK/flood.log" && break; sleep 0.1; done
check "the flood connected" grep -q "connected 1100" "$WORK/flood.log"
(cd "$prog" && timeout 20 ./varnimo --menu >"$WORK/menu.log" 2>&1)
check "varnimo --menu is answered during the flood" [ $? -eq 0 ]
check "its menu pops up" eval wait_popup "$CORNER" \>/dev/null
xdotool key Escape
wait "$flood" 2>/dev/null
sleep 4
(cd "$prog" && timeout 20 ./varnimo --menu >>"$WORK/menu.log" 2>&1)
check "and after it" [ $? -eq 0 ]
check "still one instance" [ "$(count_windows '^Varnimo, Ver')" -eq 1 ]
check "the request socket is still there" [ -S "$(ls "$XDG_RUNTIME_DIR"/varnimo*.socket 2>/dev/null)" ]
xdotool key Escape
kill "$APP_PID"
wait_exit "$APP_PID" 10 || fail "the instance ended"
finish
