#!/usr/bin/env bash
# Checks that the C and C++ sources are formatted as .clang-format says, with
# clang-format 14 (Debian 12's; other versions format some constructs
# differently). Prints the files that differ and exits 1 when there is one.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
    tool="$candidate"
    break
  fi
done
if [ -z "$tool" ]; then
  echo "check-format: clang-format 14 not found (scripts/setup.sh installs clang-format-14)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.c')
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i "${files[@]}"
  exit 0
fi
differ=()
for f in "${files[@]}"; do
  "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${differ[@]}"
  echo "run: bash scripts/check-format.sh --fix"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
