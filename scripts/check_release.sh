#!/usr/bin/env bash
# Checks the release archives: builds them twice, in two build folders, and compares their
# checksums (reproducible builds); verifies SHA256SUMS; unpacks both archives, runs the Linux
# program on the bundled example, and runs tessalinc.exe (--version and the example) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh
need_packages unzip wine wine64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "release check failed: $*"
  exit 1
}

echo "== release archives, built twice"
RELEASE_BUILD=$root/build/dist-a bash scripts/release.sh >"$work/first.log" 2>&1 ||
  { cat "$work/first.log"; fail "the first build"; }
cp dist/SHA256SUMS "$work/first.sums"
RELEASE_BUILD=$work/elsewhere bash scripts/release.sh >"$work/second.log" 2>&1 ||
  { cat "$work/second.log"; fail "the second build"; }
diff "$work/first.sums" dist/SHA256SUMS || fail "two builds gave different archives"
(cd dist && sha256sum -c --quiet SHA256SUMS) || fail "the checksums do not match the archives"
version=$(sed -n 's/^project(Tessalin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

echo "== the Linux archive"
tar -xzf "dist/tessalin-$version-linux-x86_64.tar.gz" -C "$work"
linux=$work/tessalin-$version-linux-x86_64
for file in tessalin README.md docs/language.md ide-kit/keywords.txt; do
  [ -f "$linux/$file" ] || fail "the Linux archive has no $file"
done
[ "$("$linux/tessalin" --version)" = "tessalin $version" ] || fail "tessalin --version"
mkdir -p "$work/linux-out"
"$linux/tessalin" examples/shapes/main.pb "$work/linux-out/main.pb" ||
  fail "the Linux program on the example"
[ -s "$work/linux-out/main.pb" ] && [ -s "$work/linux-out/shapes.pbi" ] ||
  fail "the Linux program wrote no translation of the example"

echo "== the Windows archive, under Wine"
unzip -q "dist/tessalin-$version-windows-x86_64.zip" -d "$work"
windows=$work/tessalin-$version-windows-x86_64
for file in tessalin.exe tessalinc.exe README.md docs/language.md ide-kit/keywords.txt; do
  [ -f "$windows/$file" ] || fail "the Windows archive has no $file"
done
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree=;mshtml="
timeout 300 wineboot -i >/dev/null 2>&1 || true
shown=$(timeout 120 wine "$windows/tessalinc.exe" --version 2>/dev/null | tr -d '\r')
[ "$shown" = "tessalin $version" ] || fail "tessalinc.exe --version printed: $shown"
mkdir -p "$work/windows-out"
cp -R examples/shapes "$work/shapes"
(cd "$work" && timeout 120 wine "$windows/tessalinc.exe" shapes/main.pb windows-out/main.pb) ||
  fail "tessalinc.exe on the example"
[ -s "$work/windows-out/main.pb" ] && [ -s "$work/windows-out/shapes.pbi" ] ||
  fail "tessalinc.exe wrote no translation of the example"
# The same translation on both systems, but for the include statements' absolute paths.
diff <(sed 's/"[^"]*shapes.pbi"/"shapes.pbi"/' "$work/linux-out/main.pb") \
  <(sed 's/"[^"]*shapes.pbi"/"shapes.pbi"/' "$work/windows-out/main.pb") ||
  fail "the two programs translate the example differently"
timeout 20 wineserver -k >/dev/null 2>&1 || true
echo "== release archives checked"
