#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang clang-format clang-tidy pkg-config
  libfltk1.3-dev libarchive-dev libdeflate-dev zlib1g-dev libgtest-dev libbenchmark-dev
  libx11-dev libxext-dev libxft-dev libxrender-dev libxinerama-dev libxfixes-dev libxcursor-dev
  libfontconfig1-dev
  xvfb xdotool imagemagick x11-utils fonts-liberation faketime openbox
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
