#!/usr/bin/env bash
# Checks that the IDE kit's files are what the PureBasic IDE reads:
#   bash check_kit.sh KIT_DIR               check the kit
#   bash check_kit.sh --self-test KIT_DIR   also check that broken copies of it are refused
#
# The IDE reads a custom keyword file one word per line (letters, digits, "_", "*", "$"), and its
# preference files as "[Group]" and "Key = Value" lines. It keeps each list with a count key
# (Count, StartWords, EndWords, NbKeywords) and numbered keys, and writes the lists sorted
# without regard to case, so the kit does too: a count that disagrees with its entries, a gap in
# the numbering or a word listed twice would silently drop or repeat a word in the IDE.
set -euo pipefail

# The words the class language adds to PureBasic; Extends, Procedure and EndProcedure are
# PureBasic keywords already.
class_words=(Abstract Base Class DeleteObject EndClass Fixed Flex Force NewObject This)
pure_basic_words=(Extends Procedure EndProcedure)

# The IDE's own folding and indentation defaults, which the kit's lists must keep.
default_fold_start=(';{' CompilerIf DeclareModule EnableASM Macro Module Procedure ProcedureC
  ProcedureCDLL ProcedureDLL)
default_fold_end=(';}' CompilerEndIf DisableASM EndDeclareModule EndMacro EndModule EndProcedure)
default_indent=(
  'If 0 1' 'Else -1 1' 'ElseIf -1 1' 'EndIf -1 0' 'Select 0 2' 'Case -1 1' 'Default -1 1'
  'EndSelect -2 0' 'CompilerSelect 0 2' 'CompilerCase -1 1' 'CompilerDefault -1 1'
  'CompilerEndSelect -2 0' 'CompilerIf 0 1' 'CompilerElse -1 1' 'CompilerElseIf -1 1'
  'CompilerEndIf -1 0' 'DataSection 0 1' 'EndDataSection -1 0' 'Procedure 0 1'
  'ProcedureC 0 1' 'ProcedureCDLL 0 1' 'ProcedureDLL 0 1' 'EndProcedure -1 0' 'For 0 1'
  'ForEach 0 1' 'Next -1 0' 'Repeat 0 1' 'ForEver -1 0' 'Until -1 0' 'While 0 1' 'Wend -1 0'
  'Import 0 1' 'ImportC 0 1' 'EndImport -1 0' 'Enumeration 0 1' 'EnumerationBinary 0 1'
  'EndEnumeration -1 0' 'Interface 0 1' 'EndInterface -1 0' 'Macro 0 1' 'EndMacro -1 0'
  'Structure 0 1' 'EndStructure -1 0' 'StructureUnion 0 1' 'EndStructureUnion -1 0'
  'With 0 1' 'EndWith -1 0' 'DeclareModule 0 1' 'EndDeclareModule -1 0' 'Module 0 1'
  'EndModule -1 0')
class_indent=('Class 0 1' 'EndClass -1 0')

failures=0
fail() {
  echo "check_kit: $*" >&2
  failures=$((failures + 1))
}

