#!/usr/bin/env bash
# The hostile-call run over a range of seeds, one process per seed:
#   bash scripts/hostile-seeds.sh FIRST LAST [CALLS]
# Builds hostile_run_test if needed and runs HostileRun.* once per seed
# (RW_HOSTILE_SEED, and RW_HOSTILE_CALLS when CALLS is given: 6000 by
# default) under Wine, in a prefix of its own (build/x86_64/wineprefix-hostile)
# so that it may run beside a test run of the same build folder, in a virtual
# X server when there is no display. Prints one line per seed (its result,
# seconds and the run's summary), then the output of each failed seed; exits
# 1 when a seed failed. A seed takes 10 to 60 s on a loaded 2-core machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: hostile-seeds.sh FIRST LAST [CALLS]" >&2
  exit 2
fi
first="$1" last="$2" calls="${3:-}"
build="${RW_BUILD_DIR:-$root/build}/x86_64"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target hostile_run_test -j 2 >/dev/null

export WINEPREFIX="$build/wineprefix-hostile"
source "$root/scripts/wine-env.sh"
"$root/scripts/wine-server-start.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1
trap '"$root/scripts/wine-server-stop.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1 || true' EXIT

logs="$(mktemp -d)"
failed=()
for seed in $(seq "$first" "$last"); do
  start=$(date +%s)
  status=0
  RW_HOSTILE_SEED="$seed" RW_HOSTILE_CALLS="$calls" "$root/scripts/wine-test.sh" "$WINE" \
    "$build/bin/hostile_run_test.exe" --gtest_filter='HostileRun.*' >"$logs/$seed.log" 2>&1 </dev/null || status=$?
  summary="$(grep -m1 '^DONE' "$logs/$seed.log" || true)"
  if [ "$status" = 0 ]; then
    echo "seed $seed: passed in $(($(date +%s) - start)) s; $summary"
  else
    echo "seed $seed: FAILED (status $status) in $(($(date +%s) - start)) s"
    failed+=("$seed")
  fi
done
for seed in "${failed[@]}"; do
  echo
  echo "=== seed $seed ==="
  cat "$logs/$seed.log"
done
rm -rf "$logs"
echo
echo "seeds $first to $last${calls:+, $calls calls each}: ${#failed[@]} failed${failed[*]:+ (${failed[*]})}"
[ "${#failed[@]}" = 0 ]
