#!/bin/bash
# Fails when a C or C++ file of the project differs from .clang-format; lists the files.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top" || exit 2
files=$(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h' -o -name '*.c')
bad=()
for f in $files; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}"
    echo "run: clang-format -i ${bad[*]}"
    exit 1
fi
echo "every source file is formatted"
