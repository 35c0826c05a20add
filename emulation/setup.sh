#!/usr/bin/env bash
# Sets up 32-bit Wine under qemu's user-mode emulation, for machines whose
# kernel refuses 32-bit x86 programs (scripts/i686-probe.sh), in DIR only:
# nothing is installed on the system, so the 64-bit Wine is left as it is.
#   DIR/root      Debian's wine32:i386 and libwine:i386 with their i386
#                 dependencies (and libc6-dev:i386, for the preload library),
#                 unpacked with dpkg-deb -x: qemu's sysroot (-L)
#   DIR/qemu      qemu-i386-static from Debian's qemu-user-static
#   DIR/tree      the preload library and its check, built here from
#                 emulation/*.c, and a private wine tree: lib/wine/wine is the
#                 loader wrapper (emulation/wine32.sh), lib/wine/wine64 a copy
#                 of the 64-bit loader that finds it there
# The packages are fetched with apt-get under a private configuration (its own
# lists, an empty package status, the i386 architecture added), at the version
# of the installed wine64, whose wineserver the 32-bit processes talk to.
# Idempotent: a finished set-up is only checked; the tree is rebuilt when its
# sources change. On success prints the wrapper's path (the 32-bit loader to
# use) on stdout; on failure prints the reason on stdout and exits 1.
# DIR defaults to RW_I686_EMULATION_DIR, else /var/cache/rwlib100/i686-emulation
# as root, else ~/.cache/rwlib100/i686-emulation. With --check nothing is
# fetched or built: it answers whether the set-up is there and works (the
# reason of the last failed set-up, if any).
# Usage: emulation/setup.sh [--check] [DIR]
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
check_only=0
if [ "${1:-}" = --check ]; then
  check_only=1
  shift
fi
if [ "$(id -u)" -eq 0 ]; then default=/var/cache/rwlib100/i686-emulation; else default="$HOME/.cache/rwlib100/i686-emulation"; fi
dir="$(realpath -m "${1:-${RW_I686_EMULATION_DIR:-$default}}")"

fail() {
  echo "$*"
  [ "$check_only" = 1 ] || echo "$*" >"$dir/failed" 2>/dev/null || true
  exit 1
}
not_set_up() {
  fail "$(cat "$dir/failed" 2>/dev/null || echo "not set up in $dir (scripts/setup.sh sets it up)")"
}

wine_version="$(dpkg-query -W -f='${Version}' wine64 2>/dev/null)" || fail "wine64 is not installed"
command -v clang >/dev/null || fail "clang is not installed (scripts/setup.sh installs it)"
if [ "$check_only" = 0 ]; then
  mkdir -p "$dir" 2>/dev/null || fail "cannot create $dir"
  [ -w "$dir" ] || fail "$dir is not writable"
  exec 9>"$dir/.lock"
  flock 9
  rm -f "$dir/failed"
fi

# ---- The packages, fetched and unpacked once for this Wine version ----------
stamp="wine $wine_version"
if [ "$(cat "$dir/root.ready" 2>/dev/null)" != "$stamp" ]; then
  [ "$check_only" = 0 ] || not_set_up
  rm -rf "$dir/root" "$dir/qemu" "$dir/apt" "$dir/root.ready"
  apt="$dir/apt"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/cache" "$apt/sources"
  : >"$apt/status"
  # Debian's own sources only, with i386 beside the host's architecture.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && cp "$f" "$apt/sources/"
  done
  if [ -f "$apt/sources/sources.list" ]; then mv "$apt/sources/sources.list" "$apt/sources/main.list"; fi
  cat >"$apt/apt.conf" <<CONF
