#!/usr/bin/env bash
# Builds the Windows programs from the same sources with mingw-w64, each with its unit tests:
# build-win32/ (i686, PE32), the build that ships, and build-win64/ (x86_64), the same code for
# 64-bit Windows. Each holds suite/ (the installed layout) and dist/ (the distribution folder);
# build-win32/kestrova-win32.zip holds the distribution folder's three files, SHA256SUMS their
# digests and the zip's. The build-time programs that write pictures and pack the archive come
# from the host's build in build/, which this builds first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-windows.sh
jobs=$(nproc)
# Every time stamp of the distribution is the commit's (or SOURCE_DATE_EPOCH's): two builds of
# one commit give the same bytes (scripts/check-reproducible.sh).
source scripts/source-date-epoch.sh
if [ -n "${KESTROVA_SIGN_CERT:-}" ] && [ -n "${KESTROVA_SIGN_KEY:-}" ]; then
  echo "-- Signing every shipped program with the certificate $KESTROVA_SIGN_CERT"
else
  echo "-- Signing nothing: KESTROVA_SIGN_CERT and KESTROVA_SIGN_KEY are not set"
fi

scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs" --target kvpack make_suite_pictures make_pegwyn_files

# build folder, toolchain, the targets it builds
configure_and_build() {
  local dir=$1 arch=$2
  shift 2
  scripts/configure.sh "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-$arch.cmake" -DKV_HOST_BUILD="$PWD/build"
  cmake --build "$dir" -j "$jobs" --target "$@"
}

# Both builds' unit tests run: the x86_64 ones under the host's Wine, the shipped i686 ones
# under emulated 32-bit Wine (scripts/windows/emulated.sh); the benchmarks' reference window
# (bench/run) runs in the x86_64 build.
configure_and_build build-win32 i686 distribution unit_tests
configure_and_build build-win64 x86_64 distribution unit_tests empty_window

# The distribution as one file to hand on: the three files of build-win32/dist in a zip, and
# the digests of all four in build-win32/SHA256SUMS.
scripts/windows/package.sh build-win32
