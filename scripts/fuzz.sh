#!/bin/sh
# Runs the libFuzzer programs of build-fuzz/ one after the other, each for the given number of
# seconds (20 by default), over a working corpus seeded from the demo content, fuzz/seeds/ and
# every input kept in fuzz/regressions/. A finding stops the run with a failure status and
# leaves the input in build-fuzz/findings/; keep it in fuzz/regressions/<reader>/ once fixed.
# WOBBLE_FUZZ_DIR names another build folder with the fuzzers.
#   scripts/fuzz.sh [seconds] [reader...]     readers: level bound element character munition world
#                                             font bmp message (all by default)
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if [ "$#" -gt 0 ]; then shift; fi
readers="${*:-level bound element character munition world font bmp message}"
dir="${WOBBLE_FUZZ_DIR:-build-fuzz}"

seeds_of() {
    case "$1" in
    level) echo data/lev ;;
    bound) echo data/bnd ;;
    element) echo data/elt ;;
    character) echo data/prs data/enm ;;
    munition) echo data/mnt ;;
    *) ;;
    esac
    for seed in "fuzz/seeds/$1" "fuzz/regressions/$1"; do
        if [ -d "$seed" ]; then echo "$seed"; fi
    done
}

mkdir -p "$dir/findings"
for reader in $readers; do
    corpus="$dir/corpus/$reader"
    mkdir -p "$corpus"
    echo "fuzzing the $reader reader for $seconds s"
    # shellcheck disable=SC2046
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        nice "$dir/bin/fuzz-$reader" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$reader-" "$corpus" $(seeds_of "$reader")
done
