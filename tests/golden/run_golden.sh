#!/usr/bin/env bash
# Runs one golden case: bash run_golden.sh TESSALIN CASE_DIR [LAUNCHER...]
#
# A case folder holds
#   args      the command-line parameters, one per line (paths are relative to the scratch folder)
#   in/       the input files, copied into a fresh scratch folder that is the working directory
#   expected/ every file that the run must create or change, by its path in the scratch folder,
#             byte for byte; a created or changed file that is not listed fails the case, and so
#             does a file of in/ that is not listed and is gone afterwards: every other source
#             stays as it was, byte for byte
#   stderr    the exact standard error (absent: empty)
#   status    the exit status (absent: 0)
#   env       optional NAME=VALUE lines added to the environment
#   fifos     optional paths (in the scratch folder) of named pipes made before the run
#   links     optional lines "symbolic LINK TARGET" or "hard LINK TARGET": links made before the
#             run (LINK a path in the scratch folder; TARGET as `ln` takes it: for a symbolic
#             link, relative to the link's folder; for a hard link, to the scratch folder). Cases
#             with links are marked posix-only.
#   expected.windows/, stderr.windows
#             what differs when the Windows program runs (a LAUNCHER is given): files of
#             expected.windows/ stand in for those of expected/
# The scratch folder's absolute path, which outputs and diagnostics may name, is written
# @SCRATCH@ in expected files and stderr, with "/" after it (a Windows program names it with
# "\", which is compared as "/").
# LAUNCHER, when given, runs the program (for example: wine).
set -u
tessalin=$1
case_dir=$2
shift 2
launcher=("$@")

scratch=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$scratch"' EXIT
if [ -d "$case_dir/in" ]; then cp -R "$case_dir/in/." "$scratch/"; fi
if [ -f "$case_dir/fifos" ]; then
  while IFS= read -r fifo || [ -n "$fifo" ]; do
    [ -n "$fifo" ] && mkdir -p "$(dirname "$scratch/$fifo")" && mkfifo "$scratch/$fifo"
  done < "$case_dir/fifos"
fi
if [ -f "$case_dir/links" ]; then
  while read -r kind link target || [ -n "$kind" ]; do
    [ -n "$kind" ] || continue
    mkdir -p "$(dirname "$scratch/$link")"
    case $kind in
      symbolic) ln -s "$target" "$scratch/$link" ;;
      hard) ln "$scratch/$target" "$scratch/$link" ;;
      *) echo "unknown link kind in $case_dir/links: $kind"; exit 1 ;;
    esac || exit 1
  done < "$case_dir/links"
fi
snapshot=$(mktemp -d)
trap 'rm -rf "$scratch" "$snapshot"' EXIT
cp -R "$scratch/." "$snapshot/"

args=()
while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"

env_args=()
if [ -f "$case_dir/env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] && env_args+=("${line//@SCRATCH@/$scratch}")
  done < "$case_dir/env"
fi

(cd "$scratch" && env "${env_args[@]}" "${launcher[@]}" "$tessalin" "${args[@]}" 2> "$snapshot.stderr" > /dev/null)
status=$?
failed=0

# The scratch folder as the program names it: as itself, and as a Windows program under Wine
# does (Z:\tmp\...), whose separators after it are compared as "/".
scratch_windows=
if [ ${#launcher[@]} -gt 0 ] && command -v winepath >/dev/null 2>&1; then
  scratch_windows=$(winepath -w "$scratch" 2>/dev/null)
fi
# Wine words two of the system's error texts differently from Windows; the cases hold the
# words of Windows.
normalise() {
  SCRATCH=$scratch SCRATCH_WINDOWS=$scratch_windows perl -pe '
    BEGIN { $u = $ENV{SCRATCH}; $w = $ENV{SCRATCH_WINDOWS}; }
    if ($w ne "") {
      s/\Q$w\E([^"\r\n]*)/"\@SCRATCH\@" . ($1 =~ tr{\\}{\/}r)/ge;
      s/\(File not found\)/(The system cannot find the file specified)/g;
      s/\(Path not found\)/(The system cannot find the path specified)/g;
      s/\(Access denied\)/(Access is denied)/g;
    }
    s/\Q$u\E/\@SCRATCH\@/g;' "$1"
}
normalise "$snapshot.stderr" > "$snapshot.stderr.normal" && mv "$snapshot.stderr.normal" "$snapshot.stderr"

expected_status=0
[ -f "$case_dir/status" ] && expected_status=$(tr -d '[:space:]' < "$case_dir/status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi

expected_stderr=/dev/null
[ -f "$case_dir/stderr" ] && expected_stderr="$case_dir/stderr"
if [ ${#launcher[@]} -gt 0 ] && [ -f "$case_dir/stderr.windows" ]; then
  expected_stderr="$case_dir/stderr.windows"
fi
# The expected bytes of a file, by its path in the scratch folder.
expected_of() {
  if [ ${#launcher[@]} -gt 0 ] && [ -f "$case_dir/expected.windows/$1" ]; then
    echo "$case_dir/expected.windows/$1"
  else
    echo "$case_dir/expected/$1"
  fi
}
if ! cmp -s "$snapshot.stderr" "$expected_stderr"; then
  echo "stderr differs:"
  diff <(cat -A "$expected_stderr") <(cat -A "$snapshot.stderr")
  failed=1
fi
rm -f "$snapshot.stderr"

# Every file the run created or changed must be expected, with exactly the expected bytes.
while IFS= read -r -d '' file; do
  rel=${file#"$scratch"/}
  if [ -f "$snapshot/$rel" ] && cmp -s "$file" "$snapshot/$rel"; then continue; fi
  expected=$(expected_of "$rel")
  if [ ! -f "$expected" ]; then
    echo "unexpected file written: $rel"
    failed=1
  elif ! cmp -s <(normalise "$file") "$expected"; then
    echo "$rel differs (expected first, written second; ^M is CR, \$ a line end):"
    diff <(cat -A "$expected") <(normalise "$file" | cat -A)
    failed=1
  fi
done < <(find "$scratch" -type f -print0)

# No file given to the run that it was not expected to change may be gone (replaced by a rename
# into another name, say).
while IFS= read -r -d '' file; do
  rel=${file#"$snapshot"/}
  if [ ! -f "$(expected_of "$rel")" ] && [ ! -f "$scratch/$rel" ]; then
    echo "source file gone: $rel"
    failed=1
  fi
done < <(find "$snapshot" -type f -print0)

if [ -d "$case_dir/expected" ]; then
  while IFS= read -r -d '' file; do
    rel=${file#"$case_dir/expected"/}
    if [ ! -f "$scratch/$rel" ]; then
      echo "expected file missing: $rel"
      failed=1
    elif [ -f "$snapshot/$rel" ] && cmp -s "$scratch/$rel" "$snapshot/$rel" &&
      ! cmp -s <(normalise "$scratch/$rel") "$(expected_of "$rel")"; then
      # Listed, so the run must have written it: left as it was is no match either.
      echo "$rel was expected to change and was left as it was"
      failed=1
    fi
  done < <(find "$case_dir/expected" -type f -print0)
fi

if [ "$failed" != 0 ]; then
  echo "golden case failed: $(basename "$case_dir")"
  exit 1
fi
exit 0
