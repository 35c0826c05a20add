#!/usr/bin/env bash
# Installs a build into a fresh prefix, checks the layout, builds the consumer
# project against it with find_package, and runs it when it can run here.
# usage: consumer_test.sh <source root> <build dir> <arch> <work dir> <run: 0|1>
set -euo pipefail
root="$1" build="$2" arch="$3" work="$4" run="$5"
prefix="$work/install-$arch"
rm -rf "$prefix" "$work/consumer-$arch" "$work/consumer-$arch-newer"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/rwlib100.dll bin/rwlib100.tlb lib/librwlib100.dll.a lib/rwlib100.lib \
         include/rwlib100.h include/rwlib100_com.h include/rwlib100_com_i.c \
         lib/cmake/rwlib100/rwlib100Config.cmake lib/cmake/rwlib100/rwlib100ConfigVersion.cmake LICENSE README.md \
         docs/using.md docs/flat-api.md docs/com.md docs/layout.md; do
  [ -f "$prefix/$f" ] || { echo "missing from the package: $f"; exit 1; }
done

# Every relative link of the README resolves inside the package.
for link in $(grep -o '](docs/[^)#]*' "$prefix/README.md" | sed 's/^](//' | sort -u); do
  [ -f "$prefix/$link" ] || { echo "the README links to $link, which the package lacks"; exit 1; }
done

# Found through CMAKE_PREFIX_PATH, with the version the library names.
version="$(sed -n 's/^set(RW_API_VERSION \([0-9.]*\).*)$/\1/p' "$root/CMakeLists.txt")"
cmake -S "$root/tests/package/consumer" -B "$work/consumer-$arch" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DRW_EXPECTED_VERSION="$version" >/dev/null
# A newer version than the library's is refused.
if cmake -S "$root/tests/package/consumer" -B "$work/consumer-$arch-newer" \
     -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
     -DRW_EXPECTED_VERSION=1.99 >/dev/null 2>&1; then
  echo "find_package(rwlib100 1.99) accepted a $version package"; exit 1
fi
cmake --build "$work/consumer-$arch" >/dev/null
exe="$work/consumer-$arch/consumer.exe"
[ -f "$exe" ] || { echo "consumer was not built"; exit 1; }

if [ "$run" = 1 ]; then
  [ -f "$work/consumer-$arch/rwlib100.dll" ] || { echo "the DLL was not copied beside the program"; exit 1; }
  /usr/lib/wine/wine64 "$exe" </dev/null
else
  imports="$("$arch-w64-mingw32-objdump" -p "$exe")"
  grep -q "DLL Name: rwlib100.dll" <<<"$imports" || { echo "consumer does not import rwlib100.dll"; exit 1; }
  echo "consumer ($arch): built against the installed package, imports rwlib100.dll"
fi
