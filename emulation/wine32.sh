#!/bin/sh
# The 32-bit Wine loader, run by qemu's user-mode emulation (installed by
# emulation/setup.sh as <tree>/lib/wine/wine, beside the tree's 64-bit loader,
# which starts 32-bit programs through it). Arguments as for wine.
#   -L ROOT             the unpacked i386 packages stand in for / (libraries,
#                       the loader, Wine's 32-bit modules)
#   LD_PRELOAD          the corrections of emulation/wine32_preload.c
#   LD_LIBRARY_PATH     the i386 library folders: without them the loader
#                       finds no 32-bit libz.so.1 for FreeType, and draws no text
#   WINELOADERNOEXEC    the loader would start itself once more (through a
#                       preloader Debian does not ship): half the start-up saved
#   RW_WINE32_WRAPPER   where the preload library sends Wine's own start of a
#                       32-bit child (this script)
tree="$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)"
. "$tree/paths"
RW_WINE32_WRAPPER="$tree/lib/wine/wine"
export RW_WINE32_WRAPPER
exec "$QEMU" -L "$ROOT" \
  -E "LD_PRELOAD=$tree/wine32_preload.so" \
  -E "LD_LIBRARY_PATH=$ROOT/lib/i386-linux-gnu:$ROOT/usr/lib/i386-linux-gnu" \
  -E WINELOADERNOEXEC=1 \
  "$ROOT/usr/lib/wine/wine" "$@"
