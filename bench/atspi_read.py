#!/usr/bin/python3
"""The capture's reads done the way screen readers do them, with python3-pyatspi (the library
Orca is built on), as the baseline of capture_read.sh: the page address of the Chromium window
and the folder of the Thunar window, each found from the desktop's applications by the
window's process, timed over RUNS reads after one that wakes the program.

usage: atspi_read.py CHROMIUM_PID THUNAR_PID [RUNS]
Prints "Chromium page MS" and "Thunar folder MS", the median in milliseconds, or "... nothing
was read"; exit status 1 when something was not read."""
import statistics
import sys
import time

import pyatspi


def frame_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                    return child
    return None


def page_address(pid):
    frame = frame_of(pid)
    if frame is None:
        return ""
    document = pyatspi.findDescendant(
        frame, lambda node: node is not None and node.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
    if document is None:
        return ""
    return document.queryDocument().getAttributeValue("DocURL") or ""


def folder_shown(pid):
    frame = frame_of(pid)
    if frame is None:
        return ""
    entry = pyatspi.findDescendant(
        frame, lambda node: node is not None and node.getRole() == pyatspi.ROLE_TEXT
        and node.parent is not None and node.parent.getRole() != pyatspi.ROLE_TERMINAL)
    if entry is None:
        return ""
    text = entry.queryText()
    return text.getText(0, text.characterCount)


def timed(name, read, pid, runs):
    if not read(pid):
        print(f"{name}: nothing was read")
        return False
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        read(pid)
        times.append((time.perf_counter() - start) * 1000)
    print(f"{name} {statistics.median(times):.2f}")
    return True


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    ok = timed("Chromium page", page_address, int(sys.argv[1]), runs)
    ok = timed("Thunar folder", folder_shown, int(sys.argv[2]), runs) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
