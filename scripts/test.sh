#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs the whole test
# suite under Wine (inside Xvfb, so windows can open). The last lines printed
# are the test runner's summary and how the i686 suites ran.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh

build="${RW_BUILD_DIR:-$root/build}"
jobs="${RW_JOBS:-$(nproc)}"

# A compiler cache, where the machine has one, makes the builds of a fresh
# clone cheap: paths are hashed relative to the checkout, so clones share it.
# RW_CCACHE=0 builds without it.
launcher=()
if [ "${RW_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The i686 build is always compiled, linked and inspected by tests of the
# 64-bit build. Its DLL-level suites also run under 32-bit Wine: natively
# where this machine executes 32-bit x86 programs, else under qemu's
# user-mode emulation where scripts/setup.sh could set that up
# (emulation/setup.sh). RW_SKIP_I686_RUNS=1 skips them.
i686_runs=OFF
i686_emulated=OFF
wine32=/usr/lib/wine/wine
if reason="$(bash scripts/i686-probe.sh)"; then
  if [ -x "$wine32" ]; then
    i686_runs=ON
    i686_way="natively, under 32-bit Wine ($wine32)"
  else
    reason="32-bit Wine (wine32:i386) is not installed"
  fi
elif [ "${RW_SKIP_I686_RUNS:-0}" = 0 ]; then
  if emulated="$(bash emulation/setup.sh --check)"; then
    i686_runs=ON
    i686_emulated=ON
    wine32="$emulated"
    i686_way="under user-mode emulation: 32-bit Wine run by qemu-i386 ($wine32), because $reason"
  else
    reason="$reason, and 32-bit Wine under emulation is not available: $emulated"
  fi
fi
if [ "$i686_runs" = ON ]; then
  i686_line="i686 runs: $i686_way"
else
  i686_line="i686 runs skipped: $reason"
fi

cmake -S . -B "$build/i686" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release -DRW_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build/i686" -j "$jobs"

# The geometry, also built natively with clang: its tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a libFuzzer target.
CXX=clang++ cmake -S tests/native -B "$build/native" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build/native" -j "$jobs"

cmake -S . -B "$build/x86_64" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DRW_WERROR=ON -DRW_I686_BUILD_DIR="$build/i686" \
  -DRW_NATIVE_BUILD_DIR="$build/native" -DRW_I686_RUNS="$i686_runs" -DRW_I686_EMULATED="$i686_emulated" -DRW_WINE32="$wine32" \
  "${launcher[@]}" >/dev/null
cmake --build "$build/x86_64" -j "$jobs"

echo "$i686_line"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build/x86_64" --output-on-failure -j "$jobs" "$@" || status=$?
echo "$i686_line"
exit "$status"
