#!/usr/bin/env bash
# Builds tessalin.exe with MinGW-w64 and tests the Windows program under Wine:
#   1. the golden suite as batch builds (tessalin.exe --console), every case that is not marked
#      `posix-only`;
#   2. the program as the IDE starts it, under a virtual X server: message boxes answered by a
#      helper, the Scintilla messages received by a stand-in editor window in another process,
#      the open-file dialog answered by a helper, #PB_Compiler_Home read from the registry.
# Installs what it needs on a Debian machine when a tool is missing. Every wait is bounded, and
# no test depends on how fast the machine is: the tests check events and their order, and the
# bounds are there only to stop a run that is stuck, far above what a busy machine needs.
#
#   bash tests/windows/run_wine_tests.sh [golden] [gui]
# (both parts when none is named; exit status 0 when every test passed)
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
started=$(date +%s)
run_golden_part=1
run_gui_part=1
if [ $# -gt 0 ]; then
  run_golden_part=0
  run_gui_part=0
  for part in "$@"; do
    case $part in
      golden) run_golden_part=1 ;;
      gui) run_gui_part=1 ;;
      *) echo "unknown part: $part (golden, gui)"; exit 2 ;;
    esac
  done
fi

# --- tools -------------------------------------------------------------------------------------
# install_missing TOOL PACKAGES...; TOOL PACKAGES...; ...: installs the packages of every tool
# that is not on the PATH.
install_missing() {
  local missing=() wanted=() word
  for word in "$@" ";"; do
    if [ "$word" = ";" ]; then
      if [ ${#wanted[@]} -gt 0 ] && ! command -v "${wanted[0]}" >/dev/null 2>&1; then
        missing+=("${wanted[@]:1}")
      fi
      wanted=()
    else
      wanted+=("$word")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
}
install_missing cmake cmake \; ninja ninja-build \; \
  x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix \; \
  wine wine wine64 \; Xvfb xvfb || exit 1

# --- build -------------------------------------------------------------------------------------
echo "== building tessalin.exe (mingw preset)"
cmake --preset mingw >/dev/null || exit 1
cmake --build --preset mingw || exit 1
exe=$root/build/mingw/tessalin.exe
console_exe=$root/build/mingw/tessalinc.exe
helpers=$root/build/mingw/helpers

# --- Wine --------------------------------------------------------------------------------------
work=$(mktemp -d /tmp/tessalin-wine.XXXXXX)
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer dialogs on a fresh prefix.
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=C.UTF-8
xvfb_pid=
cleanup() {
  timeout 20 wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it on file descriptor 5.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")

echo "== preparing a Wine prefix"
prefix_started=$(date +%s)
timeout 300 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
timeout 20 wineserver -p >/dev/null 2>&1  # keep one server for the whole run
echo "   ($(($(date +%s) - prefix_started)) s)"

# Runs a program under Wine, bounded in time. The first argument is the limit in seconds. (In the
# background, `timeout ... wine` is started directly, so that $! is the process to stop.)
wine_run() {
  local limit=$1
  shift
  timeout -k 5 "$limit" wine "$@"
}

# --- results -----------------------------------------------------------------------------------
passed=0
failed_tests=()
current=
failed_now=0
begin_test() {
  current=$1
  test_started=$(date +%s)
  failed_now=0
  scratch=$work/cases/$current
  mkdir -p "$scratch"
}
fail() {
  echo "FAIL $current: $*"
  failed_now=1
}
end_test() {
  if [ "$failed_now" = 0 ]; then
    passed=$((passed + 1))
    echo "ok   $current ($(($(date +%s) - test_started)) s)"
  else
    failed_tests+=("$current")
  fi
}
# expect_file PATH EXPECTED_BYTES
# Wine words three of the system's error texts differently from Windows; expectations hold the
# words of Windows.
windows_words() {
  perl -pe 's/\(File not found\)/(The system cannot find the file specified)/g;
            s/\(Path not found\)/(The system cannot find the path specified)/g;
            s/\(Access denied\)/(Access is denied)/g' "$1"
}
expect_file() {
  if [ ! -f "$1" ]; then
    fail "missing file: $1"
  elif ! cmp -s <(windows_words "$1") <(printf '%s' "$2"); then
    fail "$1 differs (expected first, written second; ^M is CR, \$ a line end):"
    diff <(printf '%s' "$2" | cat -A) <(windows_words "$1" | cat -A)
  fi
}
expect_status() {
  [ "$1" = "$2" ] || fail "exit status $1, expected $2"
}

# --- 1. the golden suite as batch builds ------------------------------------------------------
run_golden_case() {
  local name
  name=$(basename "$1")
  bash "$root/tests/golden/run_golden.sh" "$exe" "$1" "$root/tests/windows/wine_console.sh" \
    >"$work/golden/$name.log" 2>&1
  echo $? >"$work/golden/$name.status"
}

run_golden_suite() {
  echo "== golden cases under Wine (tessalin.exe --console)"
  section_started=$(date +%s)
  local golden_passed=0 golden_skipped=0 golden_failed=() golden_cases=() golden_pids=()
  local case_dir name
  for case_dir in "$root"/tests/golden/*/; do
    case_dir=${case_dir%/}
    [ -f "$case_dir/args" ] || continue
    if [ -f "$case_dir/posix-only" ]; then
      golden_skipped=$((golden_skipped + 1))
    else
      golden_cases+=("$case_dir")
    fi
  done
  # Two cases at a time: a Wine process spends part of its start waiting.
  mkdir -p "$work/golden"
  for case_dir in "${golden_cases[@]}"; do
    while [ "$(jobs -rp | grep -cv "^$xvfb_pid\$")" -ge 2 ]; do sleep 0.05; done
    run_golden_case "$case_dir" &
    golden_pids+=($!)
  done
  [ ${#golden_pids[@]} -gt 0 ] && wait "${golden_pids[@]}"
  for case_dir in "${golden_cases[@]}"; do
    name=$(basename "$case_dir")
    if [ "$(cat "$work/golden/$name.status" 2>/dev/null)" = 0 ]; then
      golden_passed=$((golden_passed + 1))
    else
      golden_failed+=("$name")
      cat "$work/golden/$name.log"
    fi
  done
  echo "   golden: $golden_passed passed, ${#golden_failed[@]} failed, $golden_skipped posix-only" \
    "($(($(date +%s) - section_started)) s)"
  if [ ${#golden_failed[@]} -gt 0 ]; then
    failed_tests+=("${golden_failed[@]/#/golden.}")
  fi
}
[ "$run_golden_part" = 1 ] && run_golden_suite

# --- 2. the program as the IDE starts it ------------------------------------------------------
# The stand-in editor: start_editor [hang] sets editor_pid, editor_handle and editor_log.
start_editor() {
  editor_log=$scratch/editor.log
  rm -f "$scratch/handle" "$editor_log" "$scratch/stop"
  timeout -k 5 120 wine "$helpers/fake_editor.exe" "$scratch/handle" "$editor_log" \
    "$scratch/stop" 100 "$@" &
  editor_pid=$!
  editor_handle=
  for _ in $(seq 600); do
    [ -s "$scratch/handle" ] && break
    sleep 0.1
  done
  editor_handle=$(cat "$scratch/handle" 2>/dev/null)
  [ -n "$editor_handle" ] || fail "the stand-in editor did not start"
}
stop_editor() {
  touch "$scratch/stop"
  for _ in $(seq 100); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$editor_pid" 2>/dev/null
  wait "$editor_pid" 2>/dev/null
}
# expect_editor_log EXPECTED: waits up to 30 s for the log to read EXPECTED, then compares.
# (Events that the program caused reach the editor's window soon, but a busy machine may delay
# them by seconds.)
expect_editor_log() {
  for _ in $(seq 300); do
    cmp -s "$editor_log" <(printf '%s' "$1") && return 0
    sleep 0.1
  done
  touch "$editor_log"
  fail "the editor saw other events (expected first, seen second):"
  diff <(printf '%s' "$1") "$editor_log"
}
# The box answerer in the background: start_box_answerer [EDITOR_HANDLE]
start_box_answerer() {
  rm -f "$scratch/box"
  timeout -k 5 90 wine "$helpers/answer_box.exe" "$scratch/box" 60 "$@" &
  box_pid=$!
}
finish_box_answerer() {
  wait "$box_pid"
  local status=$?
  [ "$status" = 0 ] || fail "no message box was answered (answerer status $status)"
}
# expect_box TITLE ICON TEXT: the box the answerer saw (TEXT with LF for its line breaks).
expect_box() {
  local nl=$'\n'
  expect_file "$scratch/box" "title: $1${nl}icon: $2${nl}buttons: OK${nl}text:${nl}$3${nl}"
}
# run_gui ARGS...: the program as the IDE starts it (no --console), bounded; sets status.
run_gui() {
  (cd "$scratch" && wine_run 90 "$exe" "$@" >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
}

run_gui_tests() {
  echo "== Windows program under Wine"
  section_started=$(date +%s)

  # An error in a source file, the editor handle as the third parameter: the editor gets the
  # three messages, then the box is shown, then the editor is brought to the front.
  begin_test gui.error_selects_line_in_editor
  printf '; a class that was never declared\r\n\r\nshape = NewObject Missing\r\n' >"$scratch/main.pb"
  start_editor
  start_box_answerer "$editor_handle"
  run_gui main.pb out.pb "$editor_handle"
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: main.pb" yes $'Line : 3\nClass not found:Missing'
  expect_editor_log $'2024 2 0\n2136 2 0\n2026 5002 0\nbox\nactivate\n'
  stop_editor
  end_test

  # The handle from PB_TOOL_Scintilla, a file name outside ASCII in the box title.
  begin_test gui.handle_from_environment
  printf 'a = 1\r\nb = 2\r\nc = 3\r\nd = 4\r\nx = NewObject Nowhere\r\n' >"$scratch/Schäden.pb"
  start_editor
  start_box_answerer "$editor_handle"
  (cd "$scratch" && PB_TOOL_Scintilla=$editor_handle wine_run 90 "$exe" Schäden.pb out.pb \
    >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: Schäden.pb" yes $'Line : 5\nClass not found:Nowhere'
  expect_editor_log $'2024 4 0\n2136 4 0\n2026 5004 0\nbox\nactivate\n'
  stop_editor
  end_test

  # No handle anywhere: nothing is sent to any editor, and none is brought to the front. (The
  # stand-in editor runs all the same, to show that it is left alone.)
  begin_test gui.error_without_editor
  printf 'x = NewObject Missing\r\n' >"$scratch/main.pb"
  start_editor
  start_box_answerer "$editor_handle"
  (cd "$scratch" && env -u PB_TOOL_Scintilla timeout -k 5 90 wine "$exe" main.pb out.pb \
    >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: main.pb" yes $'Line : 1\nClass not found:Missing'
  sleep 1
  expect_editor_log $'box\n'
  stop_editor
  end_test

  # An editor that stops answering must not hold the program: the box still comes, and the run
  # ends while the editor is still hung. The stand-in editor stays hung until it is told to go
  # on, so the order of events shows it, whatever the speed of the machine: when the program has
  # ended, the editor has not yet answered the first message. (A program that waited for the
  # editor without limit would be stopped by run_gui's bound, far above the program's own three
  # editor timeouts of 5 s, and fail on its exit status.)
  begin_test gui.hung_editor_does_not_block
  printf 'x = NewObject Missing\r\n' >"$scratch/main.pb"
  start_editor hang
  start_box_answerer
  run_gui main.pb out.pb "$editor_handle"
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: main.pb" yes $'Line : 1\nClass not found:Missing'
  kill -0 "$editor_pid" 2>/dev/null || fail "the stand-in editor ended before it was told to"
  if grep -q '^2024 ' "$editor_log" 2>/dev/null; then
    fail "the run ended only after the hung editor answered"
  fi
  # Released, the editor answers the line selection that it was hung in: the program had sent it.
  touch "$scratch/stop"
  for _ in $(seq 300); do
    [ "$(head -n 2 "$editor_log" 2>/dev/null)" = $'hung\n2024 0 0' ] && break
    sleep 0.1
  done
  [ "$(head -n 2 "$editor_log" 2>/dev/null)" = $'hung\n2024 0 0' ] ||
    fail "the editor was not hung in the line selection: $(cat "$editor_log" 2>/dev/null)"
  stop_editor
  end_test

  # The start-up boxes of the pass: no line is selected; the editor still comes to the front.
  begin_test gui.include_file_directly_box_has_no_icon
  printf 'a = 1\r\n' >"$scratch/part.pbi"
  start_editor
  start_box_answerer "$editor_handle"
  run_gui part.pbi "" "$editor_handle"
  finish_box_answerer
  expect_status "$status" 1
  expect_box "Tessalin error" no \
    "This parser can't run on an inlcude file directly, please choose a master file."
  expect_editor_log $'box\nactivate\n'
  stop_editor
  end_test

  begin_test gui.missing_master_box
  start_box_answerer
  run_gui missing.pb out.pb
  finish_box_answerer
  expect_status "$status" 1
  expect_box "Tessalin error" yes "Could not find or parse file: missing.pb"
  # The compiler, which the IDE starts anyway, stops on the error instead of an empty program.
  expect_file "$scratch/out.pb" \
    $'CompilerError "Could not find or parse file: missing.pb (The system cannot find the file specified)"\r\n'
  end_test

  # A final class check: the box titled "PureBasic" names no file and no line; the editor selects
  # the declaration.
  begin_test gui.final_check_box
  printf 'Class Shape\r\n  Draw()\r\nEndClass\r\n' >"$scratch/main.pb"
  start_editor
  start_box_answerer "$editor_handle"
  run_gui main.pb out.pb "$editor_handle"
  finish_box_answerer
  expect_status "$status" 1
  expect_box "PureBasic" yes "The declared method Draw() of class Shape has not been properly defined."
  expect_editor_log $'2024 1 0\n2136 1 0\n2026 5001 0\nbox\nactivate\n'
  stop_editor
  end_test

  # The IDE's editor shows the master: an error in an included file selects the master's include
  # statement through which the file was reached, not the same line number of the master.
  begin_test gui.error_in_include_selects_include_statement
  mkdir -p "$scratch/out"
  printf 'a = 1\r\nXIncludeFile "part.pbi"\r\nb = 2\r\n' >"$scratch/main.pb"
  printf 'c = 3\r\nd = 4\r\nx = NewObject Missing\r\n' >"$scratch/part.pbi"
  start_editor
  start_box_answerer "$editor_handle"
  (cd "$scratch" && PB_TOOL_Scintilla=$editor_handle timeout -k 5 90 wine "$exe" main.pb \
    out/main.pb >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: part.pbi" yes $'Line : 3\nClass not found:Missing'
  expect_editor_log $'2024 1 0\n2136 1 0\n2026 5001 0\nbox\nactivate\n'
  stop_editor
  end_test

  # In a project the IDE names the target's main file, whichever tab its editor shows: nothing
  # is selected; the box and the editor's return to the front stay.
  begin_test gui.project_selects_nothing
  printf 'a = 1\r\nXIncludeFile "part.pbi"\r\nb = 2\r\n' >"$scratch/main.pb"
  printf 'c = 3\r\nd = 4\r\nx = NewObject Missing\r\n' >"$scratch/part.pbi"
  start_editor
  start_box_answerer "$editor_handle"
  mkdir -p "$scratch/out"
  (cd "$scratch" && PB_TOOL_Scintilla=$editor_handle PB_TOOL_Project='C:\game\game.pbp' \
    timeout -k 5 90 wine "$exe" main.pb out/main.pb >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
  finish_box_answerer
  expect_status "$status" 1
  expect_box "OOP error in file: part.pbi" yes $'Line : 3\nClass not found:Missing'
  sleep 1
  expect_editor_log $'box\nactivate\n'
  stop_editor
  end_test

  # The open-file dialog. The temporary directory is set to the short form of a long name: the
  # output must go to its long form.
  temp_long='C:\Tessalin Temp Folder'
  temp_unix="$WINEPREFIX/drive_c/Tessalin Temp Folder"
  mkdir -p "$temp_unix"
  wine_run 60 "$helpers/short_path.exe" "$temp_long" "$work/short_temp"
  temp_short=$(cat "$work/short_temp" 2>/dev/null)
  for variable in TEMP TMP; do
    wine_run 60 reg add 'HKCU\Environment' /v "$variable" /t REG_SZ /d "$temp_short" /f \
      >/dev/null 2>&1
  done

  # An empty MASTER opens the dialog; the chosen file is translated into the temporary directory
  # under its own name, whatever the output parameter says.
  begin_test gui.dialog_choose_translates_into_temp
  [ -n "$temp_short" ] && [ "$temp_short" != "$temp_long" ] ||
    fail "no short form of the temporary directory ($temp_short)"
  printf 'If a\r\nb=1\r\nEndIf\r\n' >"$scratch/game.pb"
  rm -f "$temp_unix/game.pb" "$scratch/dialog"
  timeout -k 5 90 wine "$helpers/answer_dialog.exe" "$scratch/dialog" 60 choose \
    "$(winepath -w "$scratch/game.pb" 2>/dev/null)" &
  dialog_pid=$!
  run_gui "" ignored.pb
  wait "$dialog_pid" || fail "the dialog was not answered"
  expect_status "$status" 0
  [ ! -e "$scratch/ignored.pb" ] || fail "the output parameter was used"
  expect_file "$scratch/dialog" $'title: Choose file to parse\nfilters: 1\nselected filter: PureBasic file (*.pb)\n'
  expect_file "$temp_unix/game.pb" $'If a\r\n  b = 1\r\nEndIf \r\n'
  end_test

  begin_test gui.dialog_cancel_ends_quietly
  before=$(ls -A "$temp_unix")
  timeout -k 5 90 wine "$helpers/answer_dialog.exe" "$scratch/dialog" 60 cancel &
  dialog_pid=$!
  run_gui
  wait "$dialog_pid" || fail "the dialog was not answered"
  expect_status "$status" 0
  [ "$(ls -A "$temp_unix")" = "$before" ] || fail "something was written into the temporary directory"
  # Wine's own notes (lines starting "wine: ") are not the program's.
  if grep -v '^wine: ' "$scratch/stderr" | grep -q .; then fail "stderr: $(cat "$scratch/stderr")"; fi
  end_test

  # The output path in a box shows the long form of the temporary directory.
  begin_test gui.dialog_output_path_is_long_form
  printf 'a = 1\r\n' >"$scratch/blocked.pb"
  mkdir -p "$temp_unix/blocked.pb"  # a folder where the output file should go
  timeout -k 5 90 wine "$helpers/answer_dialog.exe" "$scratch/dialog" 60 choose \
    "$(winepath -w "$scratch/blocked.pb" 2>/dev/null)" &
  dialog_pid=$!
  start_box_answerer
  run_gui
  wait "$dialog_pid" || fail "the dialog was not answered"
  finish_box_answerer
  expect_status "$status" 1
  # The output is written beside the folder, which it cannot then replace.
  expect_box "Tessalin error" yes "Could not write parser output: $temp_long\\blocked.pb"
  rmdir "$temp_unix/blocked.pb"
  end_test

  # #PB_Compiler_Home without a registry entry (a portable installation): the installation of
  # the compiler that the IDE names in PB_TOOL_Compiler.
  begin_test registry.compiler_home_from_ide_compiler
  portable_unix="$WINEPREFIX/drive_c/Portable PB"
  mkdir -p "$portable_unix/Include" "$portable_unix/Compilers" "$scratch/out"
  printf 'z=3\r\n' >"$portable_unix/Include/lib.pbi"
  printf 'XIncludeFile #PB_Compiler_Home + "Include\\lib.pbi"\r\nDebug #PB_Compiler_Home\r\n' \
    >"$scratch/main.pb"
  (cd "$scratch" && env -u PUREBASIC_HOME \
    PB_TOOL_Compiler='C:\Portable PB\Compilers\pbcompiler.exe' \
    timeout -k 5 60 wine "$exe" --console main.pb out/main.pb >"$scratch/stdout" \
    2>"$scratch/stderr")
  expect_status $? 0
  expect_file "$scratch/stderr" ""
  expect_file "$scratch/out/main.pb" \
    "XIncludeFile \"$(winepath -w "$scratch/out/lib.pbi" 2>/dev/null)\" "$'\r\n'"Debug \"C:\\Portable PB\\\" "$'\r\n'
  expect_file "$scratch/out/lib.pbi" $'z = 3 \r\n'
  end_test

  # #PB_Compiler_Home: the installation directory from the command that opens PureBasic.exe.
  begin_test registry.compiler_home
  home_unix="$WINEPREFIX/drive_c/Program Files/PureBasic"
  mkdir -p "$home_unix/Include"
  printf 'y=2\r\n' >"$home_unix/Include/lib.pbi"
  wine_run 60 reg add 'HKCR\Applications\PureBasic.exe\shell\open\command' /ve /t REG_SZ \
    /d '"C:\Program Files\PureBasic\PureBasic.exe" "%1"' /f >/dev/null 2>&1 ||
    fail "could not write the registry"
  mkdir -p "$scratch/out"
  printf 'XIncludeFile #PB_Compiler_Home + "Include\\lib.pbi"\r\n' >"$scratch/main.pb"
  (cd "$scratch" && wine_run 60 "$exe" --console main.pb out/main.pb >"$scratch/stdout" \
    2>"$scratch/stderr")
  expect_status $? 0
  expect_file "$scratch/stderr" ""
  # The output directory, given relative, is named absolutely in the include statements.
  expect_file "$scratch/out/main.pb" \
    "XIncludeFile \"$(winepath -w "$scratch/out/lib.pbi" 2>/dev/null)\" "$'\r\n'
  expect_file "$scratch/out/lib.pbi" $'y = 2 \r\n'
  end_test

  # File names outside ASCII on the command line, and a source without byte-order mark read in
  # the system's code page (Windows-1252 here): the output is UTF-8 with its mark.
  begin_test console.code_page_and_wide_paths
  mkdir -p "$scratch/Ärger"
  printf 'a = "caf\xe9"\r\n' >"$scratch/Übung.pb"
  (cd "$scratch" && wine_run 60 "$exe" --console Übung.pb Ärger/Ausgabe_ü.pb >"$scratch/stdout" \
    2>"$scratch/stderr")
  expect_status $? 0
  expect_file "$scratch/stderr" ""
  expect_file "$scratch/Ärger/Ausgabe_ü.pb" $'\xef\xbb\xbfa = "caf\xc3\xa9" \r\n'
  end_test

  # Batch builds: diagnostics on stderr; no dialog without a master file.
  begin_test console.diagnostic_and_usage
  printf 'x = NewObject Missing\r\n' >"$scratch/main.pb"
  (cd "$scratch" && wine_run 60 "$exe" --console main.pb out.pb >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 1
  expect_file "$scratch/stderr" $'main.pb:1: error: Class not found:Missing\n'
  (cd "$scratch" && wine_run 60 "$exe" --console >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 2
  expect_file "$scratch/stderr" $'tessalin: error: no MASTER file given\nTry \'tessalin --help\'.\n'
  (cd "$scratch" && wine_run 60 "$exe" --version >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 0
  grep -q '^tessalin [0-9]' "$scratch/stdout" || fail "--version printed: $(cat "$scratch/stdout")"
  (cd "$scratch" && wine_run 60 "$exe" --help >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 0
  grep -q -- '--console' "$scratch/stdout" || fail "--help does not list --console"
  (cd "$scratch" && wine_run 60 "$exe" --bogus >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 2
  grep -q 'unknown option: --bogus' "$scratch/stderr" || fail "no usage error for --bogus"
  end_test

  # "/?" asks a Windows program for its help, anywhere before "--"; after it, it is a file name.
  begin_test console.slash_question_is_help
  for program in "$exe" "$console_exe"; do
    (cd "$scratch" && wine_run 60 "$program" --console /? >"$scratch/stdout" 2>"$scratch/stderr")
    expect_status $? 0
    grep -q '^Usage: tessalin' "$scratch/stdout" || fail "/? printed: $(cat "$scratch/stdout")"
    (cd "$scratch" && wine_run 60 "$program" --console main.pb out.pb /? >"$scratch/stdout" \
      2>"$scratch/stderr")
    expect_status $? 0
    grep -q '^Usage: tessalin' "$scratch/stdout" || fail "/? after the parameters printed nothing"
    (cd "$scratch" && wine_run 60 "$program" --console -- /? out.pb >"$scratch/stdout" \
      2>"$scratch/stderr")
    expect_status $? 1
    grep -q '^tessalin: error: Could not find or parse file: /?' "$scratch/stderr" ||
      fail "/? after -- was not taken for a file: $(cat "$scratch/stderr")"
  done
  end_test

  # Includes nest 200 deep within the main thread's 1 MB stack; one more stops the run at its
  # include statement, and the master's output holds the error for the compiler.
  begin_test console.include_depth_limit
  for depth in 200 201; do
    rm -rf "$scratch/chain" && mkdir -p "$scratch/chain/out"
    printf 'XIncludeFile "i1.pbi"\r\n' >"$scratch/chain/main.pb"
    for i in $(seq 1 "$depth"); do
      if [ "$i" -lt "$depth" ]; then
        printf 'x%d = 1\r\nXIncludeFile "i%d.pbi"\r\n' "$i" $((i + 1)) >"$scratch/chain/i$i.pbi"
      else
        printf 'deepest = 1\r\n' >"$scratch/chain/i$i.pbi"
      fi
    done
    (cd "$scratch/chain" && wine_run 90 "$exe" --console main.pb out/main.pb \
      >"$scratch/stdout" 2>"$scratch/stderr")
    status=$?
    if [ "$depth" = 200 ]; then
      expect_status "$status" 0
      expect_file "$scratch/stderr" ""
      expect_file "$scratch/chain/out/i200.pbi" $'deepest = 1 \r\n'
    else
      expect_status "$status" 1
      expect_file "$scratch/stderr" $'i200.pbi:2: error: Includes nested too deeply\n'
      expect_file "$scratch/chain/out/main.pb" \
        $'CompilerError "i200.pbi:2: Includes nested too deeply"\r\n'
    fi
  done
  end_test

  # tessalinc.exe, the console program: the caller gets its exit status and its stderr, as from
  # tessalin.exe --console, and it never opens a dialog.
  begin_test console.twin
  printf 'x = NewObject Missing\r\n' >"$scratch/main.pb"
  (cd "$scratch" && wine_run 60 "$console_exe" main.pb out.pb >"$scratch/stdout" \
    2>"$scratch/stderr")
  expect_status $? 1
  expect_file "$scratch/stderr" $'main.pb:1: error: Class not found:Missing\n'
  (cd "$scratch" && wine_run 60 "$console_exe" >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 2
  expect_file "$scratch/stderr" $'tessalin: error: no MASTER file given\nTry \'tessalin --help\'.\n'
  (cd "$scratch" && wine_run 60 "$console_exe" --version >"$scratch/stdout" 2>"$scratch/stderr")
  expect_status $? 0
  grep -q '^tessalin [0-9]' "$scratch/stdout" || fail "--version printed: $(cat "$scratch/stdout")"
  printf 'x = 1\r\n' >"$scratch/main.pb"
  (cd "$scratch" && wine_run 60 "$console_exe" main.pb out.pb >"$scratch/stdout" \
    2>"$scratch/stderr")
  expect_status $? 0
  expect_file "$scratch/stderr" ""
  expect_file "$scratch/out.pb" $'x = 1 \r\n'
  end_test

  echo "   ($(($(date +%s) - section_started)) s)"
}
[ "$run_gui_part" = 1 ] && run_gui_tests

# --- summary -----------------------------------------------------------------------------------
echo "== Windows tests: $passed passed, $((${#failed_tests[@]})) failed ($(($(date +%s) - started)) s)"
if [ ${#failed_tests[@]} -gt 0 ]; then
  printf '   failed: %s\n' "${failed_tests[@]}"
  exit 1
fi
exit 0
