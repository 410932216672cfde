#!/usr/bin/env bash
# Builds the libFuzzer target (the `fuzz` preset, clang++) and fuzzes the translation.
# Usage: bash fuzz/run.sh [SECONDS]   (default 60)
#
# The fuzzer works on build/fuzz/corpus, which starts as a copy of the seed corpus fuzz/corpus/
# and keeps what it grows between runs; fuzz/corpus/ itself is never written. A crash, a hang
# (over 10 s for one input) or a sanitizer report stops the run with a non-zero status and
# leaves the input in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

source scripts/deps.sh
need_packages clang cmake ninja-build

# clang's libFuzzer runtime comes in a package of its own on Debian (libclang-rt-N-dev).
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  major=$(clang++ --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n1)
  need_packages "libclang-rt-${major}-dev"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target tessalin_fuzz

mkdir -p build/fuzz/corpus build/fuzz/artifacts
cp -n fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
build/fuzz/fuzz/tessalin_fuzz build/fuzz/corpus \
  -dict=fuzz/tessalin.dict \
  -max_total_time="$seconds" \
  -timeout=10 \
  -max_len=8192 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/
