#!/usr/bin/env bash
# Keyboard focus in real windows: the installer's destination window starts at its first tab
# stop, the introduction, and Tab steps through the drive box, the folder name, OK and Cancel
# in their tab order, wrapping round both ways. A focused button shows its dotted frame and
# is clicked by Space or Return, the drive box opens by Space and the folder name takes what
# is typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

SETUP="$BUILD/dist/Setup.exe"
DEST="Kestrova Installation"
BLACK="0,0,0" SILVER="192,192,192"
# The buttons' top-left corners in the window; the focus frame's corner lies 4 pixels in.
OK_AT=(12 184) CANCEL_AT=(180 184)
# A point of the introduction's caret, drawn at its text's left edge while it has the focus.
CARET_AT=(6 10)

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

note "the window starts at the introduction; Tab reaches the drive box, which Space opens"
start_focused_setup setup
setup=$PROGRAM_PID
assert_caret "$BLACK" "the introduction shows no caret"
xdotool key Tab
assert_caret "$SILVER" "the introduction kept its caret"
before=$(shown_window_count)
xdotool key space
wait_until "Space did not open the drive list" more_windows_than "$before"
xdotool key Down Return
wait_until "the drive list did not close" windows_back_to "$before"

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
note "four Tabs reach Cancel; the fifth wraps round to the introduction"
start_focused_setup cancelled
cancelled=$PROGRAM_PID
kill "$setup"
xdotool key Tab Tab Tab Tab
assert_focus_frame "${CANCEL_AT[@]}" "$BLACK" "Cancel shows no focus frame"
assert_focus_frame "${OK_AT[@]}" "$SILVER" "OK keeps a focus frame it lost"
xdotool key Tab
assert_focus_frame "${CANCEL_AT[@]}" "$SILVER" "Tab did not leave Cancel"
assert_caret "$BLACK" "Tab from Cancel did not wrap round to the introduction"

note "Shift+Tab from the introduction wraps back to Cancel, which Return clicks"
xdotool key shift+Tab
assert_focus_frame "${CANCEL_AT[@]}" "$BLACK" "Shift+Tab did not wrap round to Cancel"
xdotool key Return
wait_program_exit "$cancelled"
[ "$PROGRAM_STATUS" = 0 ] || fail "the installer ended with status $PROGRAM_STATUS"
