#!/bin/bash
# The Debian package that CPack makes of the install: every file in its XDG place, lintian
# without an error or a warning, a desktop entry and metainfo their validators accept, a man
# page that renders and that mandoc's checker passes, and the installed
# program, unpacked with dpkg -x and started by a user who cannot write beside it, keeping its
# files in ~/.config/varnimo and finding the installed manual with F1.
. "$(dirname "$0")/lib.sh"
build=$(dirname "$VARNIMO_BIN")
# A read-only folder of the unpacked package must not stop the clean-up.
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT

if ! (cd "$WORK" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/pkg" \
    >"$WORK/cpack.log" 2>&1); then
    tail -n 30 "$WORK/cpack.log"
    fail "cpack -G DEB makes the package"
    finish
fi
deb=$(compgen -G "$WORK/pkg/varnimo_*.deb" | head -n 1)
check "cpack -G DEB made ${deb##*/}" [ -n "$deb" ]
depends=$(dpkg-deb -f "$deb" Depends)
check "it depends on the libraries the program links ($depends)" \
    grep -q 'libqt6widgets6.*libxcb1\|libxcb1.*libqt6widgets6' <<<"$depends"
check "and on the desktop's opener" grep -q 'xdg-utils' <<<"$depends"

root="$WORK/root"
dpkg -x "$deb" "$root" || { fail "dpkg -x unpacks the package"; finish; }
for f in usr/bin/varnimo usr/share/applications/varnimo.desktop \
    usr/share/metainfo/io.github.varnimo.metainfo.xml usr/share/man/man1/varnimo.1.gz \
    usr/share/doc/varnimo/Help_main.pdf usr/share/icons/hicolor/scalable/apps/varnimo.svg \
    usr/share/doc/varnimo/copyright usr/share/doc/varnimo/changelog.gz; do
    check "the package holds /$f" [ -f "$root/$f" ]
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/varnimo.png"
    check "a ${size}x${size} icon" [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ]
done
check "the executable was stripped for the package" \
    bash -c "! readelf -S '$root/usr/bin/varnimo' | grep -q '\.debug_info'"

# Debian's own checker: no error and no warning (the notes of its info level are not asked for).
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>"$WORK/lintian.err"
    status=$?
    check "lintian passes the package (exit $status)" [ "$status" -eq 0 ]
    check "and reports nothing: $(tr '\n' ' ' <"$WORK/lintian.log")" [ ! -s "$WORK/lintian.log" ]
else
    fail "lintian is installed (scripts/deps.sh)"
fi
check "the copyright file is machine-readable and says GPL-3+" \
    bash -c "head -n 1 '$root/usr/share/doc/varnimo/copyright' | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' &&
        grep -qx 'License: GPL-3+' '$root/usr/share/doc/varnimo/copyright'"
check "the changelog's last entry is this version" \
    bash -c "zcat '$root/usr/share/doc/varnimo/changelog.gz' | head -n 1 | grep -q '^varnimo (1.4.6) '"
check "LICENSE is the GPL version 3" cmp -s "$(dirname "$0")/../../LICENSE" /usr/share/common-licenses/GPL-3

entry="$root/usr/share/applications/varnimo.desktop"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$entry"
check "it starts the program as varnimo" grep -qx 'Exec=varnimo' "$entry"
check "its actions ask for the menu and the settings" \
    bash -c "grep -qx 'Exec=varnimo --menu' '$entry' && grep -qx 'Exec=varnimo --settings' '$entry'"
check "appstreamcli accepts the metainfo" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.varnimo.metainfo.xml"
check "which names the licence" \
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/io.github.varnimo.metainfo.xml"
if command -v mandoc >/dev/null; then
    zcat "$root/usr/share/man/man1/varnimo.1.gz" | mandoc -Tlint -Wwarning >"$WORK/mandoc.log" 2>&1
    status=$?
    check "mandoc -Tlint finds no warning in the man page (exit $status): $(head -c 300 "$WORK/mandoc.log")" \
        [ "$status" -eq 0 ] && [ ! -s "$WORK/mandoc.log" ]
else
    fail "mandoc is installed (scripts/deps.sh)"
fi
zcat "$root/usr/share/man/man1/varnimo.1.gz" | groff -man -Tascii -P-c -ww 2>"$WORK/groff.log" |
    col -b >"$WORK/man.txt"
check "the man page renders without a warning" [ ! -s "$WORK/groff.log" ]
for option in --menu --recent --settings --capture --quit --import-bookmarks; do
    check "the man page explains $option" grep -q -- "$option" "$WORK/man.txt"
done
check "and names the program folder's files" grep -q 'Setting.ini' "$WORK/man.txt"
check "the installed program prints its version" \
    bash -c "'$root/usr/bin/varnimo' --version | grep -qx 'Varnimo 1.4.6'"

# Installed for everyone: the user cannot write beside the executable. As root, that is the
# user nobody; otherwise the folder is made read-only.
start_display
home="$WORK/home"
runtime="$WORK/user-runtime"
mkdir -p "$home" "$WORK/bin"
mkdir -m 700 "$runtime"
touch "$WORK/opened"
chmod 666 "$WORK/opened"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/xdg-open"
chmod 755 "$WORK/bin/xdg-open"
chmod 755 "$WORK"
user=(env HOME="$home" XDG_CONFIG_HOME= XDG_RUNTIME_DIR="$runtime" PATH="$WORK/bin:$PATH")
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$home" "$runtime"
    user=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${user[@]}")
else
    chmod a-w "$root/usr/bin"
fi
"${user[@]}" "$root/usr/bin/varnimo" >"$WORK/installed.log" 2>&1 &
APP_PID=$!
PIDS+=("$APP_PID")
CORNER=$(wait_window '^Varnimo, Ver') || { cat "$WORK/installed.log"; fail "the installed program shows its corner window"; finish; }
pass "the installed program shows its corner window"
folder="$home/.config/varnimo"
wait_quiet "$folder/Setting.ini" "$folder/datafile.html"
check "its program folder is ~/.config/varnimo" \
    bash -c "[ -f '$folder/Setting.ini' ] && [ -f '$folder/datafile.html' ]"
check "nothing was written beside the executable" [ "$(ls "$root/usr/bin")" = varnimo ]

"${user[@]}" "$root/usr/bin/varnimo" --settings >/dev/null 2>&1
settings=$(wait_window '^Varnimo - ') || { fail "--settings opens the installed program's settings"; finish; }
xdotool windowactivate --sync "$settings" 2>/dev/null
sleep 0.7
xdotool key F1
for _ in $(seq 50); do grep -q 'Help_main.pdf' "$WORK/opened" && break; sleep 0.1; done
check "F1 opens the installed manual" grep -q "$root/usr/share/doc/varnimo/Help_main.pdf" "$WORK/opened"
"${user[@]}" "$root/usr/bin/varnimo" --quit >/dev/null 2>&1
wait_exit "$APP_PID" 10 || fail "--quit ends the installed program"
finish
