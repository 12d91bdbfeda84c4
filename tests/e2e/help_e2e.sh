#!/usr/bin/env bash
# Pegwyn's help reader and about window end to end: Help > Details... opens the reader
# with the title picture and the texts stacked, the wheel and the scroll bar move the
# content, the reader keeps its place when closed and opened again, the board stays
# usable beside it, and Help > About... shows the about window until OK.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

BOARD="Pegwyn"
HELP="Help Reader"
ABOUT="About Pegwyn"
WHITE="255,255,255" RED="255,0,0" BLUE="0,0,255"
HELP_MENU_X=60
# The scroll box's content starts inside its two-pixel sunken edge at (4, 4).
CONTENT_X=6 CONTENT_Y=6
# The title picture lies at content x 16 and spells the name in pegs 12 pixels apart,
# their first centre 92 pixels in and 16 down: the P's top row is pegs 0 to 3, its fifth
# row peg 0 only.
TITLE_X=$((CONTENT_X + 16 + 92)) TITLE_Y=$((CONTENT_Y + 16))
SCROLL_BAR_X=$((4 + 629 - 2 - 8))

# Text in a rectangle of the reader: some dark pixels, not a dark block.
assert_text_in() { assert_text_share "$HELP" "$1" "$2" "$3" "$4" 0.02 0.5 "$5"; }
help_digest() {
    local shot="$E2E_WORK/digest.png"
    locate_window "$HELP"
    screenshot "$shot"
    region_digest "$shot" $((WIN_LEFT + CONTENT_X)) $((WIN_TOP + CONTENT_Y)) 600 400
}

note "the game starts from the suite's folder, where its files are"
cd "$BUILD/suite"
start_program pegwyn ./Pegwyn.exe
pegwyn=$PROGRAM_PID
locate_window "$BOARD"
wait_idle "$pegwyn"
! error_box_shown || fail "an error box at start-up"
[ "$(window_property "$WIN_ID" WM_CLASS)" = '"Pegwyn", "Pegwyn"' ] || fail "the board's class"

note "Help > Details... opens the reader at its place"
choose_menu "$BOARD" "$HELP_MENU_X" 1
assert_window_place "$HELP" "88 97 634 423"

note "the title picture is at the top of the content, the first text right below it"
assert_pixel_in "$HELP" "$TITLE_X" "$TITLE_Y" "$RED" "the P's first peg"
assert_pixel_in "$HELP" $((TITLE_X + 12)) "$TITLE_Y" "$RED" "the P's second peg"
assert_pixel_in "$HELP" $((TITLE_X + 12)) $((TITLE_Y + 48)) "$WHITE" "beside the P's stem"
assert_pixel_in "$HELP" $((CONTENT_X + 8)) $((CONTENT_Y + 50)) "$WHITE" "left of the title"
assert_text_in "$CONTENT_X" $((CONTENT_Y + 105)) 600 90 "the first text under the title"

note "one turn of the wheel scrolls 48 pixels: the P's fifth row comes up to its top row"
xdotool mousemove --sync $((WIN_LEFT + 300)) $((WIN_TOP + 200)) click 5
assert_pixel_in "$HELP" "$TITLE_X" "$TITLE_Y" "$RED" "the P's fifth row, first peg"
assert_pixel_in "$HELP" $((TITLE_X + 12)) "$TITLE_Y" "$WHITE" "the P's fifth row, no second peg"
assert_text_in "$CONTENT_X" $((CONTENT_Y + 105 - 48)) 600 90 "the first text moved up with it"

note "the content follows the scroll bar's thumb while it is dragged"
before_drag=$(help_digest)
press_window "$HELP" "$SCROLL_BAR_X" 40
xdotool mousemove --sync $((WIN_LEFT + SCROLL_BAR_X)) $((WIN_TOP + 140))
digest_differs() { [ "$(help_digest)" != "$1" ]; }
wait_until "the content did not move while the thumb was held" digest_differs "$before_drag"
wait_idle "$pegwyn"
held_digest=$(help_digest)
xdotool mousemove --sync $((WIN_LEFT + SCROLL_BAR_X)) $((WIN_TOP + 420))
wait_until "the content did not follow the thumb down" digest_differs "$held_digest"
release_mouse
wait_idle "$pegwyn"
at_end=$(help_digest)
screenshot "$E2E_WORK/scrolled.png"
assert_text_in "$CONTENT_X" $((CONTENT_Y + 330)) 600 60 "the second text at the bottom"

note "closed and opened again, the reader shows the same place"
close_window "$HELP"
wait_no_window "$HELP"
choose_menu "$BOARD" "$HELP_MENU_X" 1
locate_window "$HELP"
wait_idle "$pegwyn"
[ "$(help_digest)" = "$at_end" ] || fail "the reader lost its place"
[ "$(window_property "$WIN_ID" WM_CLASS)" = '"Pegwyn", "Pegwyn"' ] || fail "the reader's class"

note "with the reader active, the first click on the board's menu opens it in front"
before=$(shown_window_count)
click_window "$BOARD" "$HELP_MENU_X" $((MENU_BAR_HEIGHT / 2))
wait_until "the menu did not open" more_windows_than "$before"
assert_pixel_in "$BOARD" $((HELP_MENU_X - 4)) $((MENU_BAR_HEIGHT + 4)) "192,192,192" \
    "the menu in front of the board"
xdotool key Escape

note "the board stays usable beside the reader: a click brings it forward, a colour is chosen"
click_window "$BOARD" 20 $((MENU_BAR_HEIGHT + 10))
click_window "$BOARD" $((228 + 12)) $((MENU_BAR_HEIGHT + 232 + 12))
assert_pixel_in "$BOARD" $((232 + 10)) $((MENU_BAR_HEIGHT + 108 + 10)) "$BLUE" \
    "the chosen colour"

note "Help > About... shows the about window; OK hides it"
choose_menu "$BOARD" "$HELP_MENU_X" 2
assert_window_place "$ABOUT" "296 236 239 139"
assert_pixel_in "$ABOUT" $((12 + 4)) $((28 + 8)) "$RED" "the picture's red square"
assert_pixel_in "$ABOUT" $((12 + 2)) $((28 + 2)) "192,192,192" "the picture's silver ground"
click_window "$ABOUT" $((84 + 37)) $((104 + 12))
wait_no_window "$ABOUT"
kill -0 "$PROGRAM_PID" || fail "the game ended"
note "passed"
