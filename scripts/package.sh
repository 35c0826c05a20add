#!/usr/bin/env bash
# Builds both architectures and makes one release archive for each:
# build/package/rwlib100-<version>-<arch>.zip (bin/, lib/, include/, LICENSE, README.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
build="${RW_BUILD_DIR:-$root/build}"
out="$build/package"
version="$(sed -n 's/.*LibraryVersion\[\] = "\(.*\)";/\1/p' engine/defaults.cpp)"
mkdir -p "$out"
for arch in i686 x86_64; do
  cmake -S . -B "$build/$arch" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build/$arch" -j "$(nproc)"
  name="rwlib100-$version-$arch"
  rm -rf "$out/$name" "$out/$name.zip"
  cmake --install "$build/$arch" --prefix "$out/$name" >/dev/null
  (cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")
  echo "$out/$name.zip"
done
