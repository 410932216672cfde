#!/usr/bin/env bash
# Builds the release archives into dist/, on a fresh Debian machine (the packages it needs are
# installed with apt-get):
#   tessalin-VERSION-linux-x86_64.tar.gz   the static Linux program
#   tessalin-VERSION-windows-x86_64.zip    tessalin.exe, tessalinc.exe
#   SHA256SUMS
# Each archive also holds what a user starts from: LICENSE, the user's README (USER_README.md
# as README.md), docs/language.md, the IDE kit and the example program.
# The archives are reproducible: the same sources give the same bytes, wherever and whenever
# they are built (file times are the last commit's, files in name order, no build paths or
# times in the programs).
#   bash scripts/release.sh            (RELEASE_BUILD=DIR builds there instead of build/dist)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh
need_packages "${BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix zip

version=$(sed -n 's/^project(Tessalin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt"; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
build=${RELEASE_BUILD:-$root/build/dist}

echo "== building Tessalin $version for Linux and Windows in $build"
cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALIN_TESTS=OFF \
  -DTESSALIN_BENCH=OFF >/dev/null
cmake --build "$build/linux" --target tessalin
cmake -S . -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALIN_TESTS=OFF \
  -DTESSALIN_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$build/windows" --target tessalin tessalinc

# stage DIR FILE...: the licence, the documentation, the IDE kit and the example, then the given
# programs, in DIR.
stage() {
  local dir=$1
  shift
  rm -rf "$dir"
  mkdir -p "$dir/docs" "$dir/ide-kit" "$dir/examples/shapes"
  install -m 644 LICENSE "$dir/"
  install -m 644 USER_README.md "$dir/README.md"
  install -m 644 docs/language.md "$dir/docs/"
  install -m 644 ide-kit/* "$dir/ide-kit/"
  install -m 644 examples/shapes/* "$dir/examples/shapes/"
  install -m 755 "$@" "$dir/"
  find "$dir" -exec touch -h -d "@$epoch" {} +
}

mkdir -p dist
staging=$build/staging
linux=tessalin-$version-linux-x86_64
windows=tessalin-$version-windows-x86_64
stage "$staging/$linux" "$build/linux/tessalin"
stage "$staging/$windows" "$build/windows/tessalin.exe" "$build/windows/tessalinc.exe"

echo "== archives"
rm -f "dist/$linux.tar.gz" "dist/$windows.zip" dist/SHA256SUMS
(cd "$staging" && find "$linux" -print0 | LC_ALL=C sort -z |
  tar --no-recursion --null -T - --owner=0 --group=0 --numeric-owner \
    --mtime="@$epoch" --format=gnu -cf - | gzip -9n >"$root/dist/$linux.tar.gz")
(cd "$staging" && find "$windows" -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -D -9 "$root/dist/$windows.zip" -@)
(cd dist && sha256sum "$linux.tar.gz" "$windows.zip" >SHA256SUMS)
echo
ls -l dist
cat dist/SHA256SUMS
