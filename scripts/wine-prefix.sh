#!/usr/bin/env bash
# Creates the Wine prefix given as $1 (once) with the fonts the programs name:
# Debian's Wine does not read /usr/share/wine/fonts, so they are copied in, and
# the Windows faces are mapped to the Liberation fonts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$(realpath -m "$1")"
source "$here/wine-env.sh"

if [ -f "$WINEPREFIX/.rw-ready" ]; then
  # Made before 32-bit Wine was installed: give it its 32-bit half, once.
  if [ -x /usr/lib/wine/wine ] && [ ! -f "$WINEPREFIX/.rw-wow64" ]; then
    "$WINE" wineboot -u </dev/null >/dev/null 2>&1 || true
    touch "$WINEPREFIX/.rw-wow64"
  fi
  exit 0
fi
echo "Creating Wine prefix $WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$WINE" wineboot -i </dev/null >/dev/null 2>&1 || true
"$WINESERVER" -w

fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
for f in /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf; do
  [ -f "$f" ] && cp -n "$f" "$fonts/"
done

reg="$WINEPREFIX/rw-fonts.reg"
cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
"Microsoft Sans Serif"="Tahoma"
REG
"$WINE" regedit /S "$reg" </dev/null >/dev/null 2>&1
"$WINESERVER" -w
[ -x /usr/lib/wine/wine ] && touch "$WINEPREFIX/.rw-wow64"
touch "$WINEPREFIX/.rw-ready"
