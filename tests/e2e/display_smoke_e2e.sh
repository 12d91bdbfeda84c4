#!/usr/bin/env bash
# The screen display end to end, with no window manager: the demo program's windows are
# placed and drawn as their forms say and carry the program's class, clicks and menu choices
# reach the handlers, a menu opens in front at the first click, each switch between windows
# activates once, a failing handler shows the modal error box, and windows shown one after
# another lie in the order they were shown.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

DEMO="$BUILD/tests/e2e/demo/display_demo"
MAIN="Display Demo"
SECOND="Second Window" OUTER="Outer Window" NOTE="Note Window"
SILVER="192,192,192" WHITE="255,255,255" GREY="128,128,128" BLACK="0,0,0"
TEAL="0,128,128" BLUE="0,0,255" LIME="0,255,0" YELLOW="255,255,0" RED="255,0,0"

# At the main window's client coordinates, below its menu bar.
assert_client_pixel() { assert_pixel_in "$MAIN" "$1" $(($2 + MENU_BAR_HEIGHT)) "$3" "$4"; }
click_client() { click_window "$MAIN" "$1" $(($2 + MENU_BAR_HEIGHT)); }
client_digest() {
    local shot="$E2E_WORK/digest.png"
    locate_window "$MAIN"
    screenshot "$shot"
    region_digest "$shot" $((WIN_LEFT + $1)) $((WIN_TOP + MENU_BAR_HEIGHT + $2)) "$3" "$4"
}

note "the main window opens at its place, active once"
start_program demo "$DEMO"
demo=$PROGRAM_PID
assert_window_place "$MAIN" "40 40 320 220"
assert_log_lines demo "activate $MAIN"

note "every window of the program carries its class"
locate_window "$MAIN"
[ "$(window_property "$WIN_ID" WM_CLASS)" = '"Display Demo", "Display Demo"' ] ||
    fail "the main window's class is $(window_property "$WIN_ID" WM_CLASS)"

note "panels: raised bevel, their colour, a child panel at its parent's coordinates"
assert_client_pixel 10 10 "$WHITE" "panel's top-left bevel"
assert_client_pixel 109 69 "$GREY" "panel's bottom-right bevel"
assert_client_pixel 30 40 "$SILVER" "panel face"
assert_client_pixel 70 30 "$WHITE" "child panel's top-left bevel"
assert_client_pixel 85 45 "$WHITE" "child panel's colour"
assert_client_pixel 99 59 "$GREY" "child panel's bottom-right bevel"
assert_client_pixel 5 5 "$TEAL" "the form's colour"

note "an image shows its canvas; a panel made after it lies above it"
assert_client_pixel 205 15 "$WHITE" "image's white picture"
assert_client_pixel 240 30 "$LIME" "image's filled rectangle"
assert_client_pixel 220 50 "$YELLOW" "panel above the image"

note "a speed button leaves its glyph's bottom-left colour transparent"
assert_client_pixel 14 144 "$SILVER" "glyph's top-left corner shows the face"
assert_client_pixel 14 159 "$SILVER" "glyph's bottom-left corner shows the face"
assert_client_pixel 15 144 "$BLUE" "glyph beside its corner"
assert_client_pixel 22 152 "$BLUE" "glyph's middle"
assert_client_pixel 10 140 "$WHITE" "speed button's raised bevel"
assert_client_pixel 34 164 "$GREY" "speed button's bottom-right bevel"

note "labels: an opaque box of fixed size, and one that took the size of its text"
assert_client_pixel 121 141 "$BLACK" "count box background"
assert_client_pixel 140 160 "$BLACK" "count box's far corner"
assert_client_pixel 121 96 "$WHITE" "label background"
assert_client_pixel 260 100 "$TEAL" "right of the auto-sized label"
assert_client_pixel 125 130 "$TEAL" "below the auto-sized label"

note "a button looks pressed while held; its click changes a label and hides a panel"
label_before=$(client_digest 120 95 60 16)
press_window "$MAIN" 60 $((MENU_BAR_HEIGHT + 102))
assert_client_pixel 10 90 "$BLACK" "pressed button's outline"
release_mouse
assert_log_lines demo "activate $MAIN" "click Change"
assert_client_pixel 10 90 "$WHITE" "released button's bevel"
assert_client_pixel 30 40 "$TEAL" "hidden panel"
assert_client_pixel 85 45 "$TEAL" "hidden panel's child"
[ "$(client_digest 120 95 60 16)" != "$label_before" ] || fail "label text did not change"

note "a speed button's click"
box_before=$(client_digest 120 140 21 21)
click_client 22 152
assert_log_lines demo "activate $MAIN" "click Change" "click SpeedButton1"
[ "$(client_digest 120 140 21 21)" != "$box_before" ] || fail "count box did not change"

note "a menu entry shows the second window, which activates"
choose_menu "$MAIN" 18 1
assert_window_place "$SECOND" "420 60 200 100"
assert_pixel_in "$SECOND" 5 5 "$WHITE" "second window's colour"
assert_log_lines demo "activate $MAIN" "click Change" "click SpeedButton1" \
    "activate $SECOND"

