#!/usr/bin/env bash
# Runs one test program under Wine: the loader, then the program and its
# arguments, as ctest gives them. Every test program prints before it tests
# anything, so one that ends at once with no output at all never reached its
# main: Wine failed to start it (seen twice in some thousands of starts, with
# nothing on stderr). That program is started once more; one that fails so
# twice is reported as it failed. Output goes through as it comes.
set -u
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  "$@" 2>&1 | tee "$out"
  rc=${PIPESTATUS[0]}
  if [ "$rc" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
    break
  fi
  echo "wine-test: $(basename "${2:-?}") ended with status $rc before printing anything; started again" >&2
done
exit "$rc"