APT::Architecture "$(dpkg --print-architecture)";
APT::Architectures { "$(dpkg --print-architecture)"; "i386"; };
APT::Sandbox::User "root";
Dir::State "$apt";
Dir::State::lists "$apt/lists";
Dir::State::status "$apt/status";
Dir::Cache "$apt/cache";
Dir::Cache::archives "$apt/archives";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$apt/sources";
Dir::Etc::preferencesparts "/dev/null";
Acquire::Languages "none";
CONF
  export APT_CONFIG="$apt/apt.conf"
  echo "i686 emulation: fetching wine32:i386 $wine_version and qemu-user-static into $dir" >&2
  apt-get update -qq >"$dir/apt.log" 2>&1 || fail "apt-get update failed (see $dir/apt.log)"
  apt-get install -d -y -qq --no-install-recommends "wine32:i386=$wine_version" "libwine:i386=$wine_version" \
    libc6-dev:i386 qemu-user-static >>"$dir/apt.log" 2>&1 || fail "the i386 packages could not be fetched (see $dir/apt.log)"
  unset APT_CONFIG
  mkdir -p "$dir/root" "$dir/qemu"
  for deb in "$apt"/archives/*.deb; do
    case "$(dpkg-deb -f "$deb" Package):$(dpkg-deb -f "$deb" Architecture)" in
      qemu-user-static:*)
        dpkg-deb --fsys-tarfile "$deb" | tar -x -O ./usr/bin/qemu-i386-static >"$dir/qemu/qemu-i386-static"
        chmod +x "$dir/qemu/qemu-i386-static" ;;
      *:i386 | *:all) dpkg-deb -x "$deb" "$dir/root" ;;
    esac
  done
  [ -x "$dir/root/usr/lib/wine/wine" ] || fail "the unpacked packages hold no 32-bit Wine loader"
  "$dir/qemu/qemu-i386-static" --version >/dev/null 2>&1 || fail "qemu-i386-static does not run"
  rm -rf "$apt"
  echo "$stamp" >"$dir/root.ready"
fi
root="$dir/root"
qemu="$dir/qemu/qemu-i386-static"

# ---- The tree: rebuilt when its sources change --------------------------------
tree_stamp="$stamp $(cat "$src/wine32_preload.c" "$src/preload_check.c" "$src/wine32.sh" "$0" | sha256sum | cut -c1-16)"
tree="$dir/tree"
if [ "$(cat "$dir/tree.ready" 2>/dev/null)" != "$tree_stamp" ]; then
  [ "$check_only" = 0 ] || not_set_up
  rm -rf "$tree.new" "$dir/tree.ready"
  new="$tree.new"
  mkdir -p "$new/lib/wine" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix" "$new/share"
  cc=(clang --target=i686-linux-gnu --sysroot="$root" -fuse-ld=lld -O2 -Wall -Wextra -Werror -nostdlib)
  "${cc[@]}" -fPIC -shared -fvisibility=hidden -o "$new/wine32_preload.so" "$src/wine32_preload.c" \
    "$root/lib/i386-linux-gnu/libc.so.6" >"$dir/build.log" 2>&1 || fail "the preload library did not build (see $dir/build.log)"
  "${cc[@]}" -o "$new/preload_check" "$root/usr/lib/i386-linux-gnu/crt1.o" "$root/usr/lib/i386-linux-gnu/crti.o" \
    "$src/preload_check.c" "$root/lib/i386-linux-gnu/libc.so.6" "$root/usr/lib/i386-linux-gnu/libc_nonshared.a" \
    "$root/usr/lib/i386-linux-gnu/crtn.o" -Wl,--dynamic-linker=/lib/ld-linux.so.2 \
    >>"$dir/build.log" 2>&1 || fail "the preload library's check did not build (see $dir/build.log)"
  # The 64-bit loader starts a 32-bit program with <its own folder>/wine, and
  # finds its own files from where it and ntdll.so really are: copies of
  # those two, links to the rest.
  cp /usr/lib/wine/wine64 "$new/lib/wine/wine64"
  ln -s /usr/lib/wine/wineserver "$new/lib/wine/wineserver"
  ln -s /usr/lib/wine/wineserver64 "$new/lib/wine/wineserver64"
  install -m 755 "$src/wine32.sh" "$new/lib/wine/wine"
  unix64=/usr/lib/x86_64-linux-gnu/wine/x86_64-unix
  for f in "$unix64"/*; do ln -s "$f" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/"; done
  rm "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so"
  cp "$unix64/ntdll.so" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so"
  ln -s /usr/lib/x86_64-linux-gnu/wine/x86_64-windows "$new/lib/x86_64-linux-gnu/wine/x86_64-windows"
  ln -s /usr/share/wine "$new/share/wine"
  printf 'ROOT=%q\nQEMU=%q\n' "$root" "$qemu" >"$new/paths"
  rm -rf "$tree"
  mv "$new" "$tree"
  # A 32-bit process starts a 64-bit one with <its loader's folder>/wine64.
  ln -sfn "$tree/lib/wine/wine64" "$root/usr/lib/wine/wine64"
  echo "$tree_stamp" >"$dir/tree.ready"
fi

"$qemu" -L "$root" "$root/usr/lib/wine/wine" --version >/dev/null 2>&1 ||
  fail "the 32-bit Wine loader does not start under qemu-i386-static"
echo "$tree/lib/wine/wine"
