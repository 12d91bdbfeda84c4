#!/usr/bin/env bash
# Windows under a window manager (openbox): each window's frame has its outer corner at the
# form's place while the client area keeps its designed size, a window sized by its outer
# size has that size with the frame really drawn, and the window manager offers on each
# frame what the form asks for: a dialog, whatever its icons, no minimise box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"
start_window_manager

DEMO="$BUILD/tests/e2e/demo/display_demo"
MAIN="Display Demo" SECOND="Second Window" OUTER="Outer Window" NOTE="Note Window"

# The frame's outer corner and the client area's size: "left top width height".
frame_and_client() {
    window_placed "$1" && frame_extents_known "$WIN_ID" || return 1
    FOUND="$((WIN_LEFT - FRAME_LEFT)) $((WIN_TOP - FRAME_TOP)) $WIN_WIDTH $WIN_HEIGHT"
}
frame_and_client_are() { frame_and_client "$1" && [ "$FOUND" = "$2" ]; }
assert_frame_and_client() {
    try_until frame_and_client_are "$1" "$2" ||
        fail "window \"$1\": frame corner and client size ${FOUND:-unknown}, expected $2"
}

# The actions the window manager allows on the window, one a line, without their prefix.
allowed_actions() {
    window_property "$1" _NET_WM_ALLOWED_ACTIONS | tr -d ' ' | tr , '\n' |
        sed 's/^_NET_WM_ACTION_//'
}
# assert_actions NAME "ACTION ..." "ACTION ...": the first actions are allowed, the others not.
assert_actions() {
    locate_window "$1"
    local actions action
    actions=$(allowed_actions "$WIN_ID")
    for action in $2; do
        grep -qx "$action" <<<"$actions" || fail "\"$1\" does not allow $action: $actions"
    done
    for action in $3; do
        ! grep -qx "$action" <<<"$actions" || fail "\"$1\" allows $action"
    done
}
# Whether the window's Motif hints let it be minimised: their functions word, when the flags
# say it is given, names the allowed functions, or with its first bit all but those named.
motif_allows_minimise() {
    local hints flags functions
    hints=$(window_property "$1" _MOTIF_WM_HINTS | tr -d ' ')
    IFS=, read -r flags functions _ <<<"$hints"
    ((flags & 1)) || return 0
    if ((functions & 1)); then ((!(functions & 8))); else ((functions & 8)); fi
}
assert_minimisable() {
    locate_window "$1"
    if [ "$2" = yes ]; then
        motif_allows_minimise "$WIN_ID" || fail "\"$1\" cannot be minimised by its Motif hints"
    else
        ! motif_allows_minimise "$WIN_ID" ||
            fail "\"$1\" can be minimised by its Motif hints: $(window_property "$WIN_ID" _MOTIF_WM_HINTS)"
    fi
}
assert_type() {
    locate_window "$1"
    [ "$(window_property "$WIN_ID" _NET_WM_WINDOW_TYPE)" = "_NET_WM_WINDOW_TYPE_$2" ] ||
        fail "\"$1\" is of type $(window_property "$WIN_ID" _NET_WM_WINDOW_TYPE)"
}

note "the main window's frame has its corner at the form's place; the client keeps its size"
start_program demo "$DEMO"
demo=$PROGRAM_PID
assert_frame_and_client "$MAIN" "40 40 320 220"
frame_extents_known "$WIN_ID"
((FRAME_TOP > 0)) || fail "openbox drew no title bar"

note "a fixed window with a minimise box: it may be minimised, not sized or maximised"
assert_type "$MAIN" NORMAL
assert_actions "$MAIN" "MOVE CLOSE MINIMIZE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
assert_minimisable "$MAIN" yes

note "a dialog shown later is placed by its frame too, right away; it has no minimise box"
choose_menu "$MAIN" 18 1
assert_frame_and_client "$SECOND" "420 60 200 100"
assert_type "$SECOND" DIALOG
assert_actions "$SECOND" "MOVE CLOSE" "RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT"
assert_minimisable "$SECOND" no

note "a window sized by its outer size has that size with the frame drawn around it"
choose_menu "$MAIN" 18 2
locate_window "$OUTER"
try_until frame_extents_known "$WIN_ID" || fail "no frame around \"$OUTER\""
assert_frame_and_client "$OUTER" \
    "560 120 $((220 - FRAME_LEFT - FRAME_RIGHT)) $((140 - FRAME_TOP - FRAME_BOTTOM))"

note "a sizeable window may be sized and maximised"
assert_frame_and_client "$NOTE" "40 340 160 60"
assert_type "$NOTE" NORMAL
assert_actions "$NOTE" "MOVE CLOSE MINIMIZE RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT" ""

note "the program's windows carry its class"
for name in "$MAIN" "$SECOND" "$OUTER" "$NOTE"; do
    locate_window "$name"
    [ "$(window_property "$WIN_ID" WM_CLASS)" = '"Display Demo", "Display Demo"' ] ||
        fail "\"$name\" has the class $(window_property "$WIN_ID" WM_CLASS)"
done

note "Exit in the menu ends the program"
choose_menu "$MAIN" 18 4
wait_program_exit "$demo"
note "passed"
