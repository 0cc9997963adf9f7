#!/bin/bash
# Installs what is missing, builds everything and runs every test: unit, widget and
# end-to-end tests, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/deps.sh"

echo "== build"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIMO_WERROR=ON >/dev/null
cmake --build "$top/build" -j "$jobs"

echo "== build: unit tests with sanitizers"
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVARNIMO_LOGIC_ONLY=ON -DVARNIMO_SANITIZE=ON -DVARNIMO_BENCH=OFF -DVARNIMO_WERROR=ON >/dev/null
cmake --build "$top/build-sanitize" -j "$jobs"

fuzz=0
if command -v clang++ >/dev/null; then
    echo "== build: fuzz targets"
    CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVARNIMO_LOGIC_ONLY=ON -DVARNIMO_FUZZ=ON -DVARNIMO_BENCH=OFF >/dev/null
    cmake --build "$top/build-fuzz" -j "$jobs"
    fuzz=1
fi

status=0
echo "== style"
"$top/scripts/check_format.sh" || status=1
"$top/scripts/check_tidy.sh" "$top/build" || status=1

echo "== unit, widget and end-to-end tests"
(cd "$top/build" && ctest -j "$jobs" --output-on-failure) || status=1

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd "$top/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest -j "$jobs" --output-on-failure) || status=1

if [ "$fuzz" -eq 1 ]; then
    echo "== fuzz targets"
    for target in "$top"/build-fuzz/tests/fuzz/*_fuzz; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        corpus_seed="$top/tests/fuzz/corpus/${name%_fuzz}"
        corpus=$(mktemp -d)
        [ -d "$corpus_seed" ] && cp -r "$corpus_seed/." "$corpus/"
        # The reader also starts from the datafile fixture the unit tests use.
        [ "$name" = datafile_reader_fuzz ] && cp "$top/tests/data/links.html" "$corpus/"
        echo "-- $name"
        if "$target" -max_total_time="${VARNIMO_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
            "$corpus" >"$corpus.log" 2>&1; then
            tail -n 1 "$corpus.log"
        else
            tail -n 40 "$corpus.log"
            echo "fuzz target $name failed"
            status=1
        fi
        rm -rf "$corpus" "$corpus.log"
    done
fi

echo "== benchmarks (figures only; the targets are read from the printed ratios)"
for bench in "$top/build/bench/datafile_bench" "$top/build/bench/item_edit_bench" "$top/build/menu_bench"; do
    [ -x "$bench" ] && "$bench" --benchmark_min_time=0.1 2>&1 | tail -n 8
done
# Start-up against a bare Qt program: missed targets only show in the figures, but a program
# that crashes or never gets ready with a maximal datafile fails the run.
"$top/bench/startup.sh" "$top/build" || status=1
# The hot key and the section submenus against a bare Qt menu, under the same rule.
"$top/bench/menu_open.sh" "$top/build" || status=1

if [ "$status" -eq 0 ]; then echo "== all tests passed"; else echo "== some tests failed"; fi
exit "$status"
