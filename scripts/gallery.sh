#!/usr/bin/env bash
# Redraws the README's gallery (docs/gallery/*.png) with the real library under
# Wine, the map a script draws on a picture object, and labelshow's screenshot
# (its window needs a display: a virtual X server when there is none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${RW_BUILD_DIR:-$root/build}/x86_64"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target rwgallery labelshow
# A prefix of its own: the test suite's server in build/x86_64/wineprefix stays undisturbed.
export WINEPREFIX="$build/wineprefix-gallery"
source scripts/wine-env.sh
bash scripts/wine-prefix.sh "$WINEPREFIX"
out="$build/gallery"
rm -rf "$out" && mkdir -p "$out"
"$WINE" "$build/bin/rwgallery.exe" "Z:$out" </dev/null
# A server started without a display cannot open windows on one.
"$WINESERVER" -k 2>/dev/null || true
shot=("$WINE" "$build/bin/labelshow.exe" --screenshot "Z:$out/labelshow.bmp")
if [ -n "${DISPLAY:-}" ] && xwd -root -silent >/dev/null 2>&1; then
  "${shot[@]}" </dev/null
else
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '"$@" </dev/null; "$WINESERVER" -k 2>/dev/null || true' _ "${shot[@]}"
fi
# The scriptable picture: the map of docs/examples/picture.js, drawn under the
# system's script host with the server registered in this prefix only.
"$WINE" C:/windows/system32/regsvr32.exe /s "$build/bin/rwlib100.dll" </dev/null
"$WINE" C:/windows/system32/cscript.exe //nologo "Z:$root/docs/examples/picture.js" \
  "Z:$root/docs/gallery/picture-map.png" </dev/null
"$WINE" C:/windows/system32/regsvr32.exe /u /s "$build/bin/rwlib100.dll" </dev/null
for bmp in "$out"/*.bmp; do
  /usr/bin/convert "$bmp" "docs/gallery/$(basename "${bmp%.bmp}").png"
  echo "docs/gallery/$(basename "${bmp%.bmp}").png"
done
"$WINESERVER" -k 2>/dev/null || true
