#!/bin/bash
# A browser's bookmark file comes in through "Import bookmarks..." in the settings window's File
# menu: F2 writes its folders as sections into the datafile, and the launch menu runs one of its
# links. A second file comes in from the command line into the running instance.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
echo "plan" >"$prog/plan a.txt"
cat >"$WORK/export.html" <<HTML
<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1765000000">Work</H3>
    <DL><p>
        <DT><H3 ADD_DATE="1765000001">Clients</H3>
        <DL><p>
            <DT><A HREF="file://${prog// /%20}/plan%20a.txt" ADD_DATE="1765000002">Plan</A>
            <DT><A HREF="https://clients.example/?a=1&amp;b=2" ADD_DATE="1765000003">Portal &amp; more</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="javascript:alert(1)">Bookmarklet</A>
</DL><p>
HTML
start_corner "$prog"
open_settings

# File menu from its bottom: Exit, the current datafile, Save as, Export, Import.
settings_menu 0
xdotool key Up Up Up Up Up Return
dialog=$(wait_window '^Import bookmarks$' 10) || { fail "the import dialog opens"; finish; }
xdotool windowactivate --sync "$dialog" 2>/dev/null
sleep 0.5
xdotool type --delay 10 "$WORK/export.html"
xdotool key Return
summary=$(wait_window "^Information$" 10) || { fail "the import summary is shown"; finish; }
xdotool windowactivate --sync "$summary" 2>/dev/null
xdotool key Return
sleep 0.5
check "nothing is written before Save" [ "$(grep -c '<a_section>' "$prog/places.html")" -eq 1 ]
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
xdotool key F2
sleep 1
check "F2 wrote the imported sections" [ "$(grep -c '<a_section>' "$prog/places.html")" -eq 3 ]
check "the files section of the nested folder" grep -qF 'Work / Clients (Files)' "$prog/places.html"
check "its web link with the reference decoded" \
    grep -qF '<a href="https://clients.example/?a=1&b=2">Portal & more</a>' "$prog/places.html"

# The launch menu: GO... > Files > "Work / Clients (Files)" > "Plan".
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; finish; }
sleep 0.5
xdotool key Down; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.4
xdotool key Right; sleep 0.6
xdotool key Return
for _ in $(seq 50); do grep -q 'plan' "$WORK/opened" 2>/dev/null && break; sleep 0.1; done
check "the imported file link runs from the launch menu" grep -qF "plan" "$WORK/opened"

# From the command line, into the running instance, with a path relative to the caller.
sed -e 's/>Work</>Home</' -e 's/clients.example/home.example/' "$WORK/export.html" >"$WORK/second.html"
start=$(date +%s%N)
(cd "$WORK" && "$prog/varnimo" --import-bookmarks second.html >"$WORK/cli.out" 2>&1)
status=$?
took=$((($(date +%s%N) - start) / 1000000))
check "the command line request was taken (exit $status, $took ms)" [ "$status" -eq 0 ]
summary=$(wait_window "^Information$" 10) || { fail "the running instance shows its summary"; finish; }
xdotool windowactivate --sync "$summary" 2>/dev/null
xdotool key Return
sleep 0.5
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
xdotool key F2
sleep 1
check "the running instance imported it" grep -qF 'https://home.example/' "$prog/places.html"
check "one instance only" [ "$(search_windows --onlyvisible --name '^Varnimo, Ver' | wc -l)" -eq 1 ]

(cd "$WORK" && "$prog/varnimo" --import-bookmarks missing.html >"$WORK/cli.out" 2>&1)
status=$?
check "a missing file is refused (exit $status)" [ "$status" -eq 1 ]
check "with the reason" grep -qF "no such file: $WORK/missing.html" "$WORK/cli.out"

# Without a running instance the command line starts one, which imports the file.
xdotool mousemove 5 1 click 3
wait_popup "$CORNER" >/dev/null || { fail "launch menu opens"; finish; }
sleep 0.4
xdotool key Up Return
wait_exit "$APP_PID" 10 || fail "program ended after Exit"
sed -e 's/>Work</>Travel</' -e 's/clients.example/travel.example/' "$WORK/export.html" >"$WORK/third.html"
start_app "$prog" --import-bookmarks "$WORK/third.html"
summary=$(wait_window "^Information$" 15) || { cat "$prog/stdout.log"; fail "a new instance imports the file"; finish; }
xdotool windowactivate --sync "$summary" 2>/dev/null
xdotool key Return
SETTINGS=$(wait_window '^Varnimo - ') || { fail "its settings window is shown"; finish; }
xdotool windowactivate --sync "$SETTINGS" 2>/dev/null
xdotool key F2
sleep 1
check "the new instance imported it" grep -qF 'https://travel.example/' "$prog/places.html"
finish
