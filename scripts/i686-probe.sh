#!/usr/bin/env bash
# Whether the i686 build can run its tests here: exit 0 if this machine
# executes 32-bit x86 programs; otherwise exit 1 and print the reason on one
# line. RW_SKIP_I686_RUNS=1 forces the answer no.
#
# The kernel decides, so the probe is a real 32-bit program: a few
# instructions, assembled and linked as ELF32, that exit with 42. Only that
# exact code means yes: a refusing kernel gives "Exec format error" (126), or
# the shell falls back to reading the file as a script and answers 2.
set -uo pipefail

if [ "${RW_SKIP_I686_RUNS:-0}" != 0 ]; then
  echo "RW_SKIP_I686_RUNS is set"
  exit 1
fi
if ! command -v as >/dev/null || ! command -v ld >/dev/null; then
  echo "binutils (as, ld) is not installed, so no 32-bit probe could be built"
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/probe.s" <<'ASM'
        .globl _start
_start: movl $1, %eax           # exit(42) through the 32-bit system call gate
        movl $42, %ebx
        int  $0x80
ASM
if ! as --32 -o "$work/probe.o" "$work/probe.s" 2>/dev/null ||
   ! ld -m elf_i386 -o "$work/probe" "$work/probe.o" 2>/dev/null; then
  echo "binutils cannot assemble a 32-bit x86 program here"
  exit 1
fi

timeout 5 "$work/probe" </dev/null >/dev/null 2>&1
code=$?
case "$code" in
  42) exit 0 ;;
  124) echo "a 32-bit x86 program did not finish within 5 s" ;;
  *) echo "this kernel does not execute 32-bit x86 programs (the probe answered $code, not 42)" ;;
esac
exit 1
