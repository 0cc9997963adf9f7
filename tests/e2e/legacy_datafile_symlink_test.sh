#!/bin/bash
# A datafile written on Windows (Windows-1251, with a bullet mark) kept in a synced folder and
# reached through a symbolic link: Save writes through the link, which stays a link, and the
# page comes out as valid UTF-8 that declares utf-8, with its Cyrillic names and mark intact.
. "$(dirname "$0")/lib.sh"
start_display
prog=$(new_program_folder)
synced="$WORK/synced"
mkdir -p "$synced" "$prog/Work"
printf '<HTML>\r\n<META content="text/html; charset=windows-1251" http-equiv=Content-Type>\r\n<META NAME="Data" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n<a_section>\r\nРабота\r\n<!--(folder)-->\r\n<br>\r\n<a href="%s">•Проекты</a>\r\n</HTML>\r\n' \
    "$prog/Work" | iconv -f UTF-8 -t CP1251 >"$synced/links.html"
check "the fixture is not UTF-8" bash -c "! iconv -f UTF-8 -t UTF-8 '$synced/links.html' >/dev/null 2>&1"
chmod 600 "$synced/links.html"
ln -s "$synced/links.html" "$prog/datafile.html"
printf '[DataFile]\r\nPath=%s\r\n[setting]\r\nsplash_window_visible=0\r\n' "$prog/datafile.html" >"$prog/Setting.ini"

start_corner "$prog"
open_settings
before=$(md5sum <"$synced/links.html")
xdotool key F2
for _ in $(seq 50); do [ "$(md5sum <"$synced/links.html")" != "$before" ] && break; sleep 0.1; done

page="$synced/links.html"
check "the datafile is still a symbolic link" [ -L "$prog/datafile.html" ]
check "the link still points to the synced file" [ "$(readlink "$prog/datafile.html")" = "$page" ]
check "the synced file was saved" grep -q '<a_section>' "$page"
check "the saved page is valid UTF-8" iconv -f UTF-8 -t UTF-8 "$page" -o /dev/null
check "the page declares utf-8" grep -q 'charset=utf-8' "$page"
check "the section name came through whole" grep -q 'a name="#z1">Работа</Font>' "$page"
check "the link name and its bullet mark came through whole" grep -qF '>•Проекты</a>' "$page"
check "the synced file kept its permissions" [ "$(stat -c %a "$page")" = 600 ]
check "no temporary file was left beside it" [ "$(ls -A "$synced" | wc -l)" -eq 1 ]
check "the program still runs" kill -0 "$APP_PID"
finish
