#!/usr/bin/env bash
# Builds Tessalin (Release) and translates the bundled example into out/example/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target tessalin
mkdir -p out/example
build/release/tessalin examples/shapes/main.pb out/example/main.pb
echo
echo "Translated examples/shapes/main.pb (and shapes.pbi, which it includes) into out/example/:"
ls -l out/example
