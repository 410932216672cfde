#!/usr/bin/env bash
# Builds the Release preset and runs the benchmark on the built `tessalin` executable.
# Usage: bash bench/run.sh [tessalin_bench options]   e.g. --workload plain --repeat 5
# (see `build/release/bench/tessalin_bench --help`: --scale, --keep DIR, --check, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target tessalin tessalin_bench
exec build/release/bench/tessalin_bench --tessalin "$PWD/build/release/tessalin" "$@"
