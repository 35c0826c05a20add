#!/usr/bin/env bash
# Gives a 64-bit prefix its 32-bit half for 32-bit Wine under emulation (once
# per prefix), with the prefix's wineserver running. wineboot cannot do it
# here: it would start 32-bit programs through a loader the kernel refuses.
#   - syswow64 gets Wine's i386 modules (links to the unpacked package) and
#     the mingw zlib1.dll some of them import;
#   - the 32-bit modules whose classes the 32-bit programs create are
#     registered in the registry's 32-bit view: the script engine (for the
#     32-bit script host) and the imaging component (images saved by the
#     library).
# Done again when this script changes.
# Usage: emulation/prefix.sh PREFIX WRAPPER   (WRAPPER: what setup.sh printed)
set -euo pipefail
export WINEPREFIX="$(realpath -m "$1")"
wrapper="$2"
marker="$WINEPREFIX/.rw-i686-emulation"
version="$(sha256sum <"$0" | cut -c1-16)"
[ "$(cat "$marker" 2>/dev/null)" = "$version" ] && exit 0
source "$(dirname "$(readlink -f "$wrapper")")/../../paths"
syswow64="$WINEPREFIX/drive_c/windows/syswow64"
mkdir -p "$syswow64"
ln -sf "$ROOT"/usr/lib/i386-linux-gnu/wine/i386-windows/* "$syswow64/"
ln -sf "$ROOT/usr/i686-w64-mingw32/lib/zlib1.dll" "$syswow64/"
for module in jscript.dll windowscodecs.dll; do
  "$wrapper" C:/windows/syswow64/regsvr32.exe /s "$module" </dev/null >/dev/null 2>&1
done
echo "$version" >"$marker"
