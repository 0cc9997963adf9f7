#!/bin/bash
# Fails when a C or C++ file of the project differs from .clang-format; lists the files.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 2
list=$(mktemp)
trap 'rm -f "$list"' EXIT
git ls-files -z '*.cpp' '*.h' '*.c' 2>/dev/null >"$list"
[ -s "$list" ] || find src tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 >"$list"
# Forty files to a clang-format, one per core: starting it once per file took most of the time.
# A group that fails is looked at file by file, to name the files.
check_group() {
    clang-format --dry-run --Werror "$@" >/dev/null 2>&1 && return 0
    for f in "$@"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
    done
}
export -f check_group
mapfile -t bad < <(xargs -0 -n 40 -P "$(nproc)" bash -c 'check_group "$@"' _ <"$list" | sort)
if [ ${#bad[@]} -ne 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}"
    echo "run: clang-format -i ${bad[*]}"
    exit 1
fi
echo "every source file is formatted"
