#!/usr/bin/env bash
# Checks that every folder includes only from itself and the layers below it
# (docs/development.md, "Map"). Prints each include that reaches up or
# sideways and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the top-level folders its quoted includes may name.
rules=(
  "base: base"
  "geometry: base geometry"
  "gdi: base geometry gdi"
  "shaping: base geometry gdi shaping"
  "layout: base geometry gdi shaping layout"
  "engine: base geometry gdi shaping layout engine"
  "curve: base geometry gdi shaping layout engine curve"
  "flat: base geometry gdi shaping layout engine curve flat include"
  "com: base geometry gdi shaping layout engine curve com"
  "forms: gdi forms"
  "demo: gdi forms demo include"
  "samples: gdi forms include"
  "bench: base geometry gdi shaping layout engine curve bench include"
)

status=0
for rule in "${rules[@]}"; do
  folder="${rule%%:*}"
  allowed=" ${rule#*:} "
  while IFS=: read -r file line text; do
    top="$(sed -n 's/^#include "\([a-z_0-9]*\)\/.*/\1/p' <<<"$text")"
    [ -z "$top" ] && continue
    if [[ "$allowed" != *" $top "* ]]; then
      echo "$file:$line: $folder/ may not include $top/: $text"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' --include='*.rc' '^#include "' "$folder" || true)
done
[ "$status" = 0 ] && echo "layers: every include points down"
exit "$status"
