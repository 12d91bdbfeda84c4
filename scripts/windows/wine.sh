#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine, quietly, in the prefix $WINEPREFIX (by default
# one beside this build's tests, made on first use). The test programs of the x86_64 build
# run through here; so do the end-to-end tests' programs.
#   scripts/windows/wine.sh PROGRAM.exe ARGUMENTS...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
"$here/wine-prefix.sh"
exec wine "$@"
