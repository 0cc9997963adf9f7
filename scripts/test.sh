#!/bin/bash
# Installs what is missing, builds everything and runs every test: unit, widget and
# end-to-end tests, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Each step says when it starts, in seconds since the start of the run, and the run ends with
# how long each step took.
phases=()
phase() {
    echo "== $* (at ${SECONDS} s)"
    phases+=("${SECONDS} $*")
}
summary() {
    local i start next
    echo "== time per step"
    for ((i = 0; i < ${#phases[@]}; i++)); do
        start=${phases[i]%% *}
        next=$SECONDS
        [ $((i + 1)) -lt ${#phases[@]} ] && next=${phases[i + 1]%% *}
        printf '%6d s  %s\n' $((next - start)) "${phases[i]#* }"
    done
    printf '%6d s  total\n' "$SECONDS"
}
"$top/scripts/deps.sh"

phase "build"
# The program is built optimised as users get it, with line tables only: full debug information
# doubles the time its files take to build, and a backtrace needs no more. gold links the two
# dozen test programs in half the time of the default linker.
linker=()
command -v ld.gold >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold)
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNIMO_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "${linker[@]}" >/dev/null
cmake --build "$top/build" -j "$jobs"

# The tests mostly wait for windows, so the second build and clang-tidy run beside them, on
# what they leave idle: the build at the lowest nice level, which still yields to the tests,
# and clang-tidy below it, at idle priority, since nothing needs its result: it goes on during
# the benchmarks too, which take one core at a time and are measured against baselines run
# under the same conditions.
#
# One build serves the sanitizer run of the unit tests and the fuzz targets: clang builds the
# logic and its unit tests with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets beside them. Without clang, gcc builds the unit tests with the sanitizers alone.
# Line tables are all their reports need, and quicker to build than full debug information.
fuzz=0
if command -v clang++ >/dev/null; then
    lines_only=(-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only)
    sanitized_build="build: unit tests with sanitizers, and the fuzz targets"
    sanitized="$top/build-fuzz"
    CC=clang CXX=clang++ cmake -S "$top" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVARNIMO_LOGIC_ONLY=ON -DVARNIMO_SANITIZE=ON -DVARNIMO_FUZZ=ON -DVARNIMO_BENCH=OFF \
        "${lines_only[@]}" "${linker[@]}" >/dev/null
    fuzz=1
else
    sanitized_build="build: unit tests with sanitizers"
    sanitized="$top/build-sanitize"
    cmake -S "$top" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVARNIMO_LOGIC_ONLY=ON -DVARNIMO_SANITIZE=ON -DVARNIMO_BENCH=OFF -DVARNIMO_WERROR=ON \
        -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 "${linker[@]}" >/dev/null
fi
# Its unit tests run as soon as it is built, beside the end-to-end tests, and at the usual
# priority: a test that waits on a thread should not wait behind the builds.
sanitized_log=$(mktemp)
sanitized_result=$(mktemp)
(
    nice -n 19 cmake --build "$sanitized" -j "$jobs" >"$sanitized_log" 2>&1 || exit 0
    echo built >"$sanitized_result"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$sanitized/tests/unit/unit_tests" --gtest_brief=1 >"$sanitized/unit_tests.log" 2>&1 &&
        echo passed >>"$sanitized_result"
) &
sanitized_pid=$!
tidy_log=$(mktemp)
chrt --idle 0 "$top/scripts/check_tidy.sh" "$top/build" >"$tidy_log" 2>&1 &
tidy_pid=$!

status=0
phase "style"
"$top/scripts/check_format.sh" || status=1

# The unit tests run as one process: ctest starts one per test, which takes ten times as long
# as the tests themselves (ctest -L unit still runs them one by one).
run_unit_tests() {
    "$1/tests/unit/unit_tests" --gtest_brief=1 >"$1/unit_tests.log" 2>&1
    local result=$?
    tail -n 40 "$1/unit_tests.log"
    return "$result"
}

phase "unit tests"
run_unit_tests "$top/build" || status=1

phase "layering, widget and end-to-end tests"
# They mostly wait for windows: one more at a time than there are cores.
(cd "$top/build" && ctest -j "$((jobs + 1))" -LE unit --output-on-failure) || status=1

phase "$sanitized_build, then its unit tests under AddressSanitizer and UndefinedBehaviorSanitizer (started with the tests)"
wait "$sanitized_pid"
# ninja's progress lines say nothing once the build is through; its errors do.
if grep -q built "$sanitized_result"; then
    tail -n 1 "$sanitized_log"
    tail -n 40 "$sanitized/unit_tests.log"
    grep -q passed "$sanitized_result" || status=1
else
    cat "$sanitized_log"
    status=1
    fuzz=0
    echo "the sanitizer build failed: its unit tests and the fuzz targets do not run"
fi
rm -f "$sanitized_log" "$sanitized_result"

run_fuzz_target() {
    local target=$1 name corpus_seed corpus
    name=$(basename "$target")
    corpus_seed="$top/tests/fuzz/corpus/${name%_fuzz}"
    corpus=$(mktemp -d)
    [ -d "$corpus_seed" ] && cp -r "$corpus_seed/." "$corpus/"
    # The reader also starts from the datafile fixture the unit tests use.
    [ "$name" = datafile_reader_fuzz ] && cp "$top/tests/data/links.html" "$corpus/"
    [ "$name" = bookmarks_fuzz ] && cp "$top/tests/data/bookmarks/"*.html "$corpus/"
    # Inputs long enough for a scan that starts again at every unclosed comment or tag to show
    # as a timeout: the page readers take whole pages, the readers of lines and small files less.
    local max_len=262144
    case "$name" in
    datafile_reader_fuzz | bookmarks_fuzz) max_len=1048576 ;;
    esac
    if "$target" -max_total_time="${VARNIMO_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" "$corpus" >"$corpus.log" 2>&1; then
        echo "-- $name: $(tail -n 1 "$corpus.log")"
        rm -rf "$corpus" "$corpus.log"
        return 0
    fi
    echo "-- $name"
    tail -n 40 "$corpus.log"
    echo "fuzz target $name failed"
    rm -rf "$corpus" "$corpus.log"
    return 1
}

if [ "$fuzz" -eq 1 ]; then
    phase "fuzz targets (side by side)"
    pids=()
    for target in "$sanitized"/tests/fuzz/*_fuzz; do
        [ -x "$target" ] || continue
        run_fuzz_target "$target" &
        pids+=("$!")
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
fi

phase "benchmarks (figures only; the targets are read from the printed ratios)"
# A benchmark script that hangs fails the run in ten minutes instead of holding it.
bench_script() {
    timeout 600 "$top/bench/$1.sh" "$top/build" && return 0
    echo "benchmark $1 failed or did not end"
    status=1
}
for bench in "$top/build/bench/datafile_bench" "$top/build/bench/item_edit_bench" \
    "$top/build/bench/file_search_bench" "$top/build/bench/menu_search_bench" "$top/build/menu_bench" \
    "$top/build/settings_window_bench"; do
    [ -x "$bench" ] && "$bench" --benchmark_min_time=0.1 2>&1 | tail -n 8
done
# Every reader at 1x, 10x and 100x: the ratios of its last lines, one per reader and shape.
reader_bench="$top/build/bench/reader_scaling_bench"
[ -x "$reader_bench" ] && "$reader_bench" --benchmark_min_time=0.1 2>&1 | sed -n '/near 1 is linear/,$p'
# Start-up against a bare Qt program: missed targets only show in the figures, but a program
# that crashes or never gets ready with a maximal datafile fails the run.
bench_script startup
# The hot key and the section submenus against a bare Qt menu, under the same rule.
bench_script menu_open
# The command line's --menu to the running program's menu, against a bare Qt program's start.
bench_script cli_menu
# The capture's reads of real browsers, file managers and viewers, each against the 250 ms a
# capture may take, and the folder read against python3-pyatspi's.
bench_script capture_read

phase "clang-tidy (started with the tests)"
wait "$tidy_pid" || status=1
cat "$tidy_log"
rm -f "$tidy_log"

if [ "$status" -eq 0 ]; then phase "all tests passed"; else phase "some tests failed"; fi
summary
exit "$status"
