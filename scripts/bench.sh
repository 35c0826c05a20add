#!/usr/bin/env bash
# Builds the x86_64 benchmark if needed and runs it under Wine:
#   bash scripts/bench.sh [--reps N] [--quick] [--draw-only | --geometry-only]
# First prints the machine (CPU, cores, Wine, date, load average), then
# rwbench's tables. Figures from a loaded machine are slower and wider
# spread; the ratios, measured in turns within each repetition, suffer less.
#
# Runs in a Wine prefix of its own (build/x86_64/wineprefix-bench), so that
# a test run's wineserver neither disturbs the benchmark nor is disturbed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
builds="${RW_BUILD_DIR:-$root/build}"
build="$builds/x86_64"

bash "$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target rwbench -j "$(nproc)" >/dev/null

export WINEPREFIX="$build/wineprefix-bench"
source "$root/scripts/wine-env.sh"
# A persistent server started with its output detached, so that Wine's
# helper processes hold no pipe this script's output goes to.
"$root/scripts/wine-server-start.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1
trap '"$root/scripts/wine-server-stop.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1 || true' EXIT

cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Machine: $cpu, $(nproc) cores; $("$WINE" --version); $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$WINE" "$build/bin/rwbench.exe" "$@" </dev/null
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
