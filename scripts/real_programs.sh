#!/usr/bin/env bash
# Translates a real PureBasic program, the PureBasic IDE, with Tessalin and reports how it went.
#
# Usage: scripts/real_programs.sh DIR [TESSALIN]
#
#   DIR       a checkout of the PureBasic IDE's public repository, obtained with either
#               git clone https://github.com/fantaisie-software/purebasic DIR
#             or, from a bare copy of that repository,
#               mkdir DIR && git --git-dir=REPO.git archive HEAD | tar -x -C DIR
#             DIR is only read: the script works on a copy of it.
#   TESSALIN  the program to run (default: build/release/tessalin of this repository, built
#             with `cmake --preset release && cmake --build --preset release --target tessalin`
#             when it is missing).
#
# Environment:
#   TARGETS             the targets to translate for, separated by blanks (default: "windows linux")
#   TESSALIN_NO_TARGET  1: leave out the --target option (for a Tessalin that does not know it;
#                       every run is then for the system Tessalin runs on)
#   TESSALIN_OPTIONS    further options put in front of the positional parameters (for a Windows
#                       build under Wine, say: --console)
#   WORK                folder for the copy and the outputs; kept afterwards (default: a temporary
#                       folder, removed at the end)
#
# The IDE's own build generates files that its master file, PureBasicIDE/PureBasic.pb, includes
# but that the repository does not hold: Build/BuildInfo.pb (tools/makebuildinfo.pb), one
# Build/NAME.pb per dialogs/NAME.xml (the dialog compiler of DialogManager/), and the theme
# archive Build/DefaultTheme.zip (an IncludeBinary of ThemeManagement.pb). The script writes
# small stand-ins for those that are missing: they define what the including code uses, which is
# all that a translation needs. PureBasicConfigPath.pb at the root of the tree gets a stand-in
# only when it is missing.
#
# Then, per target, it runs
#   TESSALIN --target TARGET PureBasicIDE/PureBasic.pb OUTDIR/PureBasic.pb
# from the root of the copy, with a fresh OUTDIR, and reports the exit status, the diagnostics,
# the output files written, the lines of the source files that they translate, the time taken,
# and whether any source file was translated twice. As a yardstick for the time, it then runs
# `wc -w` over the source files of that run's outputs (the .pb/.pbi files the translation read
# and translated, each once; not the rest of the tree) and prints its time and the ratio: one run
# each, wall clock, in the environment the script runs in (wc -w reads the locale from it). Each output is matched to its source by
# name (an output "name_2.pb" is the translation of a second, different file called "name.pb");
# when several files of the tree share a name, by the lines they have in common.
#
# Exit status: 0 when every run exited 0 and no source file was translated twice; 1 otherwise;
# 2 for a usage error.
set -euo pipefail

readonly ME=real_programs.sh
readonly MASTER_REL=PureBasicIDE/PureBasic.pb

