#!/usr/bin/env bash
# Keyboard focus in real windows: the installer's destination window starts at its first tab
# stop, the drive box, and Tab steps through the folder name, OK and Cancel in their tab
# order, wrapping round both ways. The introduction reads as plain text: Tab passes it by and
# it shows no caret, even when clicked. A focused button shows its dotted frame and is clicked
# by Space or Return, the drive box opens by Space and the folder name takes what is typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

SETUP="$BUILD/dist/Setup.exe"
DEST="Kestrova Installation"
BLACK="0,0,0" SILVER="192,192,192"
# The buttons' top-left corners in the window; the focus frame's corner lies 4 pixels in.
OK_AT=(12 184) CANCEL_AT=(180 184)
# A point where a caret at the introduction's start would stand, at its text's left edge, and
# a click that would put it there.
CARET_AT=(6 10) CARET_CLICK=(5 8)

DIST="$E2E_WORK/c/dist"
mkdir -p "$DIST" "$E2E_WORK/d"
head -c 100000 /dev/urandom >"$DIST/KVshar.exe"
cp "$BUILD/dist/ShInst.DAT" "$DIST/"
export KESTROVA_DRIVES="c=$E2E_WORK/c;d=$E2E_WORK/d"

# Starts the installer and gives its window the keyboard, as a window manager gives it to a
# newly shown window.
start_focused_setup() {
    start_program "$1" env -C "$DIST" "$SETUP"
    locate_window "$DEST"
    xdotool windowfocus --sync "$WIN_ID"
}

# assert_focus_frame BUTTON_LEFT BUTTON_TOP COLOUR WHAT: the corner dot of the button's
# focus frame is black while it has the focus and the face colour otherwise.
assert_focus_frame() {
    assert_pixel_in "$DEST" $(($1 + 4)) $(($2 + 4)) "$3" "$4"
}

assert_caret() { assert_pixel_in "$DEST" "${CARET_AT[@]}" "$1" "$2"; }

# open_drive_list_by_space: Space opens the drive box's list, which is closed again.
open_drive_list_by_space() {
    local before
    before=$(shown_window_count)
    xdotool key space
    wait_until "Space did not open the drive list" more_windows_than "$before"
    xdotool key Down Return
    wait_until "the drive list did not close" windows_back_to "$before"
}

note "the window starts at the drive box, which Space opens; the introduction shows no caret"
start_focused_setup setup
setup=$PROGRAM_PID
wait_idle "$setup"
assert_caret "$SILVER" "the introduction shows a caret"
open_drive_list_by_space

note "the next Tab selects the folder name, which typing replaces"
xdotool key Tab
xdotool type --delay 20 "Tabbed Suite"

note "the next Tab reaches OK, which shows the focus frame and is clicked by Space"
xdotool key Tab
assert_focus_frame "${OK_AT[@]}" "$BLACK" "OK shows no focus frame"
assert_focus_frame "${CANCEL_AT[@]}" "$SILVER" "Cancel shows a focus frame without the focus"
xdotool key space
locate_window "Installing..."
cmp "$DIST/KVshar.exe" "$E2E_WORK/d/KVtemp_1.exe" || fail "the archive was not staged on drive d"
[ -d "$E2E_WORK/d/Tabbed Suite/Pegwyn" ] || fail "the typed folder name was not used"

# The next installer starts before this one is ended: an X server left without a client
# resets, and a program connecting at that moment is turned away.
note "three Tabs reach Cancel; the fourth wraps round to the drive box"
start_focused_setup cancelled
cancelled=$PROGRAM_PID
kill "$setup"
xdotool key Tab Tab Tab
assert_focus_frame "${CANCEL_AT[@]}" "$BLACK" "Cancel shows no focus frame"
assert_focus_frame "${OK_AT[@]}" "$SILVER" "OK keeps a focus frame it lost"
xdotool key Tab
assert_focus_frame "${CANCEL_AT[@]}" "$SILVER" "Tab did not leave Cancel"
assert_caret "$SILVER" "Tab from Cancel stopped at the introduction"
open_drive_list_by_space

note "a click in the introduction shows no caret there either"
click_window "$DEST" "${CARET_CLICK[@]}"
wait_idle "$cancelled"
assert_caret "$SILVER" "the clicked introduction shows a caret"
xdotool key Tab
open_drive_list_by_space

note "Shift+Tab from the drive box wraps back to Cancel, which Return clicks"
xdotool key shift+Tab
assert_focus_frame "${CANCEL_AT[@]}" "$BLACK" "Shift+Tab did not wrap round to Cancel"
xdotool key Return
wait_program_exit "$cancelled"
[ "$PROGRAM_STATUS" = 0 ] || fail "the installer ended with status $PROGRAM_STATUS"