note "with another window active, the first click on the menu opens it in front"
before=$(shown_window_count)
click_window "$MAIN" 18 $((MENU_BAR_HEIGHT / 2))
wait_until "the menu did not open" more_windows_than "$before"
assert_pixel_in "$MAIN" 40 $((MENU_BAR_HEIGHT + 42)) "$SILVER" "the menu in front of the window"
xdotool key Escape
assert_pixel_in "$MAIN" 40 $((MENU_BAR_HEIGHT + 42)) "$TEAL" "the window after the menu closed"
[ "$(window_property "$(find_windows "$SECOND")" WM_CLASS)" = '"Display Demo", "Display Demo"' ] ||
    fail "the second window's class"

note "each switch between the windows activates once"
click_client 150 185
click_client 160 185
click_window "$SECOND" 150 20
click_window "$SECOND" 160 20
click_client 150 185
assert_log_lines demo "activate $MAIN" "click Change" "click SpeedButton1" \
    "activate $SECOND" "activate $MAIN" "activate $SECOND" "activate $MAIN"

note "the close box hides a secondary window"
close_window "$SECOND"
wait_no_window "$SECOND"
kill -0 "$demo" || fail "the program ended when a secondary window closed"

note "a failing handler: the modal error box over what the handler left, wholly on the screen"
click_client 250 152
locate_error_box
[ "$(xdotool getwindowname "$WIN_ID")" = "$MAIN" ] || fail "error box title"
((WIN_LEFT >= 0 && WIN_TOP >= 0 && WIN_LEFT + WIN_WIDTH <= 1024 && WIN_TOP + WIN_HEIGHT <= 768)) ||
    fail "the error box at $WIN_LEFT $WIN_TOP, $WIN_WIDTH x $WIN_HEIGHT, leaves the screen"
((WIN_HEIGHT > 12 + 32 + 12 + 23 + 12)) || fail "the long message was not wrapped"
assert_pixel $((WIN_LEFT + 28)) $((WIN_TOP + 17)) "$RED" "stop icon's disc"
assert_pixel $((WIN_LEFT + 28)) $((WIN_TOP + 28)) "$WHITE" "stop icon's cross"
assert_client_pixel 240 30 "$RED" "the picture the handler painted before failing"
[ "$(window_property "$WIN_ID" WM_CLASS)" = '"Display Demo", "Display Demo"' ] ||
    fail "the error box's class"
click_client 22 152
wait_idle "$demo"
error_box_shown || fail "a click on the main window closed the error box"
assert_log_lines demo "activate $MAIN" "click Change" "click SpeedButton1" \
    "activate $SECOND" "activate $MAIN" "activate $SECOND" "activate $MAIN"
click_error_box_ok
wait_until "OK did not close the error box" no_error_box
click_client 22 152
assert_log_lines demo "activate $MAIN" "click Change" "click SpeedButton1" \
    "activate $SECOND" "activate $MAIN" "activate $SECOND" "activate $MAIN" \
    "click SpeedButton1"

note "windows shown one after another lie in that order, whatever order they were made in"
choose_menu "$MAIN" 18 2
locate_window "$NOTE"
assert_window_place "$OUTER" "560 120 214 116"
assert_pixel 600 150 "$WHITE" "the second window, shown after the outer one, in front of it"
assert_pixel_in "$OUTER" 200 20 "$YELLOW" "the outer window beside the second"

note "a tab in a memo's text leaves room up to the next stop, every eight average characters"
# The text starts 4 pixels inside the memo at (10, 50); 'a' takes 6 pixels, and the stops of
# the 10-pixel face stand 48 pixels apart.
assert_text_share "$OUTER" 24 53 34 12 0 0 "blank room where the tab stands"
assert_text_share "$OUTER" 62 53 8 12 0.05 0.9 "the letter after the tab, at the stop"

note "the scroll box lies in a sunken edge"
assert_pixel_in "$OUTER" 10 75 "$GREY" "the edge's outer top-left"
assert_pixel_in "$OUTER" 11 76 "$BLACK" "the edge's inner top-left"
assert_pixel_in "$OUTER" 109 109 "$WHITE" "the edge's outer bottom-right"
assert_pixel_in "$OUTER" 108 108 "$SILVER" "the edge's inner bottom-right"
assert_pixel_in "$OUTER" 12 77 "$WHITE" "the box inside its edge"

note "Exit in the menu ends the program"
choose_menu "$MAIN" 18 4
wait_program_exit "$demo"
[ "$PROGRAM_STATUS" = 0 ] || fail "exit status $PROGRAM_STATUS"
[ "$(tail -n1 "$(program_log demo)")" = "ended" ] || fail "the program did not end its loop"

note "closing the main window ends the program"
start_program demo-closed "$DEMO"
close_window "$MAIN"
wait_program_exit "$PROGRAM_PID"
[ "$PROGRAM_STATUS" = 0 ] || fail "exit status $PROGRAM_STATUS"
note "passed"
