#!/usr/bin/env bash
# A refused OK in real windows with no window manager: the folder "x/y" cannot be made, and
# the installer's error box, shown before the destination window comes back, still lies in
# front of it with its whole message in sight; clicks in the destination window leave it in
# front; its OK takes it away.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

SETUP="$BUILD/dist/Setup.exe"
DEST="Kestrova Installation"
BOX="Error..."
# The message's place in the box: the label at 8, 16, one line of the 10-point face.
MESSAGE=(8 16 150 14)

DIST="$E2E_WORK/c/dist"
mkdir -p "$DIST" "$E2E_WORK/d"
head -c 1000 /dev/urandom >"$DIST/KVshar.exe"
cp "$BUILD/dist/ShInst.DAT" "$DIST/"
export KESTROVA_DRIVES="c=$E2E_WORK/c;d=$E2E_WORK/d"

# window_under X Y: the id of the top-level window at the screen point.
window_under() {
    xdotool mousemove --sync "$1" "$2" getmouselocation --shell | sed -n 's/^WINDOW=//p'
}

# assert_box_in_front WHAT: the box is the window over its message, and the message is drawn.
assert_box_in_front() {
    locate_window "$BOX"
    local box=$WIN_ID under
    under=$(window_under $((WIN_LEFT + MESSAGE[0] + 10)) $((WIN_TOP + MESSAGE[1] + 6)))
    [ "$under" = "$box" ] || fail "$1: window $under lies over the error box $box"
    assert_text_share "$BOX" "${MESSAGE[@]}" 0.03 0.6 "$1: the message is not in sight"
}

note "\"x/y\" cannot be made: the error box comes up in front of the destination window"
start_program setup env -C "$DIST" "$SETUP"
setup=$PROGRAM_PID
click_window "$DEST" 130 162
xdotool key ctrl+a
xdotool type --delay 20 "x/y"
click_window "$DEST" 49 196
locate_window "$BOX"
wait_idle "$setup"
assert_box_in_front "after the refused OK"
screenshot "$E2E_WORK/refused.png"

note "clicks in the destination window, beside the box, leave the box in front"
click_window "$DEST" 20 150
click_window "$DEST" 130 162
wait_idle "$setup"
assert_box_in_front "after clicks in the destination window"
[ ! -e "$E2E_WORK/c/x" ] || fail "a folder was made for the refused name"

note "the box's OK takes it away; the destination window stays"
click_window "$BOX" $((112 + 37)) $((52 + 12))
wait_no_window "$BOX"
locate_window "$DEST"
note "passed"
