#!/bin/sh
# Sets everything up, then runs every test. With --sanitize the tests run again in a second
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and each content reader's fuzzer
# (and the network message handler's) runs for 20 seconds (build-fuzz/, clang).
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

    # Each reader's fuzzer, built with clang and the same sanitizers, runs for a short time; a
    # finding fails the run.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWOBBLE_WERROR=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DWOBBLE_SANITIZE=ON \
        -DWOBBLE_BUILD_FUZZERS=ON -DWOBBLE_BUILD_TESTS=OFF -DWOBBLE_BUILD_BENCH=OFF \
        -DWOBBLE_BUILD_EDITORS=OFF
    cmake --build build-fuzz -j"$(nproc)" --target fuzz-level fuzz-bound fuzz-element fuzz-character \
        fuzz-munition fuzz-world fuzz-font fuzz-bmp fuzz-message
    scripts/fuzz.sh 20
fi
