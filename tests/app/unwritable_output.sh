#!/usr/bin/env bash
# The help and the version must reach standard output; when they cannot (a full disk, a closed
# pipe), the program says so and fails, so that a script does not take the silence for success.
#   bash unwritable_output.sh TESSALIN
set -u
tessalin=$1
[ -w /dev/full ] || { echo "no /dev/full here"; exit 77; }
failed=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for option in --help --version -h; do
  "$tessalin" "$option" >/dev/full 2>"$err"
  status=$?
  if [ "$status" != 1 ]; then
    echo "$option >/dev/full: exit status $status, expected 1"
    failed=1
  fi
  if [ "$(cat "$err")" != "tessalin: error: cannot write to standard output" ]; then
    echo "$option >/dev/full: stderr was: $(cat "$err")"
    failed=1
  fi
  "$tessalin" "$option" >/dev/null 2>"$err" || { echo "$option >/dev/null failed"; failed=1; }
done
exit "$failed"
