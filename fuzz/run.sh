#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang++) and fuzzes them.
# Usage: bash fuzz/run.sh [SECONDS [TARGET] [LIBFUZZER_FLAG...]]   (default 60 seconds, all)
#
# TARGET is one of
#   translate     tessalin_fuzz: in-memory sources through the translation (fuzz_translate.cpp)
#   command_line  tessalin_fuzz_command_line: argument lists and file names through the command
#                 line (fuzz_command_line.cpp)
#   all           both, one after the other: three quarters of SECONDS for translate, the rest
#                 for command_line
# Both targets check properties of every run besides crashes (see the head of each source): a
# failed property aborts with "tessalin_fuzz...: PROPERTY: DETAIL".
#
# The build is optimised (-O2, line tables, frame pointers) with AddressSanitizer and
# UndefinedBehaviorSanitizer, as fuzzing projects build their targets: a debug build runs the same
# checks many times slower. Coverage counts the edges of the translator's own code, and the
# dictionary fuzz/tessalin.dict hands the mutations the words of the class language, the
# directives and the operators (fuzz/CMakeLists.txt says what is left out and why).
#
# Each target works on a corpus of its own under build/fuzz/ (corpus/ for translate,
# corpus_command_line/ for command_line), which starts as a copy of its seed corpus (fuzz/corpus/:
# one small program per construct and directive; fuzz/corpus_command_line/: one argument list
# per option and odd path) and keeps what it grows between runs; the seed folders themselves are
# never written. A crash, a hang (over 10 s for one input), a failed property, an exception the
# translator lets escape, or a sanitizer report stops the run with a non-zero status and leaves
# the input in build/fuzz/artifacts/ (crash-*, timeout-*, oom-*, leak-*; command_line-crash-* and
# so on for the command-line target).
#
# A long campaign:
#   bash fuzz/run.sh 3600 translate              # one hour, one process
#   FUZZ_JOBS=2 bash fuzz/run.sh 28800           # eight hours, two processes (libFuzzer -fork;
#                                                # each round reloads the corpus: for hours, not minutes)
#   bash fuzz/run.sh 3600 translate -use_value_profile=1   # extra libFuzzer flags go last
# Stop it with Ctrl-C at any time: the grown corpus stays in build/fuzz/ and the next run goes on
# from there. To shrink it: build/fuzz/fuzz/tessalin_fuzz -merge=1 NEW_DIR build/fuzz/corpus
#
# A finding:
#   build/fuzz/fuzz/tessalin_fuzz build/fuzz/artifacts/crash-XXXX   # replays it, with the report
#   build/fuzz/fuzz/tessalin_fuzz -minimize_crash=1 -runs=10000 build/fuzz/artifacts/crash-XXXX
# (tessalin_fuzz_command_line for command_line-crash-XXXX.) For translate, the input's text is
# the master C:\src\main.pb; after a line "@@include@@" comes C:\src\inc.pbi. Once the fault is
# understood and fixed, it becomes a golden case (tests/golden/NAME/: in/main.pb and in/inc.pbi,
# args, and the expected output, stderr and status derived by hand from the rules) or a unit test
# through the recording platform (see tests/translate/pass_test.cpp), and the minimised input
# joins the seed corpus of its target (fuzz/corpus/ or fuzz/corpus_command_line/), or
# fuzz/findings/ when it is large.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
target=all
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  target=$1
  shift
fi
case $target in
  translate | command_line | all) ;;
  *)
    echo "fuzz/run.sh: unknown target: $target (translate, command_line or all)" >&2
    exit 2
    ;;
esac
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
cmake --build --preset fuzz --target tessalin_fuzz tessalin_fuzz_command_line -j2

parallel=()
if [ "$jobs" -gt 1 ]; then
  # Fork mode: JOBS child processes fuzz side by side in short rounds, and the parent merges
  # what they find into the corpus; the first crash stops the campaign.
  parallel=(-fork="$jobs")
fi

# fuzz NAME SEEDS SECONDS [FLAG...]: runs build/fuzz/fuzz/NAME on its corpus for SECONDS.
# The sanitizers' runtime defaults are built into the targets (fuzz/sanitizer_options.cpp).
fuzz() {
  local name=$1 seeds=$2 time=$3
  shift 3
  local corpus=build/fuzz/${seeds#fuzz/} prefix=build/fuzz/artifacts/
  [ "$name" = tessalin_fuzz_command_line ] && prefix=build/fuzz/artifacts/command_line-
  mkdir -p "$corpus" build/fuzz/artifacts
  cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "== $name, $time seconds, corpus $corpus"
  "build/fuzz/fuzz/$name" "$corpus" \
    -dict=fuzz/tessalin.dict \
    -max_total_time="$time" \
    -timeout=10 \
    -max_len=8192 \
    -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="$prefix" \
    "${parallel[@]}" "$@"
}

case $target in
  translate) fuzz tessalin_fuzz fuzz/corpus "$seconds" "$@" ;;
  command_line) fuzz tessalin_fuzz_command_line fuzz/corpus_command_line "$seconds" "$@" ;;
  all)
    first=$((seconds * 3 / 4))
    [ "$first" -lt 1 ] && first=1
    rest=$((seconds - first))
    [ "$rest" -lt 1 ] && rest=1
    fuzz tessalin_fuzz fuzz/corpus "$first" "$@"
    fuzz tessalin_fuzz_command_line fuzz/corpus_command_line "$rest" "$@"
    ;;
esac
