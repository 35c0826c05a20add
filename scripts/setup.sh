#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing.
# Safe to run again: with everything present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake make binutils
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  googletest
  clang libclang-rt-14-dev clang-format-14 lld
  wine64 libwine-dev
  xvfb xauth x11-apps imagemagick librsvg2-bin
  fp-compiler-3.2.2 fpc-source-3.2.2 fp-utils-3.2.2
  fonts-dejavu-core fonts-liberation fonts-wine fonts-lohit-deva fonts-hosny-amiri
  unicode-data
)

here="$(cd "$(dirname "$0")" && pwd)"

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root:  apt-get update && ${cmd[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  "${cmd[@]}"
fi

# 32-bit Wine for the i686 build's test runs. Where this machine executes
# 32-bit x86 programs (scripts/i686-probe.sh): wine32:i386, installed. Where
# the kernel refuses them: 32-bit Wine under qemu's user-mode emulation, set
# up privately by emulation/setup.sh (a cache folder; nothing installed on the
# system). Without either those runs are skipped, so a failure here is
# reported and does not stop the rest.
if ! bash "$here/i686-probe.sh" >/dev/null; then
  [ "${RW_SKIP_I686_RUNS:-0}" != 0 ] && exit 0
  if ! reason="$(bash "$here/../emulation/setup.sh")"; then
    echo "32-bit Wine under emulation could not be set up: $reason (the i686 runs will be skipped)" >&2
  fi
  exit 0
fi
installed wine32:i386 && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "For the i686 runs, as root:  dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386" >&2
  exit 0
fi
echo "Installing: wine32:i386 (this machine runs 32-bit x86 programs)"
export DEBIAN_FRONTEND=noninteractive
if ! { { dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386; } &&
       apt-get update -qq && apt-get install -y --no-install-recommends wine32:i386; }; then
  echo "Could not install wine32:i386: the i686 runs will be skipped" >&2
fi