usage() {
  echo "Usage: scripts/$ME DIR [TESSALIN]" >&2
  echo "DIR: a checkout of https://github.com/fantaisie-software/purebasic" >&2
  exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
DIR=$1
[[ -f "$DIR/$MASTER_REL" ]] || {
  echo "$ME: $DIR/$MASTER_REL not found: DIR must be a checkout of the PureBasic IDE" >&2
  exit 2
}
DIR=$(cd "$DIR" && pwd -P)

REPO_ROOT=$(cd "$(dirname "$0")/.." && pwd -P)
if [[ $# -ge 2 ]]; then
  TESSALIN=$2
else
  TESSALIN=$REPO_ROOT/build/release/tessalin
  if [[ ! -x "$TESSALIN" ]]; then
    echo "$ME: building $TESSALIN" >&2
    (cd "$REPO_ROOT" && cmake --preset release >/dev/null &&
      cmake --build --preset release --target tessalin -j 2) >&2
  fi
fi
[[ -x "$TESSALIN" ]] || { echo "$ME: not an executable: $TESSALIN" >&2; exit 2; }
TESSALIN=$(cd "$(dirname "$TESSALIN")" && pwd -P)/$(basename "$TESSALIN")

read -r -a TARGET_LIST <<<"${TARGETS:-windows linux}"
[[ ${#TARGET_LIST[@]} -gt 0 ]] || { echo "$ME: TARGETS is empty" >&2; exit 2; }
read -r -a EXTRA_OPTIONS <<<"${TESSALIN_OPTIONS:-}"

inside_dir() {
  case "$1/" in
  "$DIR"/*) echo "$ME: WORK must not lie inside DIR, which is only read" >&2; exit 2 ;;
  esac
}

KEEP=0
if [[ -n "${WORK:-}" ]]; then
  KEEP=1
  [[ "$WORK" == /* ]] || WORK=$PWD/$WORK
  inside_dir "$WORK"
  mkdir -p "$WORK"
  WORK=$(cd "$WORK" && pwd -P)
  [[ -z "$(ls -A "$WORK")" ]] || { echo "$ME: WORK is not empty: $WORK" >&2; exit 2; }
else
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/real_programs.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
fi
inside_dir "$WORK"
readonly TREE=$WORK/tree

# ---------------------------------------------------------------------------------------------
# The copy, and the stand-ins for what the IDE's build generates
# ---------------------------------------------------------------------------------------------

mkdir -p "$TREE"
tar -C "$DIR" --exclude=./.git -cf - . | tar -C "$TREE" -xf -

STANDINS=()
note_standin() { STANDINS+=("$1"); }

# A value for the build information, from the checkout when it is a git work tree.
git_info() {
  if [[ -e "$DIR/.git" ]]; then
    git -C "$DIR" "$@" 2>/dev/null || true
  fi
}

# tools/makebuildinfo.pb writes five string constants, shown by the About box, the crash report
# and `--version`: the git branch, the first 12 digits of the commit, the compiler's version line,
# the version number, and the user who built it.
write_buildinfo() {
  local file=$TREE/PureBasicIDE/Build/BuildInfo.pb
  [[ -e "$file" ]] && return 0
  local branch revision
  branch=$(git_info rev-parse --abbrev-ref HEAD)
  revision=$(git_info rev-parse HEAD)
  revision=${revision:0:12}
  mkdir -p "$(dirname "$file")"
  cat >"$file" <<EOF
; Stand-in for the build information, written by scripts/$ME
;
#BUILDINFO_Branch   = "${branch:-unknown}"
#BUILDINFO_Revision = "${revision:-000000000000}"
#BUILDINFO_Compiler = "PureBasic 6.20 (stand-in)"
#BUILDINFO_Version  = "6.20"
#BUILDINFO_User     = "real_programs"
EOF
  note_standin "PureBasicIDE/Build/BuildInfo.pb"
}

# The window labels of a dialog file (the label attributes, comments left out).
dialog_labels() {
  awk '
    { text = text $0 "\n" }
    END {
      while ((start = index(text, "<!--")) > 0) {
        rest = substr(text, start + 4)
        stop = index(rest, "-->")
        text = substr(text, 1, start - 1) (stop > 0 ? substr(rest, stop + 3) : "")
      }
      while (match(text, /label="[^"]*"/)) {
        print substr(text, RSTART + 7, RLENGTH - 8)
        text = substr(text, RSTART + RLENGTH)
      }
    }' "$1"
}

# The dialog compiler turns dialogs/NAME.xml into Build/NAME.pb: a DataSection that holds, under
# the label of each window, the data that the dialog manager reads (?Dialog_Find and the like).
# The label may be a macro call (the compiler options dialog, included twice, uses
# "Dialog_CompilerOptionsMacro():"), so it is written as it stands.
write_dialogs() {
  local xml name file label
  for xml in "$TREE"/PureBasicIDE/dialogs/*.xml; do
    [[ -e "$xml" ]] || continue
    name=$(basename "$xml" .xml)
    file=$TREE/PureBasicIDE/Build/$name.pb
    [[ -e "$file" ]] && continue
    mkdir -p "$(dirname "$file")"
    {
      echo "; Stand-in for the dialog compiled from dialogs/$name.xml, written by scripts/$ME"
      echo ";"
      echo "DataSection"
      while IFS= read -r label; do
        echo "  $label:"
        echo "  Data.l -1"
      done < <(dialog_labels "$xml")
      echo "EndDataSection"
    } >"$file"
    note_standin "PureBasicIDE/Build/$name.pb"
  done
}

# ThemeManagement.pb includes the default theme as a binary; an empty zip archive stands in.
write_theme() {
  local file=$TREE/PureBasicIDE/Build/DefaultTheme.zip
  [[ -e "$file" ]] && return 0
  mkdir -p "$(dirname "$file")"
  printf 'PK\005\006\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000' >"$file"
  note_standin "PureBasicIDE/Build/DefaultTheme.zip"
}

# The IDE and the debugger call PureBasicConfigPath() for the folder of their settings.
write_config_path() {
  local file=$TREE/PureBasicConfigPath.pb
  [[ -e "$file" ]] && return 0
  cat >"$file" <<EOF
; Stand-in for the configuration path, written by scripts/$ME

Procedure.s PureBasicConfigPath()
  ProcedureReturn GetHomeDirectory() + ".purebasic/"
EndProcedure
EOF
  note_standin "PureBasicConfigPath.pb"
}

write_buildinfo
write_dialogs
write_theme
write_config_path

# Every "Build/..." file that the master includes must be there now.
MISSING_BUILD=()
while IFS= read -r path; do
  [[ -e "$TREE/PureBasicIDE/$path" ]] || MISSING_BUILD+=("PureBasicIDE/$path")
done < <(grep -oiE '^[[:space:]]*X?IncludeFile[[:space:]]+"Build/[^"]+"' "$TREE/$MASTER_REL" |
  sed -E 's/.*"(Build\/[^"]+)"/\1/' | sort -u)

echo "Tree:      $DIR (copied to $TREE)"
echo "Tessalin:  $TESSALIN"
if [[ ${#STANDINS[@]} -gt 0 ]]; then
  echo "Stand-ins: ${STANDINS[*]}"
else
  echo "Stand-ins: none needed"
fi
if [[ ${#MISSING_BUILD[@]} -gt 0 ]]; then
  echo "Warning:   still missing, although the master includes them: ${MISSING_BUILD[*]}"
fi

# ---------------------------------------------------------------------------------------------
# Matching outputs to sources
# ---------------------------------------------------------------------------------------------

# Every file of the copy, as "lower-cased name<TAB>path relative to the tree".
INDEX=$WORK/sources.tsv
(cd "$TREE" && find . -type f ! -path './.git/*' | sed 's|^\./||') |
  awk -F/ '{ print tolower($NF) "\t" $0 }' | sort >"$INDEX"

line_count() { awk 'END { print NR }' "$1"; }

# How much of an output and a source agree: the lines they share (blanks and letter case left
# out) over the lines that either holds, in thousandths.
likeness() {
  awk '
    function norm(s) { gsub(/[ \t\r]/, "", s); sub(/^\357\273\277/, "", s); return tolower(s) }
    FNR == NR { s = norm($0); if (s != "") { src[s] = 1; nsrc++ } ; next }
    { s = norm($0); if (s != "") { nout++; if (s in src) both++ } }
    END { all = nsrc + nout - both; print (all > 0 ? int(1000 * both / all) : 0) }
  ' "$1" "$2"
}

# The source of one output file: by its name without a "_N" the translator adds for a second
# file of that name; among several files of that name, the one most alike.
source_of() {
  local out=$1 name base candidates best="" best_score=-1 score c
  name=$(basename "$out")
  base=$(printf '%s' "$name" | sed -E 's/_[0-9]+(\.[^.]*)?$/\1/')
  candidates=$(awk -F'\t' -v a="$name" -v b="$base" \
    '$1 == tolower(a) || $1 == tolower(b) { print $2 }' "$INDEX")
  [[ -n "$candidates" ]] || return 0
  if [[ $(printf '%s\n' "$candidates" | wc -l) -eq 1 ]]; then
    printf '%s\n' "$candidates"
    return 0
  fi
  while IFS= read -r c; do
    score=$(likeness "$TREE/$c" "$out")
    if ((score > best_score)); then best=$c; best_score=$score; fi
  done <<<"$candidates"
  printf '%s\n' "$best"
}

# ---------------------------------------------------------------------------------------------
# The runs
# ---------------------------------------------------------------------------------------------

# Wall-clock microseconds (bash 5 has the clock built in; GNU date otherwise).
now_micros() {
  if [[ -n "${EPOCHREALTIME:-}" ]]; then
    local micros=${EPOCHREALTIME/[.,]/}
    echo $((10#$micros))
  else
    echo $(($(date +%s%N) / 1000))
  fi
}

# Microseconds as seconds with three decimals.
seconds_of() { printf '%d.%03d' $(($1 / 1000000)) $((($1 / 1000) % 1000)); }

# The first duration over the second, as "N.NNx".
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "n/a" }'; }

SUMMARY=()
OVERALL=0

for target in "${TARGET_LIST[@]}"; do
  out_dir=$WORK/out-$target
  mkdir -p "$out_dir"
  command=("$TESSALIN" "${EXTRA_OPTIONS[@]}")
  [[ "${TESSALIN_NO_TARGET:-0}" == 1 ]] || command+=(--target "$target")
  command+=("$MASTER_REL" "$out_dir/PureBasic.pb")

  echo
  echo "== target $target =="
  echo "Command:   (cd tree && $(printf "%q " "${command[@]}"))"
  start=$(now_micros)
  status=0
  (cd "$TREE" && "${command[@]}") >"$WORK/stdout-$target" 2>"$WORK/stderr-$target" || status=$?
  stop=$(now_micros)
  micros=$((stop - start))
  seconds=$(seconds_of "$micros")

  echo "Status:    $status"
  echo "Time:      $seconds s"
  if [[ -s "$WORK/stderr-$target" ]]; then
    echo "Stderr:"
    sed 's/^/  /' "$WORK/stderr-$target"
  else
    echo "Stderr:    (empty)"
  fi
  if [[ -s "$WORK/stdout-$target" ]]; then
    echo "Stdout:"
    sed 's/^/  /' "$WORK/stdout-$target"
  fi

  # Outputs, their sources and their lines. After a failed run the master's output holds only
  # the error, so it counts for no source.
  outputs=0 out_lines=0 src_lines=0 translated=0
  : >"$WORK/map-$target"
  while IFS= read -r -d '' out; do
    outputs=$((outputs + 1))
    out_lines=$((out_lines + $(line_count "$out")))
    if [[ "$(basename "$out")" == PureBasic.pb ]]; then
      ((status == 0)) || continue
      src=$MASTER_REL
    else
      src=$(source_of "$out")
    fi
    if [[ -z "$src" ]]; then
      printf '%s\t%s\n' "?" "$(basename "$out")" >>"$WORK/map-$target"
      continue
    fi
    printf '%s\t%s\n' "$src" "$(basename "$out")" >>"$WORK/map-$target"
    translated=$((translated + 1))
    src_lines=$((src_lines + $(line_count "$TREE/$src")))
  done < <(find "$out_dir" -maxdepth 1 -type f -print0 | sort -z)

  echo "Outputs:   $outputs files, $out_lines lines"
  echo "Sources:   $translated files translated, $src_lines lines"

  # The yardstick: wc -w over the same source files, each once.
  wc_files=()
  while IFS= read -r src; do wc_files+=("$src"); done < <(awk -F'\t' '$1 != "?" { print $1 }' \
    "$WORK/map-$target" | sort -u)
  wc_seconds=n/a versus=n/a
  if [[ ${#wc_files[@]} -gt 0 ]]; then
    start=$(now_micros)
    (cd "$TREE" && wc -w "${wc_files[@]}") >/dev/null 2>&1 || true
    stop=$(now_micros)
    wc_seconds=$(seconds_of $((stop - start)))
    versus=$(ratio_of "$micros" $((stop - start)))
    echo "wc -w:     $wc_seconds s over the ${#wc_files[@]} source files translated;" \
      "Tessalin took $versus that time"
  else
    echo "wc -w:     not run (no source file translated)"
  fi
  renamed=$(awk -F'\t' '$2 ~ /_[0-9]+(\.[^.]*)?$/ { print "  " $2 " <- " $1 }' "$WORK/map-$target")
  if [[ -n "$renamed" ]]; then
    echo "Second files of a name already used:"
    echo "$renamed"
  fi
  unknown=$(awk -F'\t' '$1 == "?" { print "  " $2 }' "$WORK/map-$target")
  if [[ -n "$unknown" ]]; then
    echo "Outputs without a source of their name in the tree:"
    echo "$unknown"
  fi
  twice=$(awk -F'\t' '$1 != "?" { n[$1]++; o[$1] = o[$1] " " $2 }
    END { for (s in n) if (n[s] > 1) print "  " s " ->" o[s] }' "$WORK/map-$target" | sort)
  verdict=ok
  if [[ -n "$twice" ]]; then
    echo "Translated more than once:"
    echo "$twice"
    verdict="source translated twice"
    OVERALL=1
  else
    echo "Twice:     no source file translated twice"
  fi
  if ((status != 0)); then
    verdict="FAILED (status $status)"
    OVERALL=1
  fi
  SUMMARY+=("$(printf '%-8s %-30s %4d outputs %7d source lines %8s s (wc -w %s s: %s)' \
    "$target" "$verdict" "$outputs" "$src_lines" "$seconds" "$wc_seconds" "$versus")")
done

echo
echo "== summary =="
printf '%s\n' "${SUMMARY[@]}"
((KEEP == 0)) || echo "Copy and outputs kept in $WORK"
exit "$OVERALL"
