#!/bin/bash
# Runs clang-tidy with the project's .clang-tidy (names, bug-prone code, performance) over every
# C++ file of the build's compilation database. usage: check_tidy.sh BUILD_FOLDER
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: check_tidy.sh BUILD_FOLDER}
log=$(mktemp)
if run-clang-tidy -p "$build" -quiet -j "$(nproc)" -header-filter="$top/(src|tests|bench)/" \
    "^$top/(src|tests|bench)/.*\\.cpp$" >"$log" 2>&1; then
    echo "clang-tidy: no findings"
    rm -f "$log"
    exit 0
fi
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error):' | sort -u | head -n 100
rm -f "$log"
exit 1
