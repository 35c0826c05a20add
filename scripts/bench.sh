#!/usr/bin/env bash
# Builds the benchmarks if needed and runs them: first the native one
# (rwbench_native: placing clusters along paths and measuring paths, with the
# host compiler), then the x86_64 one under Wine:
#   bash scripts/bench.sh [--reps N] [--quick]
#     [--native-only | --draw-only | --geometry-only | --unicode-only | --layout-only
#      | --unlucky-only | --showcase-only]
# --native-only runs the native one alone; --layout-only both the native one
# and the Wine one's paths and layouts section; --showcase-only the frame
# times of labelshow (labelshow.exe --bench) alone, which also follow the Wine
# one when it runs whole or with --layout-only; the other --*-only options
# the Wine one alone. First prints the machine (CPU, cores, Wine, date, load
# average), then the tables. Figures from a loaded machine are slower and
# wider spread; the ratios, measured in turns within each repetition, suffer
# less.
#
# Runs in a Wine prefix of its own (build/x86_64/wineprefix-bench), so that
# a test run's wineserver neither disturbs the benchmark nor is disturbed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
builds="${RW_BUILD_DIR:-$root/build}"
build="$builds/x86_64"

native=1
wine=1
rwbench=1
showcase=1
showcase_frames=200
native_args=()
wine_args=()
while [ $# -gt 0 ]; do
  case "$1" in
  --native-only) wine=0 ;;
  --reps) native_args+=("$1" "$2"); wine_args+=("$1" "$2"); shift ;;
  --quick) native_args+=("$1"); wine_args+=("$1"); showcase_frames=60 ;;
  --layout-only) wine_args+=("$1") ;;
  --showcase-only) native=0; rwbench=0 ;;
  *) native=0; showcase=0; wine_args+=("$1") ;;
  esac
  shift
done

bash "$root/scripts/setup.sh"
cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"

if [ "$native" = 1 ]; then
  if [ ! -f "$builds/native/CMakeCache.txt" ]; then
    CXX=clang++ cmake -S "$root/tests/native" -B "$builds/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$builds/native" --target rwbench_native -j "$(nproc)" >/dev/null
  echo "Machine: $cpu, $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$builds/native/rwbench_native" "${native_args[@]}"
  echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ "$wine" = 1 ]; then echo; fi
fi
[ "$wine" = 1 ] || exit 0

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
targets=()
[ "$rwbench" = 1 ] && targets+=(rwbench)
[ "$showcase" = 1 ] && targets+=(labelshow)
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)" >/dev/null

export WINEPREFIX="$build/wineprefix-bench"
source "$root/scripts/wine-env.sh"
# A persistent server started with its output detached, so that Wine's
# helper processes hold no pipe this script's output goes to.
"$root/scripts/wine-server-start.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1
trap '"$root/scripts/wine-server-stop.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1 || true' EXIT

echo "Machine: $cpu, $(nproc) cores; $("$WINE" --version); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$rwbench" = 1 ]; then
  "$WINE" "$build/bin/rwbench.exe" "${wine_args[@]}" </dev/null
fi
if [ "$showcase" = 1 ]; then
  [ "$rwbench" = 1 ] && echo
  "$WINE" "$build/bin/labelshow.exe" --bench "$showcase_frames" </dev/null
fi
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
