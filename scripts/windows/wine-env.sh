# The environment every Wine run of the project shares; sourced by wine.sh and wine-prefix.sh.
# The prefix is $WINEPREFIX, by default one in build-win64/ beside the tests.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build-win64/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or browser engine is wanted: without these, a new prefix asks to install them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Without wine32 the 64-bit loader is the one that runs; the emulated root's own Wine
# (scripts/windows/emulated.sh) is 32-bit.
if [ -z "${KV_WINE_ROOT:-}" ] && [ -x /usr/lib/wine/wine64 ]; then export WINELOADER="${WINELOADER:-/usr/lib/wine/wine64}"; fi
