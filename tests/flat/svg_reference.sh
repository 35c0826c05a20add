#!/usr/bin/env bash
# Paths drawn by the library against a real SVG renderer (rsvg-convert): the
# program writes each case's SVG from RunewayPathToSvg, the renderer draws it
# on white, and the program compares those pictures with its own strokes and
# fills (tests/flat/svg_reference.cpp).
# usage: svg_reference.sh <wine> <svg_reference.exe> <work folder>
set -euo pipefail
wine="$1" exe="$2" work="$3"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$wine" "$exe" write </dev/null
for svg in *.svg; do
  rsvg-convert --background-color=white -o "${svg%.svg}.png" "$svg"
done
"$wine" "$exe" compare </dev/null
