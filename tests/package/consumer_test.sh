#!/usr/bin/env bash
# Installs a build into a fresh prefix, checks the layout, builds the consumer
# project against it with find_package, and runs it when it can run here.
# usage: consumer_test.sh <source root> <build dir> <arch> <work dir> <run: 0|1>
set -euo pipefail
root="$1" build="$2" arch="$3" work="$4" run="$5"
prefix="$work/install-$arch"
rm -rf "$prefix" "$work/consumer-$arch"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/rwlib100.dll bin/rwlib100.tlb lib/librwlib100.dll.a lib/rwlib100.lib \
         include/rwlib100.h include/rwlib100_com.h include/rwlib100_com_i.c \
         lib/cmake/rwlib100/rwlib100Config.cmake lib/cmake/rwlib100/rwlib100ConfigVersion.cmake LICENSE README.md; do
  [ -f "$prefix/$f" ] || { echo "missing from the package: $f"; exit 1; }
done

cmake -S "$root/tests/package/consumer" -B "$work/consumer-$arch" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -Drwlib100_DIR="$prefix/lib/cmake/rwlib100" >/dev/null
cmake --build "$work/consumer-$arch" >/dev/null
exe="$work/consumer-$arch/consumer.exe"
[ -f "$exe" ] || { echo "consumer was not built"; exit 1; }

if [ "$run" = 1 ]; then
  cp "$prefix/bin/rwlib100.dll" "$work/consumer-$arch/"
  /usr/lib/wine/wine64 "$exe" </dev/null
else
  imports="$("$arch-w64-mingw32-objdump" -p "$exe")"
  grep -q "DLL Name: rwlib100.dll" <<<"$imports" || { echo "consumer does not import rwlib100.dll"; exit 1; }
  echo "consumer ($arch): built against the installed package, imports rwlib100.dll"
fi
