#!/usr/bin/env bash
# Pegwyn started where its illustration is missing: the help reader loads its files while it is
# made, before the board first shows, so the error box comes up while no board is on screen;
# after OK the board opens as usual, and the reader shows what it loaded before the failure,
# the title picture and the first text at their places before layout.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

BOARD="Pegwyn"
HELP="Help Reader"
RED="255,0,0" WHITE="255,255,255"
HELP_MENU_X=60
CONTENT_X=6 CONTENT_Y=6
# Before layout the title picture lies at content (16, 44) and the first text at (0, 148); the
# picture's P has its first peg 92 pixels in and 16 down.
TITLE_X=$((CONTENT_X + 16 + 92)) TITLE_Y=$((CONTENT_Y + 44 + 16))

game="$E2E_WORK/game"
mkdir -p "$game/Pegwyn"
cp "$BUILD"/suite/Pegwyn/* "$game/Pegwyn/"
rm "$game/Pegwyn/pgwhlp1.bmp"

note "the error box comes up while no board is on screen"
cd "$game"
start_program pegwyn "$BUILD/suite/Pegwyn.exe"
pegwyn=$PROGRAM_PID
locate_error_box
wait_idle "$pegwyn"
no_window "$BOARD" || fail "the board was on screen before the error box"
[ "$(window_property "$WIN_ID" WM_NAME)" = '"Pegwyn"' ] || fail "the error box's caption"
screenshot "$E2E_WORK/box.png"

note "after OK the board opens as usual"
click_error_box_ok
locate_window "$BOARD"
wait_idle "$pegwyn"
no_error_box || fail "a second error box"

note "the reader shows the title picture and the first text where they were before layout"
choose_menu "$BOARD" "$HELP_MENU_X" 1
assert_window_place "$HELP" "88 97 634 423"
assert_pixel_in "$HELP" "$TITLE_X" "$TITLE_Y" "$RED" "the P's first peg, 44 pixels down"
assert_pixel_in "$HELP" "$TITLE_X" $((CONTENT_Y + 16)) "$WHITE" "nothing at the content's top"
assert_text_share "$HELP" "$CONTENT_X" $((CONTENT_Y + 148)) 600 100 0.02 0.5 \
    "the first text at its place before layout"
assert_text_share "$HELP" "$CONTENT_X" $((CONTENT_Y + 316)) 600 90 0 0 "no second text"
screenshot "$E2E_WORK/help.png"
note "passed"
