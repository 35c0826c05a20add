#!/usr/bin/env bash
# Redraws hellopath's icons (hellopath.ico: 32 and 48 px; small.ico: 16 px):
# red dots running around a ring and along a wave, on white. The .ico files
# are kept in the repository; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert

draw() { # size file
  local s=$1 out=$2
  local r=$((s * 3 / 8)) c=$((s / 2)) d=$((s > 16 ? 2 : 1))
  local dots=""
  for a in 200 230 260 290 320 350; do
    dots+=" circle $(awk -v c=$c -v r=$r -v a=$a -v d=$d 'BEGIN{t=a*3.14159/180; x=c+r*cos(t); y=c+r*sin(t); printf "%.1f,%.1f %.1f,%.1f", x, y, x+d, y}')"
  done
  "$convert" -size "${s}x${s}" xc:white \
    -fill none -stroke '#b0b0b0' -strokewidth 1 -draw "circle $c,$c $((c + r)),$c" \
    -stroke '#2040c0' -draw "bezier 1,$((s * 3 / 4)) $((s / 3)),$((s / 2)) $((s * 2 / 3)),$((s - 1)) $((s - 1)),$((s * 3 / 4))" \
    -stroke none -fill '#e00000' -draw "$dots" \
    -alpha off "$out"
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
draw 16 "$tmp/16.png"
draw 32 "$tmp/32.png"
draw 48 "$tmp/48.png"
"$convert" "$tmp/32.png" "$tmp/48.png" hellopath.ico
"$convert" "$tmp/16.png" small.ico
echo "wrote hellopath.ico and small.ico"
