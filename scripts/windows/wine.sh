#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine, quietly, in the prefix $WINEPREFIX (by default
# one beside this build's tests, made on first use). The test programs of the x86_64 build
# run through here; so do the end-to-end tests' programs.
#   scripts/windows/wine.sh PROGRAM.exe ARGUMENTS...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/../../build-win64/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or browser engine is wanted: without these, a new prefix asks to install them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Without wine32 the 64-bit loader is the one that runs.
[ -x /usr/lib/wine/wine64 ] && export WINELOADER="${WINELOADER:-/usr/lib/wine/wine64}"
"$here/wine-prefix.sh"
exec wine "$@"
