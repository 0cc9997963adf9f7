#!/bin/bash
# A save at closing that fails keeps the text editor open with the typed text: Alt+F4, "Save ?",
# OK, an error that names the file, and the window still shows the text. Closing is refused only
# then: Cancel to the question closes it. Each way of failing is one row: a file name so long
# that the temporary file beside it cannot be made, and a write-protected file (refused for
# root too).
. "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || { fail "xclip is installed"; finish; }
start_display

# copied_text WINDOW X Y: clicks WINDOW at X,Y from its corner, selects all and copies it;
# prints the clipboard.
copied_text() {
    local wx wy ww wh
    read -r wx wy ww wh < <(window_geometry "$1")
    xdotool mousemove $((wx + $2)) $((wy + $3)) click 1
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

# failed_save_case WHAT NAME PREPARE: the datafile NAME in a fresh program folder, opened in the
# text editor; PREPARE (a command given the datafile's path) makes its save fail.
failed_save_case() {
    local what=$1 prog datafile editor question box text
    prog=$(new_program_folder)
    datafile="$prog/$2"
    printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n<a_section>\r\nWeb\r\n<!--(websites)-->\r\n<br>\r\n<a href="https://example.org/">Example</a>\r\n</HTML>\r\n' \
        >"$datafile"
    printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$datafile" \
        >"$prog/Setting.ini"
    start_corner "$prog"
    open_settings
    # The menu bar's second menu is Edit; its last entry is the datafile's.
    settings_menu 1
    xdotool key Up Return
    editor=$(wait_window '^Text Editor   ' 10) || { fail "$what: the editor opens"; return; }
    "$3" "$datafile"
    local before
    before=$(file_sum "$datafile")
    xdotool windowactivate --sync "$editor" 2>/dev/null
    sleep 0.5
    xdotool key ctrl+End
    xdotool type --delay 10 "typed words"
    sleep 0.3
    xdotool key alt+F4
    question=$(wait_window '^Confirm$' 10) || { fail "$what: closing asks \"Save ?\""; return; }
    xdotool windowactivate --sync "$question" 2>/dev/null
    sleep 0.3
    xdotool key Return
    box=$(wait_window '^Information$' 10) || { fail "$what: the failed save is told"; return; }
    xdotool windowactivate --sync "$box" 2>/dev/null
    text=$(copied_text "$box" 120 20)
    check "$what: the error names the file ($text)" grep -qF "$datafile" <<<"$text"
    xdotool key Escape
    sleep 1
    check "$what: the file is as it was" [ "$(file_sum "$datafile")" = "$before" ]
    editor=$(search_windows --onlyvisible --name '^Text Editor   ' 2>/dev/null | head -n 1)
    check "$what: the editor stays open" [ -n "$editor" ]
    if [ -n "$editor" ]; then
        xdotool windowactivate --sync "$editor" 2>/dev/null
        text=$(copied_text "$editor" 200 150)
        check "$what: the editor keeps the typed text" grep -qF "typed words" <<<"$text"
        xdotool key alt+F4
        question=$(wait_window '^Confirm$' 10) || { fail "$what: closing asks again"; return; }
        xdotool windowactivate --sync "$question" 2>/dev/null
        sleep 0.3
        xdotool key Escape
        sleep 1
        check "$what: Cancel to the question closes the editor" \
            [ -z "$(search_windows --onlyvisible --name '^Text Editor   ' 2>/dev/null)" ]
    fi
    kill -TERM "$APP_PID"
    wait_exit "$APP_PID" 15 || fail "$what: the program ends"
}

unchanged() { :; }
write_protect() { chmod a-w "$1"; }
# "." + name + ".XXXXXX" is over the 255 bytes a file name may have.
failed_save_case "long name" "$(printf 'd%.0s' $(seq 245)).html" unchanged
failed_save_case "write-protected" "protected.html" write_protect
finish
