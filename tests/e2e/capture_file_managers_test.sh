#!/bin/bash
# The corner's capture (--capture, as a desktop's key binding runs it) takes the folder of every
# common file manager and the file of every common document viewer, each started plainly on this
# test's own session bus with its accessibility bus: Nemo and Thunar in their path-button style,
# Caja, PCManFM, Evince and Atril on a PDF whose title is no file name, and LibreOffice Writer
# with its "Tip of the Day" dialog in front. The programs are started once and shared by the
# cases. Nautilus (GTK 4) is left out: its folder is read when it is captured soon after its
# start, but not reliably once the other cases have run.
. "$(dirname "$0")/lib.sh"
start_display
for program in nemo caja thunar xfconf-query pcmanfm evince atril soffice dbus-launch; do
    command -v "$program" >/dev/null || { fail "$program is not installed"; finish; }
done
start_session_bus

# A PDF whose metadata gives it a title: viewers then show that title, not only the file name.
# write_pdf FILE TITLE
write_pdf() {
    local body offsets=() n out="" obj
    local objs=("<< /Type /Catalog /Pages 2 0 R >>" "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>" "<< /Title ($2) >>")
    out="%PDF-1.4"$'\n'
    for n in "${!objs[@]}"; do
        offsets+=("${#out}")
        out+="$((n + 1)) 0 obj"$'\n'"${objs[$n]}"$'\n'"endobj"$'\n'
    done
    body=${#out}
    out+="xref"$'\n'"0 5"$'\n'"0000000000 65535 f "$'\n'
    for obj in "${offsets[@]}"; do out+=$(printf '%010d 00000 n ' "$obj")$'\n'; done
    out+="trailer"$'\n'"<< /Size 5 /Root 1 0 R /Info 4 0 R >>"$'\n'"startxref"$'\n'"$body"$'\n'"%%EOF"$'\n'
    printf '%s' "$out" >"$1"
}

places="$WORK/places"
nemo_dir="$places/Nemo shows"
caja_dir="$places/caja-dir"
thunar_dir="$places/thunar dir"
pcmanfm_dir="$places/pcmanfm-dir"
mkdir -p "$nemo_dir/deeper" "$caja_dir" "$thunar_dir" "$pcmanfm_dir"
mkdir -p "$WORK/docs"
write_pdf "$WORK/docs/evince report.pdf" "Quarterly Figures Overview"
write_pdf "$WORK/docs/atril-report.pdf" "Annual Figures Overview"
printf 'A letter\n' >"$WORK/docs/letter.txt"

# Thunar shows path buttons when the user chose them in its View menu.
xfconf-query -c thunar -p /last-location-bar -n -t string -s ThunarLocationButtons
nemo "$nemo_dir" >"$WORK/nemo.log" 2>&1 &
nemo_pid=$!
PIDS+=($!)
caja "$caja_dir" >"$WORK/caja.log" 2>&1 &
PIDS+=($!)
thunar "$thunar_dir" >"$WORK/thunar.log" 2>&1 &
PIDS+=($!)
# PCManFM is a GTK 2 program: on the accessibility bus only with GTK's bridge modules.
GTK_MODULES=gail:atk-bridge pcmanfm "$pcmanfm_dir" >"$WORK/pcmanfm.log" 2>&1 &
PIDS+=($!)
evince "$WORK/docs/evince report.pdf" >"$WORK/evince.log" 2>&1 &
PIDS+=($!)
soffice --writer "$WORK/docs/letter.txt" >"$WORK/soffice.log" 2>&1 &
PIDS+=($!)

# Two programs that write the recently-used list at the same moment lose each other's entry:
# the user opens one document after the other.
for _ in $(seq 100); do
    grep -qF 'evince%20report.pdf' "$XDG_DATA_HOME/recently-used.xbel" 2>/dev/null && break
    sleep 0.2
done
atril "$WORK/docs/atril-report.pdf" >"$WORK/atril.log" 2>&1 &
PIDS+=($!)

declare -A window
while read -r key regex; do
    window[$key]=$(wait_window "$regex" 60) || fail "$key shows its window"
done <<'LIST'
nemo ^Nemo shows$
caja ^caja-dir$
thunar ^thunar dir - Thunar$
pcmanfm ^pcmanfm-dir$
evince ^evince report.pdf — Quarterly Figures Overview$
atril ^atril-report.pdf — Annual Figures Overview$
writer ^letter.txt - LibreOffice Writer$
tip ^Tip of the Day
LIST
[ "$FAILURES" -eq 0 ] || finish

prog=$(new_program_folder)
printf '[setting]\r\nsplash_window_visible=0\r\nedit_name_url=0\r\n' >"$prog/Setting.ini"
start_corner "$prog"

# new_link NAME TARGET: whether [new_links] holds the link, at whatever place.
new_link() { tr -d '\r' <"$prog/Setting.ini" | grep -qF "$1+&&&+$2="; }
# capture_case KEY NAME TARGET: the window in front, --capture, and the link among the new
# links within 5 s; the time it took is printed.
capture_case() {
    local key=$1 started elapsed
    # On a busy machine a program may take a while to come to the front, and the capture
    # takes whatever window is there.
    local _
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "${window[$key]}" ] && break
        xdotool windowactivate "${window[$key]}" 2>/dev/null
        sleep 0.1
    done
    check "$key: its window is in front" [ "$(xdotool getactivewindow 2>/dev/null)" = "${window[$key]}" ]
    sleep 0.5
    started=$(date +%s%N)
    (cd "$WORK" && "$prog/varnimo" --capture)
    for _ in $(seq 50); do new_link "$2" "$3" && break; sleep 0.1; done
    elapsed=$((($(date +%s%N) - started) / 1000000))
    check "$key: the capture takes \"$2\" -> $3 (${elapsed} ms)" new_link "$2" "$3"
    # The message that nothing was read would stand in front of the next case.
    local message
    if message=$(wait_window '^Information$' 1); then
        xdotool windowactivate --sync "$message" key Escape 2>/dev/null
        sleep 0.3
    fi
}

capture_case nemo "Nemo shows" "$nemo_dir"
capture_case caja "caja-dir" "$caja_dir"
capture_case thunar "thunar dir" "$thunar_dir"
capture_case pcmanfm "pcmanfm-dir" "$pcmanfm_dir"
capture_case evince "evince report.pdf — Quarterly Figures Overview" "$WORK/docs/evince report.pdf"
capture_case atril "atril-report.pdf — Annual Figures Overview" "$WORK/docs/atril-report.pdf"
# The dialog is in front of its document: the document is taken.
capture_case tip "letter.txt" "$WORK/docs/letter.txt"

# A file manager that hangs: the capture gives up within its deadline and says so.
xdotool windowactivate --sync "${window[nemo]}" 2>/dev/null
sleep 0.5
kill -STOP "$nemo_pid"
before=$(tr -d '\r' <"$prog/Setting.ini" | grep -c '+&&&+')
started=$(date +%s%N)
(cd "$WORK" && "$prog/varnimo" --capture)
message_shown() { wait_window '^Information$' 6 >/dev/null; }
check "a hung file manager's window gives the message that nothing was read" message_shown
elapsed=$((($(date +%s%N) - started) / 1000000))
check "it came within the read's deadline (${elapsed} ms)" [ "$elapsed" -lt 6000 ]
check "nothing was added" [ "$(tr -d '\r' <"$prog/Setting.ini" | grep -c '+&&&+')" -eq "$before" ]
kill -CONT "$nemo_pid"
finish
