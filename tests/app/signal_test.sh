#!/usr/bin/env bash
# A run told to end (SIGTERM, SIGINT, SIGHUP) while it writes its outputs removes its temporary
# files, replaces no output, and ends with the signal:  bash signal_test.sh TESSALIN
set -u
tessalin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/out"
# A small master whose output file is begun at once, and an include large enough that the run
# lasts well beyond that moment.
printf 'x = 1\r\nXIncludeFile "inc.pbi"\r\n' > "$work/src/main.pb"
awk 'BEGIN { for (i = 0; i < 400000; i++) printf "If a%d : b = c + %d : EndIf\r\n", i, i }' \
  > "$work/src/inc.pbi"
printf 'old\r\n' > "$work/out/main.pb"

failed=0
for signal in TERM INT HUP; do
  # Started as a job of its own, so that the signals reach it as they would from a terminal
  # (a shell starts background commands with SIGINT ignored otherwise).
  set -m
  "$tessalin" "$work/src/main.pb" "$work/out/main.pb" 2>/dev/null &
  pid=$!
  set +m
  # Until the master's output waits in its temporary file, or the run is over.
  while kill -0 "$pid" 2>/dev/null && [ -z "$(find "$work/out" -name '.tessalin-*')" ]; do
    sleep 0.01
  done
  kill -s "$signal" "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  if [ "$status" != "$expected" ]; then
    echo "SIG$signal: exit status $status, expected $expected (the run ended before the signal?)"
    failed=1
  fi
  left=$(find "$work" -name '.tessalin-*')
  if [ -n "$left" ]; then
    echo "SIG$signal: temporary files left: $left"
    failed=1
  fi
  if [ "$(cat "$work/out/main.pb")" != $'old\r' ] || [ -e "$work/out/inc.pbi" ]; then
    echo "SIG$signal: an output was replaced"
    failed=1
  fi
done
exit "$failed"
