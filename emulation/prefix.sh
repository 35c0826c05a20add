#!/usr/bin/env bash
# Gives a 64-bit prefix its 32-bit half for 32-bit Wine under emulation (once
# per prefix), with the prefix's wineserver running. wineboot cannot do it
# here: it would start 32-bit programs through a loader the kernel refuses.
#   - syswow64 gets Wine's i386 modules (links to the unpacked package) and
#     the mingw zlib1.dll some of them import;
#   - the 32-bit script engine is registered in the registry's 32-bit view,
#     for the 32-bit script host.
# Usage: emulation/prefix.sh PREFIX WRAPPER   (WRAPPER: what setup.sh printed)
set -euo pipefail
export WINEPREFIX="$(realpath -m "$1")"
wrapper="$2"
marker="$WINEPREFIX/.rw-i686-emulation"
[ -f "$marker" ] && exit 0
source "$(dirname "$(readlink -f "$wrapper")")/../../paths"
syswow64="$WINEPREFIX/drive_c/windows/syswow64"
mkdir -p "$syswow64"
ln -sf "$ROOT"/usr/lib/i386-linux-gnu/wine/i386-windows/* "$syswow64/"
ln -sf "$ROOT/usr/i686-w64-mingw32/lib/zlib1.dll" "$syswow64/"
"$wrapper" C:/windows/syswow64/regsvr32.exe /s jscript.dll </dev/null >/dev/null 2>&1
touch "$marker"
