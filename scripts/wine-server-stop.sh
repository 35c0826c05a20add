#!/usr/bin/env bash
# Test fixture cleanup: ends the persistent wineserver and every Wine process.
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="$(realpath -m "$1")"
source "$here/wine-env.sh"
"$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
echo "wineserver stopped"
