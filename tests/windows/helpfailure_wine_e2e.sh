#!/usr/bin/env bash
# Pegwyn under Wine, started where its illustration is missing: the help reader loads its files
# while it is made, before the board first shows, so the error box comes up while no board is on
# screen; after OK the board opens as usual, and the reader shows what it loaded before the
# failure, the title picture and the first text at their places before layout.
#   tests/windows/helpfailure_wine_e2e.sh build-win64
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"

BOARD="Pegwyn"
HELP="Help Reader"
RED="255,0,0" WHITE="255,255,255"
# The board's frame: 259 x 398 inside, with its menu bar.
BOARD_FRAME="$((259 + 2 * WINE_BORDER)) $((398 + 2 * WINE_BORDER + WINE_CAPTION + WINE_MENU))"
# The scroll box's content starts inside its edge at (4, 4); before layout the title picture
# lies at content (16, 44) and the first text at (0, 148); the P's first peg is 92 pixels in
# and 16 down.
CONTENT_X=$((4 + 2)) CONTENT_Y=$((4 + 2))
TITLE_X=$((CONTENT_X + 16 + 92)) TITLE_Y=$((CONTENT_Y + 44 + 16))

game="$E2E_WORK/game"
mkdir -p "$game/Pegwyn"
cp "$BUILD/suite/Pegwyn.exe" "$game/"
cp "$BUILD"/suite/Pegwyn/* "$game/Pegwyn/"
rm "$game/Pegwyn/pgwhlp1.bmp"

note "the error box comes up while no board is on screen"
start_program pegwyn env -C "$game" "$ROOT/scripts/windows/wine.sh" Pegwyn.exe
locate_window "$BOARD"
screenshot "$E2E_WORK/box.png"
[ "$(find_windows "$BOARD" | wc -l)" = 1 ] || fail "more than one window titled $BOARD"
[ "$WIN_WIDTH $WIN_HEIGHT" != "$BOARD_FRAME" ] || fail "the board was on screen before the box"

note "after OK the board opens as usual"
xdotool key Return
board_shown() { window_placed "$BOARD" && [ "$WIN_WIDTH $WIN_HEIGHT" = "$BOARD_FRAME" ]; }
wait_until "no board after the error box" board_shown
[ "$(find_windows "$BOARD" | wc -l)" = 1 ] || fail "the error box stayed"

note "the reader shows the title picture and the first text where they were before layout"
locate_window "$BOARD"
xdotool key F10 Right Down Return
locate_window "$HELP"
screenshot "$E2E_WORK/help.png"
assert_client_pixel "$HELP" "$TITLE_X" "$TITLE_Y" "$RED" "the P's first peg, 44 pixels down"
assert_client_pixel "$HELP" "$TITLE_X" $((CONTENT_Y + 16)) "$WHITE" "nothing at the content's top"
assert_text_share "$HELP" $((WINE_BORDER + CONTENT_X)) $((WINE_BORDER + WINE_CAPTION + CONTENT_Y + 148)) \
    600 100 0.02 0.5 "the first text at its place before layout"
assert_text_share "$HELP" $((WINE_BORDER + CONTENT_X)) $((WINE_BORDER + WINE_CAPTION + CONTENT_Y + 316)) \
    600 90 0 0 "no second text"
note "passed"
