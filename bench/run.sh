#!/usr/bin/env bash
# Builds the Release preset and runs the benchmark on the built `tessalin` executable.
# Usage: bash bench/run.sh [tessalin_bench options]   e.g. --workload classes --repeat 5 --check
# Workloads: plain, classes, includes (generated) and real (the PureBasic IDE's own sources
# repeated to a million lines: --real DIR, DIR a checkout of fantaisie-software/purebasic).
# --check exits 1 when a target is missed; with valgrind installed, instruction counts are
# printed beside wc -w's (--no-valgrind skips them: slow on the large inputs). The benchmark is
# run by hand, never as a test. See `build/release/bench/tessalin_bench --help` for the rest
# (--scale, --repeat, --keep DIR, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target tessalin tessalin_bench
exec build/release/bench/tessalin_bench --tessalin "$PWD/build/release/tessalin" "$@"
