#!/bin/sh
# Sets everything up, then runs every test. With --sanitize the tests run again in a second
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
sanitize=0
if [ "${1:-}" = "--sanitize" ]; then sanitize=1; fi

WOBBLE_BUILD_DIR=build scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300

if [ "$sanitize" -eq 1 ]; then
    WOBBLE_BUILD_DIR=build-asan scripts/setup.sh -DWOBBLE_SANITIZE=ON -DWOBBLE_BUILD_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
        ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600
fi
