#!/usr/bin/env bash
# Checks the release archives: builds them twice, in two build folders, and compares their
# checksums (reproducible builds); verifies SHA256SUMS; unpacks both archives, checks that each
# holds what a user starts from and that every relative link of their documents leads somewhere,
# runs the example command that the shipped README gives from the unpacked folder (the Linux
# program natively, tessalinc.exe under Wine, with --version too); and installs the Linux build
# with `cmake --install` and follows the links of the installed documents.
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

# example_command PROGRAM README: the command of the shipped README that translates the example,
# the one line that starts with PROGRAM.
example_command() {
  local found
  found=$(grep -E "^$1 " "$2" || true)
  if [ "$(printf '%s\n' "$found" | grep -c .)" != 1 ]; then
    echo "release check failed: $2 gives not one command starting with $1" >&2
    return 1
  fi
  printf '%s\n' "$found"
}
# shipped DIR PROGRAM...: the files a user starts from, and links that lead somewhere.
shipped() {
  local dir=$1 file
  shift
  for file in "$@" LICENSE README.md docs/language.md ide-kit/README.md ide-kit/keywords.txt \
    examples/shapes/main.pb examples/shapes/shapes.pbi; do
    [ -f "$dir/$file" ] || fail "$(basename "$dir") has no $file"
  done
  cmp -s "$dir/LICENSE" LICENSE || fail "$(basename "$dir") holds another LICENSE"
  cmp -s "$dir/README.md" USER_README.md || fail "$(basename "$dir") holds another README"
  bash scripts/check_links.sh "$dir" || fail "links of $(basename "$dir") lead nowhere"
}

echo "== the Linux archive"
tar -xzf "dist/tessalin-$version-linux-x86_64.tar.gz" -C "$work"
linux=$work/tessalin-$version-linux-x86_64
shipped "$linux" tessalin
[ "$("$linux/tessalin" --version | head -n 1)" = "tessalin $version" ] || fail "tessalin --version"
"$linux/tessalin" --version | grep -q 'MIT License' || fail "tessalin --version names no licence"
command=$(example_command ./tessalin "$linux/README.md") || exit 1
echo "   $command"
(cd "$linux" && read -ra words <<<"$command" && "${words[@]}") ||
  fail "the Linux program on the example"
[ -s "$linux/main.pb" ] && [ -s "$linux/shapes.pbi" ] ||
  fail "the Linux program wrote no translation of the example"

echo "== the Windows archive, under Wine"
unzip -q "dist/tessalin-$version-windows-x86_64.zip" -d "$work"
windows=$work/tessalin-$version-windows-x86_64
shipped "$windows" tessalin.exe tessalinc.exe
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree=;mshtml="
timeout 300 wineboot -i >/dev/null 2>&1 || true
shown=$(timeout 120 wine "$windows/tessalinc.exe" --version 2>/dev/null | tr -d '\r' | head -n 1)
[ "$shown" = "tessalin $version" ] || fail "tessalinc.exe --version printed: $shown"
command=$(example_command tessalinc.exe "$windows/README.md") || exit 1
echo "   $command"
(cd "$windows" && read -ra words <<<"$command" && timeout 120 wine "${words[@]}") ||
  fail "tessalinc.exe on the example"
[ -s "$windows/main.pb" ] && [ -s "$windows/shapes.pbi" ] ||
  fail "tessalinc.exe wrote no translation of the example"
# The same translation on both systems, but for the include statements' absolute paths.
diff <(sed 's/"[^"]*shapes.pbi"/"shapes.pbi"/' "$linux/main.pb") \
  <(sed 's/"[^"]*shapes.pbi"/"shapes.pbi"/' "$windows/main.pb") ||
  fail "the two programs translate the example differently"
timeout 20 wineserver -k >/dev/null 2>&1 || true

echo "== cmake --install"
cmake --install "$root/build/dist-a/linux" --prefix "$work/installed" >/dev/null ||
  fail "cmake --install"
[ -x "$work/installed/bin/tessalin" ] || fail "no program installed"
docs=$work/installed/share/doc/Tessalin
for file in LICENSE README.md docs/language.md ide-kit/README.md examples/shapes/main.pb; do
  [ -f "$docs/$file" ] || fail "cmake --install put no $file into $docs"
done
bash scripts/check_links.sh "$docs" || fail "links of the installed documents lead nowhere"
echo "== release archives checked"
