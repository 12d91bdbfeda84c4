#!/usr/bin/env bash
# The error boxes of the Windows programs under Wine, with no window manager: after a refused
# OK the installer's own box lies in front of the destination window, shown after it, and
# stays in front when that window is clicked; the application's error box for a long path
# lies wholly on the screen, its text wrapped.
#   tests/windows/errorboxes_wine_e2e.sh build-win64
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"

DIST="$E2E_WORK/dist"
mkdir -p "$DIST"
cp "$BUILD"/dist/* "$DIST/"
map_drive e "$DIST"
DEST="Kestrova Installation"
BOX="Error..."

note "\"x/y\" cannot be made: the error box comes up in front of the destination window"
start_program setup env -C "$DIST" "$ROOT/scripts/windows/wine.sh" Setup.exe
locate_window "$DEST"
click_client "$DEST" 130 162
xdotool key End shift+Home
xdotool type --delay 30 "x/y"
click_client "$DEST" 49 196
locate_window "$BOX"
assert_in_front "$BOX" 20 12 "after the refused OK"
assert_text_share "$BOX" $((WINE_BORDER + 8)) $((WINE_BORDER + WINE_CAPTION + 16)) 150 14 \
    0.03 0.6 "the message is not in sight"
screenshot "$E2E_WORK/refused.png"

note "a click in the destination window, beside the box, leaves the box in front"
click_client "$DEST" 20 150
assert_in_front "$BOX" 20 12 "after a click in the destination window"
click_client "$BOX" $((112 + 37)) $((52 + 12))
wait_no_window "$BOX"

note "the application's error box for a long path lies on the screen, wrapped"
name="d:\\$(printf 'x%.0s' $(seq 250))\\Kestrova.exe"
start_program viewer env -C "$BUILD/suite" "$ROOT/scripts/windows/wine.sh" Viewer/viewer.exe \
    "$name"
locate_window "Kestrova Viewer"
screenshot "$E2E_WORK/long-path.png"
((WIN_LEFT >= 0 && WIN_TOP >= 0 && WIN_LEFT + WIN_WIDTH <= 1024 && WIN_TOP + WIN_HEIGHT <= 768)) ||
    fail "the error box at $WIN_LEFT $WIN_TOP, $WIN_WIDTH x $WIN_HEIGHT, leaves the screen"
((WIN_WIDTH <= 1024 / 2 + 100)) || fail "the error box is $WIN_WIDTH wide: its text was not wrapped"
note "passed"
