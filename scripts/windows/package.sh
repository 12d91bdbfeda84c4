#!/usr/bin/env bash
# Makes the distribution of a Windows build as one file to hand on: BUILD/kestrova-win32.zip,
# the three files of BUILD/dist deflated in a fixed order by the build's own packer (from the
# host's build in build/), each entry with the time SOURCE_DATE_EPOCH gives
# (scripts/source-date-epoch.sh) and nothing of the files' own times or owners, so that the
# same files always give the same zip. Then BUILD/SHA256SUMS, as `sha256sum -c` reads it: the
# zip's digest and its three files', under their names alone, as a download lies beside the
# files it unpacks to.
#   scripts/windows/package.sh build-win32
set -euo pipefail
build="${1:?usage: $0 <build folder>}"
source "$(dirname "$0")/../source-date-epoch.sh"
kvpack="$(dirname "$0")/../../build/suite-build/archive/kvpack"
printf '%s\n' Setup.exe KVshar.exe ShInst.DAT >"$build/kestrova-win32.list"
"$kvpack" --zip --deflate "$build/kestrova-win32.zip" "$build/dist" "$build/kestrova-win32.list"
cd "$build"
{
  sha256sum kestrova-win32.zip
  (cd dist && sha256sum Setup.exe KVshar.exe ShInst.DAT)
} >SHA256SUMS
