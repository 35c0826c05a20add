#!/usr/bin/env bash
# Runs draw_pictures twice (a reference and another build or run of it) and
# compares their lines picture by picture: result, reports, pixel hash, ink and
# region box must match exactly. On a difference it prints how many pictures
# differ and the first one's lines, which carry its parameters.
#
#   compare_pictures.sh <workdir> <seed> <count> <wine> <reference.exe> <wine> <other.exe> [other's extra args]
#
# With RW_DIFFERENTIAL_PIXELS=loose (the i686 run under emulation), pictures
# whose pixel hashes alone differ (same result, reports, ink count, ink box
# and region) count as alike and are counted apart: there the emulated
# 32-bit Wine was seen to shade a few anti-aliased glyph edges differently.
set -uo pipefail
if [ $# -lt 7 ]; then
  echo "usage: $0 <workdir> <seed> <count> <wine> <reference.exe> <wine> <other.exe> [args]" >&2
  exit 2
fi
work="$1" seed="$2" count="$3" ref_wine="$4" ref_exe="$5" other_wine="$6" other_exe="$7"
shift 7
mkdir -p "$work"

# draw <wine> <exe> <output> [args]: the program's lines, or a failure message.
draw() {
  local wine="$1" exe="$2" out="$3"
  shift 3
  if ! "$wine" "$exe" "$seed" "$count" "$@" </dev/null >"$out" 2>"$out.err"; then
    echo "differential: $exe failed (exit $?):"
    head -n 5 "$out.err"
    return 1
  fi
  tr -d '\r' <"$out" >"$out.tmp" && mv "$out.tmp" "$out"
  local lines
  lines=$(wc -l <"$out")
  if [ "$lines" -ne "$count" ]; then
    echo "differential: $exe printed $lines lines for $count pictures"
    return 1
  fi
}

draw "$ref_wine" "$ref_exe" "$work/reference.txt" || exit 1
draw "$other_wine" "$other_exe" "$work/other.txt" "$@" || exit 1

# A comparison of blank pictures proves nothing: most pictures must show ink.
inked=$(grep -c ' result=0 reports=0 .* ink=[1-9]' "$work/reference.txt")
if [ $((inked * 4)) -lt $((count * 3)) ]; then
  echo "differential: only $inked of $count reference pictures were drawn with ink"
  exit 1
fi

loose=0
[ "${RW_DIFFERENTIAL_PIXELS:-exact}" = loose ] && loose=1
paste -d '\n' "$work/reference.txt" "$work/other.txt" | awk -v count="$count" -v inked="$inked" -v loose="$loose" '
  NR % 2 == 1 { reference = $0; next }
  {
    split(reference, r, " [|] "); split($0, o, " [|] ")
    if (r[1] != o[1] && loose) {
      a = r[1]; b = o[1]
      sub(/ pixels=[^ ]*/, "", a); sub(/ pixels=[^ ]*/, "", b)
      if (a == b) { shading++; next }
    }
    if (r[1] != o[1]) {
      if (!differ++) { first_ref = reference; first_other = $0 }
    }
  }
  END {
    if (!differ) {
      printf "differential: all %d pictures alike (%d drawn with ink", count, inked
      if (loose) printf "; %d differ in pixel shading only", shading
      printf ")\n"
      exit 0
    }
    split(first_ref, f, " ")
    printf "differential: %d of %d pictures differ; first: picture %s\n", differ, count, f[1]
    printf "  reference: %s\n  other:     %s\n", first_ref, first_other
    exit 1
  }'
