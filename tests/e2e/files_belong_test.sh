#!/bin/bash
# Files go only where they belong: the program's own old temporary files are removed at start
# while a fresh one stays; a write-protected datafile is not replaced by Save; an installed
# executable keeps nothing beside itself; and, as root, a folder another user made and planted
# a Setting.ini link in is refused, as is a datafile link that user planted in a shared folder.
. "$(dirname "$0")/lib.sh"
planter=""
trap 'cleanup; [ -n "$planter" ] && userdel "$planter"' EXIT
start_display

# The message boxes' texts are read over the accessibility bus of a session bus of this run.
eval "$(dbus-launch --sh-syntax)"
PIDS+=("$DBUS_SESSION_BUS_PID")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

a11y() { # a11y BUS PATH METHOD ARGUMENT...: one call on the accessibility bus
    gdbus call --address "$A11Y" -d "$1" -o "$2" -m "$3" "${@:4}" 2>/dev/null
}
a11y_name() { a11y "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
    sed "s/^(<'\(.*\)'>,)$/\1/"; }
a11y_children() { # prints "BUS PATH" of each child
    local count i
    count=$(a11y "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible \
        ChildCount | grep -o '[0-9]\+' | head -n 1)
    for ((i = 0; i < ${count:-0}; i++)); do
        a11y "$1" "$2" org.a11y.atspi.Accessible.GetChildAtIndex "$i" |
            sed "s/^(('\([^']*\)', objectpath '\([^']*\)'),)$/\1 \2/"
    done
}
a11y_names() { # the names of an object and of everything below it
    local bus path
    a11y_name "$1" "$2"
    while read -r bus path; do a11y_names "$bus" "$path"; done < <(a11y_children "$1" "$2")
}
# box_text: the texts of the message boxes titled "Information" the programs show, once the
# accessibility tree has them (up to 5 s).
box_text() {
    local text
    for _ in $(seq 10); do
        text=$(box_texts_now)
        [ -n "$text" ] && break
        sleep 0.5
    done
    echo "$text"
}
box_texts_now() {
    local app_bus app_path bus path
    A11Y=$(gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress |
        sed "s/^('\(.*\)',)$/\1/")
    while read -r app_bus app_path; do
        while read -r bus path; do
            [ "$(a11y_name "$bus" "$path")" = Information ] && a11y_names "$bus" "$path"
        done < <(a11y_children "$app_bus" "$app_path")
    done < <(a11y_children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root)
}

# close_boxes: answers every message box still shown.
close_boxes() {
    local box
    while box=$(wait_window '^Information$' 1); do
        xdotool windowactivate --sync "$box" key Escape 2>/dev/null
        sleep 0.3
    done
}

# --- Stale temporary files of killed saves are removed at start; a fresh one is kept.
prog=$(new_program_folder)
printf '<HTML>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n<a_section>\r\nPlaces\r\n<!--(folder)-->\r\n<br>\r\n<a href="%s">Here</a>\r\n</HTML>\r\n' \
    "$prog" >"$prog/links.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/links.html" >"$prog/Setting.ini"
mkdir "$prog/links.files"
for stale in .Setting.ini.a1B2c3 .bestlink.dbl.Q9w8E7 .links.html.xYz123 links.files/.folder.jpg.AbC456; do
    head -c 4096 /dev/urandom >"$prog/$stale"
    touch -d '1 hour ago' "$prog/$stale"
done
# Not the program's: another name, a link, and one made after the start by a save going on.
touch -d '1 hour ago' "$prog/.notes.txt.a1B2c3"
ln -s links.html "$prog/.Setting.ini.link01"
touch -d '+10 minutes' "$prog/.Setting.ini.n0w000"
start_corner "$prog"
wait_quiet "$prog/Setting.ini"
for stale in .Setting.ini.a1B2c3 .bestlink.dbl.Q9w8E7 .links.html.xYz123 links.files/.folder.jpg.AbC456; do
    check "the stale $stale was removed at start" [ ! -e "$prog/$stale" ]
done
check "another program's look-alike stays" [ -f "$prog/.notes.txt.a1B2c3" ]
check "a link of that name stays" [ -L "$prog/.Setting.ini.link01" ]
check "a temporary file newer than the start stays" [ -f "$prog/.Setting.ini.n0w000" ]

# --- A write-protected datafile: F2 says so and writes nothing.
chmod 444 "$prog/links.html"
before=$(file_sum "$prog/links.html")
open_settings
xdotool key F2
if box=$(wait_window '^Information$' 10); then
    text=$(box_text)
    check "F2 says the datafile is write-protected ($text)" \
        grep -qF "$prog/links.html: the file is write-protected" <<<"$text"
    xdotool windowactivate --sync "$box" key Escape 2>/dev/null
else
    fail "F2 on a write-protected datafile shows a message"
fi
close_boxes
check "the write-protected datafile is unchanged" [ "$(file_sum "$prog/links.html")" = "$before" ]
check "it is still write-protected" [ "$(stat -c %a "$prog/links.html")" = 444 ]
check "no temporary file was left beside it" bash -c "! compgen -G '$prog/.links.html.??????' >/dev/null"
kill "$APP_PID"
wait_exit "$APP_PID" 10 || fail "the program ends on SIGTERM"

# --- An installed layout: nothing beside bin, even where the user may write there (root).
root="$WORK/root"
mkdir -p "$root/usr/bin" "$root/usr/share/applications" "$WORK/home"
cp "$VARNIMO_BIN" "$root/usr/bin/varnimo"
printf '[Desktop Entry]\nType=Application\nName=Varnimo\nExec=varnimo\n' \
    >"$root/usr/share/applications/varnimo.desktop"
HOME="$WORK/home" XDG_CONFIG_HOME= "$root/usr/bin/varnimo" >"$WORK/installed.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")
CORNER=$(wait_window '^Varnimo, Ver') || { cat "$WORK/installed.log"; fail "the installed program starts"; finish; }
folder="$WORK/home/.config/varnimo"
wait_quiet "$folder/Setting.ini" "$folder/datafile.html"
check "the installed program keeps its files in ~/.config/varnimo" \
    bash -c "[ -f '$folder/Setting.ini' ] && [ -f '$folder/datafile.html' ] && [ -d '$folder/Temp' ]"
