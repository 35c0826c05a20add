#!/usr/bin/env bash
# Builds what is missing (x86_64) and runs one program under Wine:
#   bash scripts/run.sh [program]      (hellopath, formpath, imagepath, labelshow, ...)
# With no name, labelshow: labels in four scripts along Bezier paths.
# Each step says what it does (the first run of a fresh clone configures,
# builds and makes a Wine prefix: several minutes).
#
# With a reachable X display the program opens there, until you close it.
# Without one it runs inside a virtual X server: once its window has drawn,
# a screenshot is saved as build/screenshots/<program>.png, its path printed
# and the program ended.
#
# Runs use a Wine prefix of their own (build/x86_64/wineprefix-run), so they
# never disturb a test run's wineserver.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
builds="${RW_BUILD_DIR:-$root/build}"
build="$builds/x86_64"

program="${1:-labelshow}"
exe="$build/bin/$program.exe"
export WINEPREFIX="$build/wineprefix-run"
source "$root/scripts/wine-env.sh"

# Inside the virtual X server (see the end of this script).
if [ -n "${RW_RUN_HEADLESS:-}" ]; then
  shot="$builds/screenshots/$program.png"
  mkdir -p "$(dirname "$shot")"
  screen_sum() { xwd -root -silent | md5sum; }
  # A wineserver started for another display cannot open windows on this one.
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  empty="$(screen_sum)"
  "$WINE" "$exe" </dev/null >/dev/null 2>&1 &
  pid=$!
  # Drawn: the screen differs from the empty one and has stopped changing.
  previous="$empty" steady=0
  for _ in $(seq 120); do
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$program ended before its window was drawn" >&2
      exit 1
    fi
    now="$(screen_sum)"
    if [ "$now" != "$empty" ] && [ "$now" = "$previous" ]; then
      steady=$((steady + 1))
      [ "$steady" -ge 2 ] && break
    else
      steady=0
    fi
    previous="$now"
  done
  xwd -root -silent | /usr/bin/convert xwd:- -alpha off "$shot"
  echo "$shot"
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
  exit 0
fi

step() { echo "run.sh: $*" >&2; }
bash "$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  step "configuring $build"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
step "building $program (only what it needs)"
cmake --build "$build" --target "$program" -j "$(nproc)"
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  step "making the Wine prefix $WINEPREFIX (once, 10 to 30 seconds)"
fi
"$root/scripts/wine-prefix.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1
step "starting $program"

if [ -n "${DISPLAY:-}" ] && xwd -root -silent >/dev/null 2>&1; then
  exec "$WINE" "$exe"
fi
RW_RUN_HEADLESS=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program"
