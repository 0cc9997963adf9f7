#!/bin/bash
# --import-bookmarks hands the file name to the running instance whole: a line break inside it,
# or blanks at its ends, name that very file, not a neighbour named like a piece of it.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
places_datafile "$prog"
folder="$WORK/in"
mkdir "$folder"
# bookmarks FILE HOST: a bookmark file with one folder holding a link to https://HOST/.
bookmarks() {
    printf '<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Work</H3>\n<DL><p>\n<DT><A HREF="https://%s/">%s</A>\n</DL><p>\n</DL><p>\n' \
        "$2" "$2" >"$1"
}
bookmarks "$folder/new"$'\n'"line.html" wanted-line.example
bookmarks "$folder/new" first-piece.example
bookmarks "$folder/ blank.html " wanted-blank.example
bookmarks "$folder/ blank.html" trimmed.example
start_corner "$prog"

# import NAME: asks the running instance from $folder, answers its summary and saves with F2.
import() {
    (cd "$folder" && "$prog/varnimo" --import-bookmarks "$1" >"$WORK/cli.out" 2>&1)
    check "the request for $(printf %q "$1") was taken" [ $? -eq 0 ]
    local summary settings
    summary=$(wait_window "^Information$" 10) || { cat "$WORK/cli.out"; fail "the import summary is shown"; return 1; }
    xdotool windowactivate --sync "$summary" 2>/dev/null
    xdotool key Return
    settings=$(wait_window '^Varnimo - ') || { fail "the settings window is shown"; return 1; }
    xdotool windowactivate --sync "$settings" 2>/dev/null
    sleep 0.3
    xdotool key F2
    sleep 1
}

import $'new\nline.html'
check "the file with the line break was imported" grep -qF 'https://wanted-line.example/' "$prog/places.html"
check "not the file named like its first line" bash -c "! grep -qF first-piece.example '$prog/places.html'"
import ' blank.html '
check "the file with blanks at its ends was imported" grep -qF 'https://wanted-blank.example/' "$prog/places.html"
check "not the one without the last blank" bash -c "! grep -qF trimmed.example '$prog/places.html'"
# A refusal naming such a file comes back whole too.
(cd "$folder" && "$prog/varnimo" --import-bookmarks $'gone\nfile.html' >"$WORK/cli.out" 2>&1)
check "a missing file with a line break is refused (exit $?)" [ "$(wc -l <"$WORK/cli.out")" -eq 2 ]
check "naming it whole" grep -qF "file.html" "$WORK/cli.out"
finish