check "nothing was written beside the installed executable" [ "$(ls -A "$root/usr/bin")" = varnimo ]
kill "$APP_PID"
wait_exit "$APP_PID" 10 || fail "the installed program ends on SIGTERM"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the cases of another user's folder and links need root (useradd)"
    finish
fi

# --- Another user plants files in a shared folder, as /tmp is.
planter="vplant$$"
useradd --no-create-home --home-dir "$WORK/planter-home" --shell /usr/sbin/nologin --user-group \
    "$planter" || { planter=""; fail "useradd makes a second user"; finish; }
as_planter=(setpriv --reuid="$planter" --regid="$planter" --clear-groups)
chmod 755 "$WORK"
shared="$WORK/shared"
mkdir -m 1777 "$shared"
victim="$WORK/victim.ini"
printf '[mine]\r\nkeep=1\r\n' >"$victim"
victim_sum=$(file_sum "$victim")
"${as_planter[@]}" bash -c "umask 0; mkdir -p '$shared/.config/varnimo' && ln -s '$victim' '$shared/.config/varnimo/Setting.ini'"
check "the second user planted a Setting.ini link" [ -L "$shared/.config/varnimo/Setting.ini" ]

HOME="$WORK/home" XDG_CONFIG_HOME="$shared/.config" "$root/usr/bin/varnimo" >"$WORK/planted.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")
reason="$shared/.config/varnimo: the program folder belongs to another user"
if box=$(wait_window '^Information$' 15); then
    text=$(box_text)
    check "the error dialog names the folder and the reason ($text)" grep -qF "$reason" <<<"$text"
    xdotool windowactivate --sync "$box" key Escape 2>/dev/null
else
    fail "a program folder of another user shows an error"
fi
if wait_exit "$APP_PID" 10; then
    check "the program does not start (exit code $EXIT_CODE)" [ "$EXIT_CODE" -ne 0 ]
else
    fail "the program ends after the error"
fi
check "stderr says the same" grep -qF "varnimo: $reason" "$WORK/planted.log"
check "no corner window was shown" [ -z "$(search_windows --onlyvisible --name '^Varnimo, Ver' 2>/dev/null)" ]
check "the victim's file was not written through the link" [ "$(file_sum "$victim")" = "$victim_sum" ]
check "the link is still the second user's link" [ "$(stat -c %U "$shared/.config/varnimo/Setting.ini")" = "$planter" ]

# --- A datafile named by a link the second user planted in the shared folder: read, never
# written through.
prog=$(new_program_folder)
victim_page="$WORK/victim.html"
cp "$WORK/home/.config/varnimo/datafile.html" "$victim_page"
page_sum=$(file_sum "$victim_page")
"${as_planter[@]}" ln -s "$victim_page" "$shared/links.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$shared/links.html" >"$prog/Setting.ini"
start_corner "$prog"
open_settings
add_section "Planted" || fail "Insert opens the add-section dialog"
xdotool key F2
if box=$(wait_window '^Information$' 10); then
    text=$(box_text)
    check "F2 refuses the other user's link ($text)" \
        grep -qF "$shared/links.html: the symbolic link in a shared folder belongs to another user" <<<"$text"
    xdotool windowactivate --sync "$box" key Escape 2>/dev/null
else
    fail "F2 through another user's link shows a message"
fi
close_boxes
check "the file the link points to is unchanged" [ "$(file_sum "$victim_page")" = "$page_sum" ]
check "the link is still a link" [ -L "$shared/links.html" ]
kill "$APP_PID"
wait_exit "$APP_PID" 10 || fail "the program ends on SIGTERM"

# --- Without HOME, the home folder comes from the password database, not /tmp.
planter_home="$WORK/planter-home"
mkdir -m 700 "$planter_home"
chown "$planter:$planter" "$planter_home"
mkdir -m 700 "$WORK/planter-runtime"
chown "$planter" "$WORK/planter-runtime"
"${as_planter[@]}" env -u HOME -u XDG_CONFIG_HOME XDG_RUNTIME_DIR="$WORK/planter-runtime" \
    "$root/usr/bin/varnimo" >"$WORK/nohome.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")
CORNER=$(wait_window '^Varnimo, Ver') || { cat "$WORK/nohome.log"; fail "the program starts without HOME"; finish; }
wait_quiet "$planter_home/.config/varnimo/Setting.ini"
check "without HOME the program folder is the user's ~/.config/varnimo from the password database" \
    [ -f "$planter_home/.config/varnimo/Setting.ini" ]
check "and not /tmp/.config/varnimo" bash -c "! find /tmp/.config/varnimo -maxdepth 0 -user '$planter' 2>/dev/null | grep -q ."
kill "$APP_PID"
wait_exit "$APP_PID" 10 || fail "the program ends on SIGTERM"
finish
