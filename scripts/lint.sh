#!/usr/bin/env bash
# Checks formatting (clang-format) and runs clang-tidy over the sources, using the compile
# commands of the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" clang-format clang-tidy
cmake --preset dev >/dev/null
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h')
git ls-files 'src/*.cpp' | grep -v -E 'src/(platform/windows|app/main_windows)' |
  xargs -P2 -n4 clang-tidy -p build/dev --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option
echo "lint: clean"
