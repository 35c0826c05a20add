#!/usr/bin/env bash
# Free Pascal for Windows, from Debian's packages (fp-compiler-3.2.2,
# fpc-source-3.2.2, fp-utils-3.2.2), which ship the compiler but no Windows
# units: builds into CACHE, once (skipped when CACHE/ready exists),
#   - the win64 RTL (for ppcx64 -Twin64),
#   - ppcross386, the i386 cross compiler, and the i386-win32 RTL,
#   - the package units the COM programs use (ComObj and what it needs),
#     precompiled for both targets so that programs compile warning-free.
# About 1.5 minutes on two cores. Prints the compile options on success:
#   CACHE/win64.cfg and CACHE/win32.cfg hold them, one per line.
set -euo pipefail

cache="${1:?usage: fpc-windows.sh CACHE_DIR}"
version=3.2.2
source="${RW_FPC_SOURCE:-/usr/share/fpcsrc/$version}"
msgfile="/usr/lib/x86_64-linux-gnu/fpc/$version/msg/errore.msg"
jobs="${RW_JOBS:-2}"

if [ -f "$cache/ready" ]; then
  exit 0
fi
for need in ppcx64 fpcmake make; do
  command -v "$need" >/dev/null || { echo "fpc-windows: $need not found (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ -d "$source/rtl" ] && [ -d "$source/compiler" ] || { echo "fpc-windows: no sources in $source" >&2; exit 1; }
[ -f "$msgfile" ] || { echo "fpc-windows: no message file $msgfile" >&2; exit 1; }

rm -rf "$cache"
mkdir -p "$cache"
log="$cache/build.log"
src="$cache/src"
mkdir -p "$src"
cp -r "$source/rtl" "$source/compiler" "$src/"

step() { echo "fpc-windows: $*"; }
fail() { echo "fpc-windows: failed; the end of $log:" >&2; tail -20 "$log" >&2; exit 1; }

# Debian's sources lack the Makefiles and each CPU's makefile.cpu (the list of
# the CPU's include files, read only for dependencies).
step "generating Makefiles"
for cpu in x86_64 i386; do
  echo 'CPUINCNAMES=$(notdir $(wildcard $(PROCINC)/*.inc))' > "$src/rtl/$cpu/makefile.cpu"
done
for dir in rtl rtl/win64 rtl/win32 compiler compiler/utils; do
  (cd "$src/$dir" && fpcmake -Tall -w) >>"$log" 2>&1 || fail
done

step "win64 RTL"
make -C "$src/rtl" all OS_TARGET=win64 CPU_TARGET=x86_64 -j "$jobs" >>"$log" 2>&1 || fail

# The compiler for the i386 target runs here; its messages come from the
# installed message file.
step "i386 cross compiler"
make -C "$src/compiler" -j "$jobs" PPC_TARGET=i386 MSGFILE="$msgfile" ppc386 >>"$log" 2>&1 || fail
mkdir -p "$cache/bin"
cp "$src/compiler/ppc386" "$cache/bin/ppcross386"

step "i386-win32 RTL"
make -C "$src/rtl" all OS_TARGET=win32 CPU_TARGET=i386 FPC="$cache/bin/ppcross386" -j "$jobs" >>"$log" 2>&1 || fail

# The package units, compiled from the package sources through a program
# that uses them; each target's units land in units/<target>.
packages="$source/packages"
step "ComObj and its units for both targets"
cat > "$cache/packages.pas" <<'PAS'
program packages;
uses Windows, SysUtils, Variants, ActiveX, ComObj;
begin
end.
PAS
for target in x86_64-win64 i386-win32; do
  case "$target" in
    x86_64-win64) compiler=ppcx64; os=win64 ;;
    i386-win32) compiler="$cache/bin/ppcross386"; os=win32 ;;
  esac
  units="$cache/units/$target"
  mkdir -p "$units"
  cfg="$cache/$os.cfg"
  {
    echo "-T$os"
    echo "-Fu$src/rtl/units/$target"
    echo "-Fu$units"
  } > "$cfg.tmp"
  "$compiler" -n @"$cfg.tmp" -FU"$units" -FE"$units" \
    -Fu"$packages/winunits-base/src" -Fu"$packages/rtl-objpas/src/inc" -Fi"$packages/rtl-objpas/src/inc" \
    -Fu"$packages/rtl-objpas/src/win" -Fi"$packages/rtl-objpas/src/win" -Fu"$packages/fcl-base/src" \
    -Fu"$packages/fcl-registry/src" -Fi"$packages/fcl-registry/src" "$cache/packages.pas" >>"$log" 2>&1 || fail
  echo "$compiler" > "$cache/$os.compiler"
  mv "$cfg.tmp" "$cfg"
done

rm -rf "$src/compiler" # 60 MB of objects nobody reads again
touch "$cache/ready"
step "ready in $cache"
