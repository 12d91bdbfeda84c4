#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX once (15-25 s and about 700 MB, a minute or more under
# emulation), with the outline fonts the windows ask for by name mapped to the Liberation fonts,
# which have their metrics, with the system's own MS Sans Serif, and with Marlett, the font of
# the glyphs on the frames' buttons. Several
# callers at once make it only once. A new prefix is a copy of the one kept in
# ~/.cache/kestrova for this Wine and this recipe (a few seconds), made and kept there by the
# first run on the machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
ready="$WINEPREFIX/.kestrova-ready"
# Debian's fonts-wine puts Wine's own fonts in a folder where this Wine does not look for them;
# the prefix's font folder, where it does, takes a copy of two. Marlett draws the frames'
# buttons. sserife.fon is MS Sans Serif as the system has it, a bitmap face in the sizes the
# installer's windows use: without it Wine draws those texts in a wider outline face that it
# picks, and texts that fit on the system wrap or are cut off. No others: they would stand in
# for faces the windows ask for, in place of the Liberation fonts.
fonts_folder="$WINEPREFIX/drive_c/windows/Fonts"
copied_fonts=(marlett.ttf sserife.fon)
fonts_copied() {
  local font
  for font in "${copied_fonts[@]}"; do [ -f "$fonts_folder/$font" ] || return 1; done
}
[ -f "$ready" ] && fonts_copied && exit 0
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9

cache="${KV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}"
recipe=$({ timeout 120 wine --version; cat "$here/wine-prefix.sh" "$here/wine-env.sh"; } |
  sha256sum | cut -c1-16)
kept="$cache/wine-prefix-${KV_WINE_ROOT:+i386-}$recipe"
if [ ! -e "$WINEPREFIX" ] && [ -f "$kept/.kestrova-ready" ]; then
  cp -a "$kept" "$WINEPREFIX.new"
  mv -T "$WINEPREFIX.new" "$WINEPREFIX"
fi

if [ ! -f "$ready" ]; then
  # Wine's background programs inherit the output: it goes to a file so no pipe stays open.
  # Each step is bounded, so a Wine that hangs fails the run instead of holding it.
  log="$WINEPREFIX.log"
  fail() {
    tail -n 20 "$log" >&2
    echo "making the Wine prefix $WINEPREFIX failed: $1 (the log: $log)" >&2
    exit 1
  }
  timeout 600 wineboot -i >"$log" 2>&1 || fail "wineboot -i"
  fonts='HKCU\Software\Wine\Fonts\Replacements'
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
    "Courier New=Liberation Mono"; do
    timeout 120 wine reg add "$fonts" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f \
      >>"$log" 2>&1 || fail "setting the font $pair"
  done
  # With no window manager to draw frames, Wine draws them itself: a window's outer frame
  # then stands where the program put it, as on the target system.
  timeout 120 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$log" 2>&1 || fail "turning off managed windows"
  timeout 300 wineserver -w || fail "waiting for the Wine server to end"
fi
for font in "${copied_fonts[@]}"; do
  [ -f "$fonts_folder/$font" ] || cp "/usr/share/wine/fonts/$font" "$fonts_folder/$font"
done
touch "$ready"

mkdir -p "$cache"
if [ ! -e "$kept" ]; then
  cp -a "$WINEPREFIX" "$kept.$$" && mv -T "$kept.$$" "$kept" 2>/dev/null || rm -rf "$kept.$$"
fi
