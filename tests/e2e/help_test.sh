#!/bin/bash
# F1 in the settings window of a fresh program folder opens the manual Help_main.pdf, built
# beside the executable, through the desktop's handler; the PDF holds the manual's pages and
# headings.
. "$(dirname "$0")/lib.sh"
for program in pdfinfo pdftotext; do
    command -v "$program" >/dev/null || { echo "FAIL: $program is not installed"; exit 1; }
done
manual="$(dirname "$VARNIMO_BIN")/Help_main.pdf"
[ -s "$manual" ] || { echo "FAIL: $manual was not built"; exit 1; }
start_display
prog=$(new_program_folder)
cp "$manual" "$prog/"
places_datafile "$prog"
start_corner "$prog"
open_settings
xdotool key F1
for _ in $(seq 50); do grep -q 'Help_main.pdf' "$WORK/opened" 2>/dev/null && break; sleep 0.1; done
check "F1 hands Help_main.pdf to the desktop's handler" grep -q "$prog/Help_main.pdf" "$WORK/opened"
pages=$(pdfinfo "$prog/Help_main.pdf" | awk '/^Pages:/ {print $2}')
check "the manual has more than three pages ($pages)" [ "${pages:-0}" -gt 3 ]
text=$(pdftotext "$prog/Help_main.pdf" -)
for heading in "Varnimo user manual" "The corner picture" "The launch menu" "Search systems" \
    "Files in the program folder"; do
    check "the manual has \"$heading\"" grep -qF "$heading" <<<"$text"
done
finish
