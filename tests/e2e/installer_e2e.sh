#!/usr/bin/env bash
# The installer end to end, in real windows: started from a distribution folder, it takes a
# typed folder name and a chosen drive, creates the folders, stages the archive at the
# drive's root byte for byte and shows the progress and instructions windows, each with only
# the frame buttons it has; a close request from outside the frame ends it, and so does Cancel.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

SETUP="$BUILD/dist/Setup.exe"
DEST="Kestrova Installation"
SILVER="192,192,192" NAVY="0,0,128"

DIST="$E2E_WORK/c/dist"
mkdir -p "$DIST" "$E2E_WORK/d"
head -c 3000001 /dev/urandom >"$DIST/KVshar.exe"
cp "$BUILD/dist/ShInst.DAT" "$DIST/"
export KESTROVA_DRIVES="c=$E2E_WORK/c;d=$E2E_WORK/d"

start_setup() { start_program "$1" env -C "$DIST" "$SETUP"; }

# assert_frame_buttons NAME "FUNCTIONS, DECORATIONS": the window manager hints of the window,
# which decide its frame's buttons: move only (0x4) with border and title (0xa), or with
# close (0x24) and the system menu (0x1a); dialogs never minimise or maximise.
assert_frame_buttons() {
    locate_window "$1"
    local hints
    hints=$(xprop -id "$WIN_ID" _MOTIF_WM_HINTS)
    [ "$hints" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, $2, 0x0, 0x0" ] ||
        fail "window \"$1\" offers $hints, expected $2"
}

note "the destination window opens at its place"
start_setup setup
setup=$PROGRAM_PID
assert_window_place "$DEST" "115 63 286 216"
assert_frame_buttons "$DEST" "0x24, 0x1a"

note "a typed folder name and a chosen drive"
click_window "$DEST" 130 162
xdotool key ctrl+a
xdotool type --delay 20 "My Suite"
choose_next_in_list "$DEST" 130 122
click_window "$DEST" 49 196

note "the instructions and the progress window replace the destination window"
assert_window_place "Installing..." "80 105 347 139"
assert_window_place "Progress..." "144 127 267 79"
wait_no_window "$DEST"
assert_frame_buttons "Installing..." "0x4, 0xa"
assert_frame_buttons "Progress..." "0x4, 0xa"
assert_pixel_in "Installing..." 5 5 "$SILVER" "the instructions window's face"
screenshot "$E2E_WORK/staged.png"

note "moved aside, the instructions window uncovers the progress bar at a quarter"
locate_window "Installing..."
xdotool windowmove "$WIN_ID" 500 420
assert_pixel_in "Progress..." 16 54 "$NAVY" "the bar's first quarter is filled"
assert_pixel_in "Progress..." 200 54 "$SILVER" "the rest of the bar is empty"

note "the archive is staged at the drive's root, beside the new folders"
cmp "$DIST/KVshar.exe" "$E2E_WORK/d/KVtemp_1.exe" || fail "the staged archive differs"
for inner in Frontend Pegwyn Viewer; do
    [ -d "$E2E_WORK/d/My Suite/$inner" ] || fail "no folder $inner in the install folder"
done
[ ! -e "$E2E_WORK/c/My Suite" ] || fail "the folder was made on drive c"

note "a window without a close box asked to close, as a task bar does, ends the installer"
close_window "Progress..."
wait_program_exit "$setup"
[ "$PROGRAM_STATUS" = 0 ] || fail "the installer ended with status $PROGRAM_STATUS"
[ -d "$E2E_WORK/d/My Suite/Viewer" ] || fail "the folders made were removed"
[ -f "$E2E_WORK/d/KVtemp_1.exe" ] || fail "the staged archive was removed"

note "Cancel ends the installer"
start_setup cancelled
cancelled=$PROGRAM_PID
locate_window "$DEST"
click_window "$DEST" 217 196
wait_program_exit "$cancelled"
[ "$PROGRAM_STATUS" = 0 ] || fail "the installer ended with status $PROGRAM_STATUS"
