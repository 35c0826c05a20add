#!/usr/bin/env bash
# compare_layouts.sh C_ASM PASCAL_ASM: sets the record sizes and field offsets
# the C compiler gave (record_layout.c) against those Free Pascal gave
# (record_layout.pas), both read from their assembly: each constant is a
# label named layout_<RECORD>__<field> followed by its value (.long, or
# .space for a zero). Prints
# every row; fails on any difference or a name missing from either side.
set -euo pipefail

rows() {
  # Labels: layout_X (C), _layout_X (C, i686), TC_$RECORD_LAYOUT_$$_LAYOUT_X (Pascal).
  awk '
    match($0, /[Ll][Aa][Yy][Oo][Uu][Tt]_[A-Za-z0-9_]+:$/) {
      name = tolower(substr($0, RSTART + 7, RLENGTH - 8)); next
    }
    name != "" && $1 == ".long" { print name, $2; name = "" }
    name != "" && ($1 == ".space" || $1 == ".zero") { print name, 0; name = "" } # a zero in C
  ' "$1" | sort
}

c_rows="$(rows "$1")"
pascal_rows="$(rows "$2")"
if [ -z "$c_rows" ] || [ -z "$pascal_rows" ]; then
  echo "no layout constants read from $([ -z "$c_rows" ] && echo "$1" || echo "$2")" >&2
  exit 1
fi
join -a1 -a2 -e missing -o 0,1.2,2.2 <(echo "$c_rows") <(echo "$pascal_rows") |
  awk '{ printf "%-36s C %-8s Pascal %-8s %s\n", $1, $2, $3, ($2 == $3 ? "" : "DIFFERS"); bad += ($2 != $3) }
       END { printf "%d rows, %d differ\n", NR, bad; exit bad > 0 }'
