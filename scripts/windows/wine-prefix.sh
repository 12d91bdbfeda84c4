#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX once (15-25 s and about 700 MB), with the fonts the
# windows ask for by name mapped to the Liberation fonts, which have their metrics, and with
# Marlett, the font of the glyphs on the frames' buttons. Several callers at once make it
# only once.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
ready="$WINEPREFIX/.kestrova-ready"
# Debian's fonts-wine puts Marlett in Wine's own font folder, where this Wine does not look
# for it; the prefix's font folder, where it does, takes a copy. Marlett alone: Wine's other
# fonts would stand in for faces the windows ask for, in place of the Liberation fonts.
marlett="$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
[ -f "$ready" ] && [ -f "$marlett" ] && exit 0
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$ready" ]; then
  # Wine's background programs inherit the output: it goes to a file so no pipe stays open.
  log="$WINEPREFIX.log"
  wineboot -i >"$log" 2>&1
  fonts='HKCU\Software\Wine\Fonts\Replacements'
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
    "Courier New=Liberation Mono"; do
    wine reg add "$fonts" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >>"$log" 2>&1
  done
  # With no window manager to draw frames, Wine draws them itself: a window's outer frame
  # then stands where the program put it, as on the target system.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$log" 2>&1
  wineserver -w
fi
[ -f "$marlett" ] || cp /usr/share/wine/fonts/marlett.ttf "$marlett"
touch "$ready"
