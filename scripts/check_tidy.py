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
import time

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


# Headers from outside the project that a group of files may share through one precompiled
# header: the standard library's, GoogleTest's and Qt's.
SHARED_HEADER = re.compile(r"^([a-z_]+|gtest/gtest\.h|Q[A-Za-z]+)$")
INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)


QT_MODULE = re.compile(r"^-DQT_[A-Z]+_LIB$")


def split_options(options):
    """A compile command's options as (the rest, its include folders, Qt's module macros): the
    last two differ between targets that are otherwise built alike (each has its own moc folder
    and libraries), and their union serves all of them, the folders keeping their order."""
    rest, folders, modules = [], [], []
    i = 0
    while i < len(options):
        a = options[i]
        if a in ("-I", "-isystem") and i + 1 < len(options):
            folders.append((a, options[i + 1]))
            i += 2
            continue
        if a.startswith("-I") and len(a) > 2:
            folders.append(("-I", a[2:]))
        elif QT_MODULE.match(a):
            modules.append(a)
        else:
            rest.append(a)
        i += 1
    return tuple(rest), folders, modules


def group_of(args, source):
    """What the files of several targets share: their options but for include folders and Qt's
    module macros."""
    return split_options(preprocessor_arguments(args, source)[:-3])[0]


def group_options(members):
    """The options for reading MEMBERS together: the compiler and shared options, then every
    member's Qt module macros and include folders."""
    first = preprocessor_arguments(members[0]["arguments"], members[0]["file"])[:-3]
    folders, modules = [], []
    for member in members:
        _, f, m = split_options(preprocessor_arguments(member["arguments"], member["file"])[:-3])
        folders += [x for x in f if x not in folders]
        modules += [x for x in m if x not in modules]
    rest = split_options(first)[0]
    return list(rest) + modules + [part for folder in folders for part in folder]


def family(header):
    return "qt" if header.startswith("Q") else "gtest" if header.startswith("gtest") else "std"


def shared_headers(files):
    """The outside headers that a quarter of the files include, and the files to read with them
    precompiled: those that include a header of each kind among them (the standard library,
    GoogleTest, Qt), so that no file gets Qt's macros or GoogleTest's without asking."""
    includes = {}
    for file in files:
        try:
            with open(file, encoding="utf-8", errors="replace") as f:
                includes[file] = {h for h in INCLUDE.findall(f.read()) if SHARED_HEADER.match(h)}
        except OSError:
            includes[file] = set()
    counts = {}
    for headers in includes.values():
        for h in headers:
            counts[h] = counts.get(h, 0) + 1
    chosen = sorted(h for h, n in counts.items() if 4 * n >= len(files) and n >= 2)
    kinds = {family(h) for h in chosen}
    users = [f for f in files if kinds <= {family(h) for h in includes[f]}]
    return (chosen, users) if len(users) >= 2 else ([], [])


