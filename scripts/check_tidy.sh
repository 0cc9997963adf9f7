#!/bin/bash
# Runs clang-tidy with the project's .clang-tidy (names, bug-prone code, performance) over every
# C++ file of the build's compilation database, as many files at a time as there are cores. A
# file whose preprocessed text, options, checks and clang-tidy are as at a clean earlier run is
# not read again: BUILD_FOLDER/tidy-cache keeps a stamp per clean file. With FILEs, only those.
# usage: check_tidy.sh BUILD_FOLDER [FILE...]
exec python3 "$(dirname "$0")/check_tidy.py" "$@"
