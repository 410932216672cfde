#!/usr/bin/env bash
# Builds the libFuzzer target (the `fuzz` preset, clang++) and fuzzes the translation.
# Usage: bash fuzz/run.sh [SECONDS [LIBFUZZER_FLAG...]]   (default 60 seconds)
#
# The build is optimised (-O1, line tables, frame pointers) with AddressSanitizer and
# UndefinedBehaviorSanitizer, as fuzzing projects build their targets: a debug build runs the same
# checks many times slower.
#
# The fuzzer works on build/fuzz/corpus, which starts as a copy of the seed corpus fuzz/corpus/
# (one small program per construct and directive) and keeps what it grows between runs;
# fuzz/corpus/ itself is never written. A crash, a hang (over 10 s for one input), an exception
# the translator lets escape, or a sanitizer report stops the run with a non-zero status and
# leaves the input in build/fuzz/artifacts/ (crash-*, timeout-*, oom-*, leak-*).
#
# A long campaign:
#   bash fuzz/run.sh 3600                        # one hour, one process
#   FUZZ_JOBS=2 bash fuzz/run.sh 28800           # eight hours, two processes (libFuzzer -fork;
#                                                # each round reloads the corpus: for hours, not minutes)
#   bash fuzz/run.sh 3600 -use_value_profile=1   # extra libFuzzer flags go after SECONDS
# Stop it with Ctrl-C at any time: the grown corpus stays in build/fuzz/corpus and the next run
# goes on from there. To shrink it: build/fuzz/fuzz/tessalin_fuzz -merge=1 NEW_DIR build/fuzz/corpus
#
# A finding:
#   build/fuzz/fuzz/tessalin_fuzz build/fuzz/artifacts/crash-XXXX   # replays it, with the report
#   build/fuzz/fuzz/tessalin_fuzz -minimize_crash=1 -runs=10000 build/fuzz/artifacts/crash-XXXX
# Keep the input under fuzz/findings/. Its text is the master C:\src\main.pb; after a line
# "@@include@@" comes C:\src\inc.pbi. Once the fault is understood and fixed, it becomes a
# golden case (tests/golden/NAME/: in/main.pb and in/inc.pbi, args, and the expected output,
# stderr and status derived by hand from the rules) or a unit test through the recording
# platform (see tests/translate/pass_test.cpp), and its input joins fuzz/corpus/ when it is
# small.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-1}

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
cmake --build --preset fuzz --target tessalin_fuzz -j2

mkdir -p build/fuzz/corpus build/fuzz/artifacts
cp -n fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true

parallel=()
if [ "$jobs" -gt 1 ]; then
  # Fork mode: JOBS child processes fuzz side by side in short rounds, and the parent merges
  # what they find into the corpus; the first crash stops the campaign.
  parallel=(-fork="$jobs")
fi
# The sanitizers' runtime defaults are built into the target (fuzz/sanitizer_options.cpp).
build/fuzz/fuzz/tessalin_fuzz build/fuzz/corpus \
  -dict=fuzz/tessalin.dict \
  -max_total_time="$seconds" \
  -timeout=10 \
  -max_len=8192 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ \
  "${parallel[@]}" "$@"
