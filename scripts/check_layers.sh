#!/usr/bin/env bash
# Checks that every include between folders of src/ points down the floors of the code:
#   1 app  2 translate  3 classes, objects, directives  4 program  5 lexer, platform  6 support
# A folder may include its own headers and those of any lower floor, never of its own floor or
# above; and nothing outside src/platform/ includes the recording test double.
# Prints every offending include and exits with status 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

floor() {
  case $1 in
    app) echo 1 ;;
    translate) echo 2 ;;
    classes | objects | directives) echo 3 ;;
    program) echo 4 ;;
    lexer | platform) echo 5 ;;
    support) echo 6 ;;
    *) echo 0 ;;
  esac
}

status=0
while IFS= read -r file; do
  from=${file#src/}
  from=${from%%/*}
  from_floor=$(floor "$from")
  if [ "$from_floor" = 0 ]; then
    echo "$file: the folder src/$from has no floor"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number=${line%%:*}
    target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
    [ -n "$target" ] || continue
    case $target in */*) ;; *) continue ;; esac
    to=${target%%/*}
    if [[ $target == platform/recording/* && $from != platform ]]; then
      echo "$file:$number: includes the recording test double: $target"
      status=1
    fi
    [ "$to" = "$from" ] && continue
    to_floor=$(floor "$to")
    if [ "$to_floor" = 0 ] || [ "$to_floor" -le "$from_floor" ]; then
      echo "$file:$number: $from (floor $from_floor) includes $target (floor $to_floor): not down"
      status=1
    fi
  done < <(grep -n '#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ "$status" = 0 ] && echo "layers: every include points down"
exit "$status"
