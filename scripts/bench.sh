#!/bin/sh
# Builds the benchmarks in build/ (an optimised build, as scripts/setup.sh configures it) and
# runs them. Each prints its figure and its ratio against its reference or budget, measured in the
# same run. Arguments go to every benchmark program, for example --benchmark_filter=Enemies.
set -e
cd "$(dirname "$0")/.."
cmake --build build --target wobble-bench-blit wobble-bench-frame wobble-bench-load
for bench in blit frame load; do
    build/bin/wobble-bench-$bench "$@"
done
