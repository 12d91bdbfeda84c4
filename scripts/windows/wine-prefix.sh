#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX once (15-25 s and about 700 MB), with the fonts the
# windows ask for by name mapped to the Liberation fonts, which have their metrics. Several
# callers at once make it only once.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
[ -f "$WINEPREFIX/.kestrova-ready" ] && exit 0
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.kestrova-ready" ] && exit 0
# Wine's background programs inherit the output: it goes to a file so no pipe stays open.
log="$WINEPREFIX.log"
wineboot -i >"$log" 2>&1
fonts='HKCU\Software\Wine\Fonts\Replacements'
for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
  "Courier New=Liberation Mono"; do
  wine reg add "$fonts" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >>"$log" 2>&1
done
# With no window manager to draw frames, Wine draws them itself: a window's outer frame then
# stands where the program put it, as on the target system.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1
wineserver -w
touch "$WINEPREFIX/.kestrova-ready"
