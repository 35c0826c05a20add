#!/usr/bin/env bash
# Builds both architectures and makes one release archive for each:
# build/package/rwlib100-<version>-<arch>.zip (bin/, lib/, include/, docs/, LICENSE, README.md).
# Each is built in a folder of its own (build/release-<arch>) without the form
# layer's test hooks, and no binary it ships may carry them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${RW_BUILD_DIR:-$root/build}"
out="$build/package"
# The API version, as the top-level CMakeLists.txt sets it.
version="$(sed -n 's/^set(RW_API_VERSION \(.*\))$/\1/p' CMakeLists.txt)"
mkdir -p "$out"
for arch in i686 x86_64; do
  release="$build/release-$arch"
  # Only what ships: no tests, no GoogleTest, no benchmark.
  cmake -S . -B "$release" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DRW_TEST_HOOKS=OFF -DRW_BUILD_TESTS=OFF >/dev/null
  cmake --build "$release" -j "$(nproc)"
  name="rwlib100-$version-$arch"
  rm -rf "$out/$name" "$out/$name.zip"
  cmake --install "$release" --prefix "$out/$name" >/dev/null
  binaries="$(find "$out/$name/bin" -name '*.exe' -o -name '*.dll' | sort | paste -sd ';')"
  cmake -DMODE=absent "-DFILES=$binaries" -P tests/package/check_test_hooks.cmake
  (cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")
  echo "$out/$name.zip"
done