def precompile(options, headers, directory, folder):
    """A precompiled header of HEADERS built with OPTIONS; None when it fails."""
    name = hashlib.sha256(json.dumps([options, headers]).encode()).hexdigest()[:16]
    header = os.path.join(folder, name + ".h")
    with open(header, "w") as f:
        f.write("".join(f"#include <{h}>\n" for h in headers))
    pch = header + ".pch"
    run = subprocess.run(list(options) + ["-x", "c++-header", header, "-o", pch], cwd=directory,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return pch if run.returncode == 0 else None


def clang_tidy(arguments, pch, cwd=None):
    """clang-tidy's exit status and its output without colours."""
    extra = ["--extra-arg=-include-pch", "--extra-arg=" + pch] if pch else []
    run = subprocess.run(["clang-tidy", "--quiet", "--header-filter=" + HEADER_FILTER] + extra
                         + arguments, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return run.returncode, COLOUR.sub("", run.stdout.decode(errors="replace"))


def tidy(entry, database, pch):
    code, output = clang_tidy(["-p", database, entry["file"]], pch)
    if code == 0 and not FINDING.search(output):
        return ""
    if pch and pch in output:
        # A precompiled header that does not fit is no finding of the file's.
        return tidy(entry, database, None)
    return output or "clang-tidy failed on " + entry["file"]


# clang-tidy matches its checks against every declaration of a file, Qt's and the standard
# library's included, so nearly all of a file's time goes to the headers it shares with its
# neighbours (a batch of sixteen widget files takes 1.1 times as long as one of them). Files
# built alike are read together, up to BATCH_SIZE at a time, as one file that includes them: the
# shared headers are then matched once per batch. A batch with any finding is read again file
# by file, so what is reported is always what the file alone gives; files that do not build
# together (two helpers of one name in unnamed namespaces) are taken out into a batch of their
# own.
BATCH_SIZE = 32


def batches_of(members):
    members = sorted(members, key=lambda e: e["file"])
    count = max(1, -(-len(members) // BATCH_SIZE))
    return [members[i::count] for i in range(count)] if len(members) > 1 else [members]


def mirror_configs(database):
    """The project's .clang-tidy files copied to the same places under the database folder: a
    batch there is read with the options its files have where they are (tests allow PrintTo)."""
    configs = []
    for folder, dirs, files in os.walk(TOP):
        rel = os.path.relpath(folder, TOP)
        if rel != "." and not re.match(r"(src|tests|bench)(/|$)", rel):
            dirs.clear()
            continue
        if ".clang-tidy" in files:
            configs.append(rel)
            os.makedirs(os.path.join(database, rel), exist_ok=True)
            with open(os.path.join(folder, ".clang-tidy"), "rb") as f, \
                    open(os.path.join(database, rel, ".clang-tidy"), "wb") as out:
                out.write(f.read())
    return configs


def config_folder(file, configs):
    """The deepest folder with a .clang-tidy above FILE, relative to the top."""
    rel = os.path.relpath(os.path.dirname(file), TOP)
    return max((c for c in configs if c == "." or rel == c or rel.startswith(c + "/")), key=len)


def batch_file(members, database, folder):
    """A file that includes MEMBERS, placed under the database folder where the same .clang-tidy
    files apply to it as to them."""
    name = hashlib.sha256("\0".join(e["file"] for e in members).encode()).hexdigest()[:16]
    path = os.path.normpath(os.path.join(database, folder, "batch-" + name + ".cpp"))
    # Test programs each have their own main: all but the first get another name.
    with open(path, "w") as f:
        for i, e in enumerate(members):
            f.write(f'#define main tidyMain{i}\n' if i else "")
            f.write(f'#include "{e["file"]}"\n')
            f.write("#undef main\n" if i else "")
    return path


again = []  # the batches read again file by file
COMPILE_ERROR = re.compile(r"^(/[^:]+):\d+:\d+: error: .*\[clang-diagnostic-error\]$", re.MULTILINE)


def tidy_batch(members, options, database, folder, pch):
    """OPTIONS are the group's (see group_options), those its precompiled header was built with."""
    if len(members) == 1:
        return [(members[0], tidy(members[0], database, pch))]
    path = batch_file(members, database, folder)
    code, output = clang_tidy([path, "--"] + options[1:] + ["-ferror-limit=0"], pch,
                              members[0]["directory"])
    found = [line for line in output.splitlines() if FINDING.search(line)]
    # The batch file's own lines only say that it includes .cpp files.
    own = [line for line in found if line.startswith(path + ":")]
    if len(own) == len(found) and (code == 0 or (code == 1 and own)):
        return [(member, "") for member in members]
    # Files that do not build together: a name of a later file clashes with one of an earlier.
    # The error stops nothing else, so when the clashing files are all that is found, the
    # others are clean and only those are read again, apart from them.
    failed = set(COMPILE_ERROR.findall(output))
    clashing = [m for m in members if m["file"] in failed]
    others = [line for line in found if line not in own
              and not any(line.startswith(f + ":") for f in failed)]
    if clashing and len(clashing) < len(members) and not others:
        rest = [m for m in members if m["file"] not in failed]
        return [(m, "") for m in rest] + tidy_batch(clashing, options, database, folder, pch)
    again.append(path)
    return [(member, tidy(member, database, pch)) for member in members]


UNITY_FILE = re.compile(r"/Unity/unity_[0-9]+_cxx\.cxx$")
UNITY_MEMBER = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def unity_members(entry):
    """The entries of the files a unity build's file includes, each with that file's command;
    any other entry as it is."""
    if not UNITY_FILE.search(entry["file"]):
        return [entry]
    try:
        with open(entry["file"], encoding="utf-8") as f:
            members = UNITY_MEMBER.findall(f.read())
    except OSError:
        return [entry]
    args = arguments_of(entry)
    return [{"directory": entry["directory"], "file": member,
             "arguments": [member if a == entry["file"] else a for a in args]}
            for member in members]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: check_tidy.sh BUILD_FOLDER [FILE...]")
    build = os.path.abspath(sys.argv[1])
    only = {os.path.abspath(f) for f in sys.argv[2:]}
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)

    database = os.path.join(build, "tidy")
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(database, exist_ok=True)
    os.makedirs(cache, exist_ok=True)
    rewritten, chosen, seen = [], [], set()
    for entry in (member for entry in entries for member in unity_members(entry)):
        args = without_precompiled_header(arguments_of(entry))
        rewritten.append({"directory": entry["directory"], "file": entry["file"], "arguments": args})
        if SOURCES.match(entry["file"]) and entry["file"] not in seen and (
                not only or entry["file"] in only):
            seen.add(entry["file"])
            chosen.append((rewritten[-1], args))
    with open(os.path.join(database, "compile_commands.json"), "w") as f:
        json.dump(rewritten, f)

    version = subprocess.run(["clang-tidy", "--version"], stdout=subprocess.PIPE, check=True).stdout
    with open(os.path.join(TOP, ".clang-tidy"), "rb") as f:
        salt = version + b"\0" + f.read() + b"\0" + HEADER_FILTER.encode() + b"\0"

    jobs = len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        keys = list(pool.map(lambda c: key_of(c[0], c[1], salt), chosen))
        todo = []
        for (entry, args), key in zip(chosen, keys):
            stamp = os.path.join(cache, key) if key else None
            if stamp and os.path.exists(stamp):
                os.utime(stamp)
            else:
                todo.append((entry, args, stamp))

        # Most of a file's time in clang-tidy goes to the same outside headers as its neighbours':
        # each target's files that share them read them precompiled.
        groups = {}
        for entry, args, _ in todo:
            groups.setdefault(group_of(args, entry["file"]), []).append(entry)
        jobs_pch, pch_of = [], {}
        options_of = {group: group_options(members) for group, members in groups.items()}
        for group, members in groups.items():
            if len(members) < 3:
                continue
            headers, users = shared_headers([e["file"] for e in members])
            if headers:
                jobs_pch.append((options_of[group], headers, members[0]["directory"], users))
        for (_, headers, directory, users), pch in zip(
                jobs_pch, pool.map(lambda j: precompile(j[0], j[1], j[2], database), jobs_pch)):
            for file in users:
                pch_of[file] = pch

        configs = mirror_configs(database)
        work = []
        for group, members in groups.items():
            alike = {}
            for member in members:
                key = (pch_of.get(member["file"]), config_folder(member["file"], configs))
                alike.setdefault(key, []).append(member)
            for (pch, folder), same in alike.items():
                for batch in batches_of(same):
                    work.append((batch, options_of[group], folder, pch))
        # The largest batches first, so that the last to end are short.
        work.sort(key=lambda w: -len(w[0]))
        results = {}
        for done in pool.map(lambda w: tidy_batch(*w[:2], database, *w[2:]), work):
            for member, output in done:
                results[member["file"]] = output
        outputs = [results[entry["file"]] for entry, _, _ in todo]

    findings = set()
    for (entry, _, stamp), output in zip(todo, outputs):
        if not output:
            if stamp:
                open(stamp, "w").close()
            continue
        lines = [line for line in output.splitlines() if FINDING.search(line)]
        findings.update(lines or [output.strip().splitlines()[-1]])
    # Stamps unused for a week are of files as they no longer are; younger ones may serve again
    # after a revert or a switch of branches.
    week_ago = time.time() - 7 * 24 * 3600
    for name in set(os.listdir(cache)) - set(keys):
        path = os.path.join(cache, name)
        if os.path.getmtime(path) < week_ago:
            os.remove(path)

    if findings:
        print("\n".join(sorted(findings)[:100]))
        return 1
    batches = sum(1 for members, *_ in work if len(members) > 1)
    print(f"clang-tidy: no findings ({len(chosen)} files, {len(chosen) - len(todo)} unchanged "
          f"since the last run; {batches} batches, {len(again)} of them read again file by file)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
