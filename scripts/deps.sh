#!/bin/bash
# Installs the Debian packages that building, running and testing Varnimo need, when missing.
set -euo pipefail

PACKAGES=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6svg6
    libjpeg-dev liblnk-dev libbfio-dev libxcb1-dev libxcb-keysyms1-dev
    # run
    xdg-utils adwaita-icon-theme
    # test
    libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev clang libclang-rt-14-dev
    clang-format clang-tidy
    xvfb openbox xdotool xclip x11-utils imagemagick libx11-dev libxtst-dev libxdamage-dev
    # the capture tests read a real browser and a real file manager over the accessibility bus
    chromium thunar dbus-x11 at-spi2-core libatk-adaptor
    # and every common file manager and document viewer, started as a user starts them
    nemo caja nautilus pcmanfm libgail-common xfconf evince atril libreoffice-writer
    # browsers' histories are read with SQLite; the browser test also runs Firefox ESR
    libsqlite3-dev sqlite3 firefox-esr
    # the Wayland test runs a stand-in shortcut portal on a session bus of its own
    dbus-daemon dbus-bin
    # the package: its validators and the Debian tools that make it
    desktop-file-utils appstream dpkg-dev groff-base bsdextrautils lintian mandoc
    # the autostart entry is checked by loading it as the desktop does (gio launch)
    libglib2.0-bin
    # the manual's test reads the built PDF
    poppler-utils
    # the menu search benchmark compares with fzf --filter, the capture benchmark with the
    # screen readers' accessibility library
    fzf python3-pyatspi
    # the start-up benchmark shows jgmenu's and rofi's figures beside its own
    jgmenu rofi
    # the bookmark files are checked against an independent client
    buku
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
