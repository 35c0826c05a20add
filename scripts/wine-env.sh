# Sourced by the scripts: the Wine the tests and programs run under.
# WINEPREFIX must be set by the caller (each build folder has its own prefix).
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=-all
# No Mono or Gecko install prompts in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
