#!/usr/bin/env bash
# Builds and runs every test: the Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
# and the Release build (unit and golden tests in both), a fuzzing run, the Windows program
# under Wine, and the release archives (built twice: the same bytes; both programs run).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

echo "== layers"
bash scripts/check_layers.sh

for preset in debug release; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset" -j2
done

if [ -x fuzz/run.sh ] || [ -f fuzz/run.sh ]; then
  echo "== fuzzing"
  bash fuzz/run.sh "${FUZZ_SECONDS:-60}"
fi

if [ -f tests/windows/run_wine_tests.sh ]; then
  echo "== Windows program under Wine"
  bash tests/windows/run_wine_tests.sh
fi
echo "== release archives"
bash scripts/check_release.sh
echo "== all tests passed"
