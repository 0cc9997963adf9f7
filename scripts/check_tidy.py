#!/usr/bin/env python3
"""Runs clang-tidy with the project's .clang-tidy over every C++ file of a build's compilation
database, several files at a time; see check_tidy.sh."""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER_FILTER = TOP + "/(src|tests|bench)/"
SOURCES = re.compile("^" + re.escape(TOP) + r"/(src|tests|bench)/.*\.cpp$")
FINDING = re.compile(r"(warning|error):")
COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def arguments_of(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def without_precompiled_header(args):
    """The gcc build's precompiled header is not one clang can read, and each file must stand on
    its own includes anyway."""
    out = []
    i = 0
    while i < len(args):
        a = args[i]
        if a == "-Winvalid-pch":
            i += 1
        elif a in ("-include", "-include-pch") and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
        elif a == "-Xclang" and i + 3 < len(args) and args[i + 1] in ("-include", "-include-pch") \
                and "cmake_pch" in args[i + 3]:
            i += 4
        else:
            out.append(a)
            i += 1
    return out


def preprocessor_arguments(args, source):
    """The compile command turned into clang's preprocessor run over the same file."""
    out = ["clang++"]
    skip_next = False
    for a in args[1:]:
        if skip_next:
            skip_next = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip_next = True
            continue
        if a in ("-c", "-MD", "-MMD") or a == source:
            continue
        out.append(a)
    return out + ["-E", "-CC", source]


LINE_MARKER = re.compile(rb'^# \d+ "([^"]+)"', re.MULTILINE)


def key_of(entry, args, salt):
    """What clang-tidy's verdict on a file depends on: the file as the compiler sees it after
    every include and macro, its options, the checks and clang-tidy itself. The project's own
    files count as written too, since comments (NOLINT) and layout matter to some checks."""
    try:
        pre = subprocess.run(preprocessor_arguments(args, entry["file"]), cwd=entry["directory"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    h = hashlib.sha256(salt)
    h.update(json.dumps(args).encode())
    h.update(b"\0")
    h.update(pre.stdout)
    own = sorted({p for p in LINE_MARKER.findall(pre.stdout) if p.startswith(TOP.encode() + b"/")})
    for path in own:
        try:
            with open(path, "rb") as f:
                h.update(b"\0" + path + b"\0" + f.read())
        except OSError:
            return None
    return h.hexdigest()


def check(entry, args, database, cache, salt):
    key = key_of(entry, args, salt)
    stamp = os.path.join(cache, key) if key else None
    if stamp and os.path.exists(stamp):
        os.utime(stamp)
        return key, True, ""
    run = subprocess.run(["clang-tidy", "-p", database, "--quiet", "--header-filter=" + HEADER_FILTER,
                          entry["file"]], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = COLOUR.sub("", run.stdout.decode(errors="replace"))
    clean = run.returncode == 0 and not FINDING.search(output)
    if clean and stamp:
        open(stamp, "w").close()
    return key, False, "" if clean else output or "clang-tidy failed on " + entry["file"]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_tidy.sh BUILD_FOLDER")
    build = os.path.abspath(sys.argv[1])
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)

    database = os.path.join(build, "tidy")
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(database, exist_ok=True)
    os.makedirs(cache, exist_ok=True)
    rewritten, chosen, seen = [], [], set()
    for entry in entries:
        args = without_precompiled_header(arguments_of(entry))
        rewritten.append({"directory": entry["directory"], "file": entry["file"], "arguments": args})
        if SOURCES.match(entry["file"]) and entry["file"] not in seen:
            seen.add(entry["file"])
            chosen.append((rewritten[-1], args))
    with open(os.path.join(database, "compile_commands.json"), "w") as f:
        json.dump(rewritten, f)

    version = subprocess.run(["clang-tidy", "--version"], stdout=subprocess.PIPE, check=True).stdout
    with open(os.path.join(TOP, ".clang-tidy"), "rb") as f:
        salt = version + b"\0" + f.read() + b"\0" + HEADER_FILTER.encode() + b"\0"

    findings, keys, unchanged = set(), set(), 0
    jobs = len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for key, cached, output in pool.map(lambda c: check(c[0], c[1], database, cache, salt),
                                            chosen):
            keys.add(key)
            unchanged += cached
            for line in output.splitlines():
                if FINDING.search(line):
                    findings.add(line)
            if output and not FINDING.search(output):
                findings.add(output.strip().splitlines()[-1])
    # Stamps of files as they no longer are only take room.
    for name in os.listdir(cache):
        if name not in keys:
            os.remove(os.path.join(cache, name))

    if findings:
        print("\n".join(sorted(findings)[:100]))
        return 1
    print(f"clang-tidy: no findings ({len(chosen)} files, {unchanged} unchanged since the last run)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
