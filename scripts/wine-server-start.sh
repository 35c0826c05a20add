#!/usr/bin/env bash
# Test fixture: one persistent wineserver for the whole test run, so each test
# process starts in about 0.1 s. Wine's helper processes must not inherit the
# test runner's output pipe, or the runner waits for them forever.
# Usage: wine-server-start.sh PREFIX [PARK_POINTER_EXE]
# With the second argument, the pointer is parked in a corner of the display
# (and confirmed there) before any test opens a window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$(realpath -m "$1")"
source "$here/wine-env.sh"
"$here/wine-prefix.sh" "$WINEPREFIX" </dev/null >/dev/null 2>&1
# A server left from an earlier run (or started without DISPLAY) is replaced.
for attempt in 1 2 3; do
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  if "$WINESERVER" -p </dev/null >/dev/null 2>&1; then break; fi
  [ "$attempt" = 3 ] && { echo "cannot start wineserver"; exit 1; }
  sleep 1
done
"$WINE" wineboot </dev/null >/dev/null 2>&1
# 32-bit Wine under emulation (RW_WINE32_EMULATED, its loader wrapper): the
# prefix's 32-bit half, once.
if [ -n "${RW_WINE32_EMULATED:-}" ]; then
  "$here/../emulation/prefix.sh" "$WINEPREFIX" "$RW_WINE32_EMULATED" </dev/null >/dev/null 2>&1 ||
    { echo "the prefix's 32-bit half could not be set up for the emulated loader"; exit 1; }
fi
if [ -n "${2:-}" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "no display: pointer not parked"
  else
    log="$WINEPREFIX/park-pointer.log"
    "$WINE" "$2" </dev/null >"$log" 2>/dev/null || { cat "$log"; exit 1; }
    echo "pointer parked"
  fi
fi
echo "wineserver running for $WINEPREFIX (DISPLAY=${DISPLAY:-none})"
