#!/usr/bin/env bash
# Installs what the Windows builds and their tests need, when any is missing: the mingw-w64
# compilers with POSIX threads, 64-bit Wine with its fonts, zlib for mingw, GoogleTest's
# sources, the signing tool, and debootstrap, which makes the i386 root of the emulated
# 32-bit Wine (scripts/windows/emulated.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# wine32 is left out on purpose: with it, `wine` picks the i386 loader, which cannot run here.
# fonts-wine holds Wine's own fonts, Marlett among them, which draws the glyphs of the frames'
# buttons; it is only recommended by wine, so --no-install-recommends would leave it out.
# libxml2-utils checks the programs' manifests (scripts/windows/check-resources.sh);
# osslsigncode signs them (scripts/windows/sign.sh) and openssl makes the tests' throwaway key.
packages=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine wine64 fonts-wine googletest xvfb xdotool imagemagick x11-utils libxml2-utils debootstrap
  osslsigncode openssl
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