# A file the IDE reads as text: plain ASCII without byte-order mark. (The IDE also reads CR LF;
# the kit keeps LF line ends, each line ended.)
check_text_file() {
  local file=$1
  if [ ! -f "$file" ]; then
    fail "$file: missing"
    return 1
  fi
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$file" || LC_ALL=C grep -q $'\r' "$file"; then
    fail "$file: not plain ASCII text with LF line ends"
  fi
  if [ -s "$file" ] && [ "$(tail -c 1 "$file" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "$file: the last line has no line end"
  fi
  return 0
}

# Words must be unique without regard to case and sorted as the IDE sorts them.
check_word_list() {
  local what=$1
  shift
  local sorted
  if [ "$(printf '%s\n' "$@" | tr '[:upper:]' '[:lower:]' | sort -u | wc -l)" -ne $# ]; then
    fail "$what: a word is listed twice: $(printf '%s\n' "$@" | sort -f | uniq -di | tr '\n' ' ')"
  fi
  sorted=$(printf '%s\n' "$@" | LC_ALL=C sort -f)
  if [ "$sorted" != "$(printf '%s\n' "$@")" ]; then
    fail "$what: not sorted without regard to case as the IDE writes it"
  fi
}

# Is word $1 among the other arguments (any case)?
contains_word() {
  local word=${1,,} other
  shift
  for other in "$@"; do
    [ "${other,,}" = "$word" ] && return 0
  done
  return 1
}

check_keyword_file() {
  local file=$1/keywords.txt
  check_text_file "$file" || return 0
  if [ "$(wc -c < "$file")" -ge 50000 ]; then
    fail "$file: the IDE ignores keyword files of 50000 bytes or more"
  fi
  local words=() line
  while IFS= read -r line; do
    if ! [[ $line =~ ^[A-Za-z_][A-Za-z0-9_*$]*$ ]]; then
      fail "$file: not one keyword on its line: '$line'"
      continue
    fi
    words+=("$line")
  done < "$file"
  check_word_list "$file" "${words[@]}"
  keyword_file_words=("${words[@]}")
  local word
  for word in "${class_words[@]}"; do
    contains_word "$word" "${words[@]}" || fail "$file: the class keyword $word is missing"
  done
  for word in "${words[@]}"; do
    contains_word "$word" "${class_words[@]}" || fail "$file: $word is no class keyword"
  done
  for word in "${pure_basic_words[@]}"; do
    contains_word "$word" "${words[@]}" && fail "$file: $word is a PureBasic keyword already"
  done
  return 0
}

# Parses a preference file into the associative array prefs[Group/Key]=Value and the list
# groups_seen; refuses what the IDE would not read as its own format.
declare -A prefs
groups_seen=()
parse_prefs() {
  local file=$1 line group="" key value number=0
  prefs=()
  groups_seen=()
  check_text_file "$file" || return 1
  while IFS= read -r line; do
    number=$((number + 1))
    if [ -z "$line" ] || [[ $line == \;* ]]; then
      continue
    elif [[ $line =~ ^\[([A-Za-z][A-Za-z0-9]*)\]$ ]]; then
      group=${BASH_REMATCH[1]}
      if contains_word "$group" "${groups_seen[@]}"; then
        fail "$file:$number: group [$group] appears twice"
      fi
      groups_seen+=("$group")
    elif [[ $line =~ ^([A-Za-z][A-Za-z0-9_]*)\ =(\ (.*))?$ ]]; then
      key=${BASH_REMATCH[1]}
      value=${BASH_REMATCH[3]}
      if [ -z "$group" ]; then
        fail "$file:$number: key $key outside a group"
      elif [ -n "${prefs[$group/${key,,}]+set}" ]; then
        fail "$file:$number: key $key appears twice in [$group]"
      elif [[ $value =~ ^[[:space:]]|[[:space:]]$ ]]; then
        fail "$file:$number: blanks around the value of $key"
      else
        prefs[$group/${key,,}]=$value
      fi
    else
      fail "$file:$number: neither a comment, a [Group] nor a 'Key = Value' line: '$line'"
    fi
  done < "$file"
  return 0
}

# Sets got to the value of Group/Key, or fails when the key is missing (no subshell, so that
# the failure is counted).
got=""
get() {
  local file=$1 group=$2 key=$3
  local slot="$group/${key,,}"
  if [ -z "${prefs[$slot]+set}" ]; then
    fail "$file: [$group] has no key $key"
    got=""
  else
    got=${prefs[$slot]}
  fi
}

is_number() { [[ $1 =~ ^-?[0-9]+$ ]]; }

# Reads the numbered list PREFIX FIRST..COUNT-1+FIRST of a group into list_values; checks the
# count key against the entries and that no other numbered key is there.
read_list() {
  local file=$1 group=$2 count_key=$3 prefix=$4 first=$5
  local count i key
  list_values=()
  get "$file" "$group" "$count_key"
  count=$got
  if ! is_number "$count" || [ "$count" -lt 1 ]; then
    fail "$file: [$group] $count_key is not a positive number: '$count'"
    return 0
  fi
  for ((i = first; i < count + first; i++)); do
    get "$file" "$group" "$prefix$i"
    list_values+=("$got")
  done
  for key in "${!prefs[@]}"; do
    if [[ $key =~ ^$group/${prefix,,}([0-9]+)$ ]]; then
      i=${BASH_REMATCH[1]}
      if [ "$i" -lt "$first" ] || [ "$i" -ge $((count + first)) ]; then
        fail "$file: [$group] $prefix$i lies beyond $count_key = $count"
      fi
    fi
  done
}

check_groups() {
  local file=$1
  shift
  local expected="$*" seen="${groups_seen[*]}"
  [ "$seen" = "$expected" ] || fail "$file: groups are [$seen], expected [$expected]"
}

check_fold_lists() {
  local file=$1 word
  read_list "$file" Folding StartWords Start_ 1
  fold_start=("${list_values[@]}")
  read_list "$file" Folding EndWords End_ 1
  fold_end=("${list_values[@]}")
  for word in "${fold_start[@]}" "${fold_end[@]}"; do
    [[ $word =~ ^[^[:space:]]+$ ]] || fail "$file: folding keyword '$word' is empty or has a blank"
  done
  check_word_list "$file [Folding] start words" "${fold_start[@]}"
  check_word_list "$file [Folding] end words" "${fold_end[@]}"
  contains_word Class "${fold_start[@]}" || fail "$file: Class is no folding start word"
  contains_word EndClass "${fold_end[@]}" || fail "$file: EndClass is no folding end word"
  for word in "${default_fold_start[@]}"; do
    contains_word "$word" "${fold_start[@]}" || fail "$file: the IDE's start word $word is lost"
  done
  for word in "${default_fold_end[@]}"; do
    contains_word "$word" "${fold_end[@]}" || fail "$file: the IDE's end word $word is lost"
  done
}

check_snippet() {
  local file=$1/purebasic-prefs-snippet.prefs
  parse_prefs "$file" || return 0
  check_groups "$file" CustomKeywords Folding Indentation

  get "$file" CustomKeywords File
  read_list "$file" CustomKeywords Count W 1
  check_word_list "$file [CustomKeywords]" "${list_values[@]}"
  if [ "$(printf '%s\n' "${list_values[@]}")" != "$(printf '%s\n' "${keyword_file_words[@]}")" ]; then
    fail "$file: [CustomKeywords] differs from keywords.txt"
  fi

  get "$file" Folding EnableFolding
  [[ $got =~ ^[01]$ ]] || fail "$file: EnableFolding is not 0 or 1"
  check_fold_lists "$file"
  snippet_fold_start=("${fold_start[@]}")
  snippet_fold_end=("${fold_end[@]}")

  get "$file" Indentation IndentMode
  [ "$got" = 2 ] ||
    fail "$file: IndentMode is not 2 (keyword sensitive), so the keyword list would not apply"
  get "$file" Indentation BackspaceUnindent
  [[ $got =~ ^[01]$ ]] || fail "$file: BackspaceUnindent is not 0 or 1"
  read_list "$file" Indentation NbKeywords Keyword_ 0
  local keywords=("${list_values[@]}") i entries=() before after entry keyword slot
  check_word_list "$file [Indentation]" "${keywords[@]}"
  for ((i = 0; i < ${#keywords[@]}; i++)); do
    get "$file" Indentation "Before_$i"
    before=$got
    get "$file" Indentation "After_$i"
    after=$got
    if ! is_number "$before" || ! is_number "$after"; then
      fail "$file: Before_$i or After_$i of ${keywords[$i]} is not a number"
    fi
    entries+=("${keywords[$i],,} $before $after")
  done
  for slot in "${!prefs[@]}"; do
    if [[ $slot =~ ^Indentation/(before|after)_([0-9]+)$ ]] &&
      [ "${BASH_REMATCH[2]}" -ge ${#keywords[@]} ]; then
      fail "$file: [Indentation] ${BASH_REMATCH[1]^}_${BASH_REMATCH[2]} has no keyword"
    fi
  done
  for entry in "${default_indent[@]}" "${class_indent[@]}"; do
    read -r keyword before after <<< "$entry"
    contains_word "$keyword $before $after" "${entries[@]}" ||
      fail "$file: [Indentation] lacks $keyword with Before $before and After $after"
  done
  local expected=$((${#default_indent[@]} + ${#class_indent[@]}))
  [ ${#keywords[@]} -eq $expected ] ||
    fail "$file: [Indentation] holds ${#keywords[@]} keywords, expected $expected"
}

check_import_file() {
  local file=$1/folding-import.prefs
  parse_prefs "$file" || return 0
  check_groups "$file" Sections Folding
  get "$file" Sections IncludeFolding
  [ "$got" = 1 ] ||
    fail "$file: [Sections] IncludeFolding is not 1, so the IDE offers nothing to import"
  check_fold_lists "$file"
  if [ "${fold_start[*]}" != "${snippet_fold_start[*]}" ] ||
    [ "${fold_end[*]}" != "${snippet_fold_end[*]}" ]; then
    fail "$file: its folding lists differ from purebasic-prefs-snippet.prefs"
  fi
}

check_readme() {
  local file=$1/README.md name
  [ -f "$file" ] || { fail "$file: missing"; return 0; }
  for name in keywords.txt folding-import.prefs purebasic-prefs-snippet.prefs \
    '"%FILE" "%COMPILEFILE"' 'Before Compile/Run' 'Before Create Executable' \
    'Wait until tool quits'; do
    grep -qF -- "$name" "$file" || fail "$file: does not mention $name"
  done
}

check_kit() {
  local dir=$1
  failures=0
  keyword_file_words=()
  snippet_fold_start=()
  snippet_fold_end=()
  check_keyword_file "$dir"
  check_snippet "$dir"
  check_import_file "$dir"
  check_readme "$dir"
  [ "$failures" -eq 0 ]
}

# Each broken copy must be refused: FILE, then a sed script that breaks it.
scratch=""
self_test() {
  local kit=$1 case file script broken=0
  # shellcheck disable=SC2016 # sed scripts, not shell expansions
  local cases=(
    'keywords.txt|/^Flex$/d'
    'keywords.txt|$a this'
    'keywords.txt|$a Extends'
    'keywords.txt|s/^Base$/Base Class/'
    'keywords.txt|s/$/\r/'
    'purebasic-prefs-snippet.prefs|s/^Count = 10$/Count = 9/'
    'purebasic-prefs-snippet.prefs|s/^W7 = Flex$/W7 = Flux/'
    'purebasic-prefs-snippet.prefs|/^Start_2 = Class$/d'
    'purebasic-prefs-snippet.prefs|s/^EndWords = 8$/EndWords = 9/'
    'purebasic-prefs-snippet.prefs|s/^Start_3 = CompilerIf$/Start_3 CompilerIf/'
    'purebasic-prefs-snippet.prefs|s/^\[Folding\]$/[Folding/'
    'purebasic-prefs-snippet.prefs|/^W1 = /p'
    'purebasic-prefs-snippet.prefs|s/^Keyword_1 = Class$/Keyword_1 = Klass/'
    'purebasic-prefs-snippet.prefs|/^Keyword_1 = Class$/{n;n;s/^After_1 = 1$/After_1 = 0/}'
    'purebasic-prefs-snippet.prefs|s/^NbKeywords = 53$/NbKeywords = 52/'
    'purebasic-prefs-snippet.prefs|s/^IndentMode = 2$/IndentMode = 1/'
    'purebasic-prefs-snippet.prefs|s/^Start_5 = EnableASM$/Start_5 = EnableAsm X/'
    'folding-import.prefs|s/^IncludeFolding = 1$/IncludeFolding = 0/'
    'folding-import.prefs|s/^End_4 = EndClass$/End_4 = EndKlass/'
    'folding-import.prefs|s/^Start_2 = Class$/Start_2 = CompilerIf/;s/^Start_3 = CompilerIf$/Start_3 = Class/'
    'README.md|s/Before Compile\/Run/Before Compile/g'
  )
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for case in "${cases[@]}"; do
    file=${case%%|*}
    script=${case#*|}
    rm -rf "$scratch/kit"
    cp -R "$kit" "$scratch/kit"
    sed -i -e "$script" "$scratch/kit/$file"
    if cmp -s "$kit/$file" "$scratch/kit/$file"; then
      echo "check_kit: self-test case changed nothing: $file: $script" >&2
      broken=$((broken + 1))
    elif check_kit "$scratch/kit" 2> /dev/null; then
      echo "check_kit: self-test: a broken kit passed: $file: $script" >&2
      broken=$((broken + 1))
    fi
  done
  [ "$broken" -eq 0 ]
}

if [ "${1:-}" = --self-test ]; then
  [ $# -eq 2 ] || { echo "usage: check_kit.sh [--self-test] KIT_DIR" >&2; exit 2; }
  check_kit "$2"
  self_test "$2"
else
  [ $# -eq 1 ] || { echo "usage: check_kit.sh [--self-test] KIT_DIR" >&2; exit 2; }
  check_kit "$1"
fi
