#!/usr/bin/env bash
# Builds Tessalin (Release) and translates the bundled examples into out/example/ (classes) and
# out/example/modules/ (classes in a module).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target tessalin
mkdir -p out/example/modules
build/release/tessalin examples/shapes/main.pb out/example/main.pb
build/release/tessalin examples/modules/main.pb out/example/modules/main.pb
echo
echo "Translated examples/shapes/main.pb (and shapes.pbi, which it includes) into out/example/,"
echo "and examples/modules/main.pb (a module of classes in shapes.pbi) into out/example/modules/:"
ls -l out/example out/example/modules
