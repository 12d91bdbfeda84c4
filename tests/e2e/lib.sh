# Helpers for the end-to-end tests: a virtual X server of the test's own, the programs
# under test, clicks, screenshots and pixel checks. A test sources this file and calls
# e2e_begin with the build folder; everything it started is stopped when it exits.
#
#   set -euo pipefail
#   source "$(dirname "$0")/lib.sh"
#   e2e_begin "$1"
#   start_program demo "$BUILD/tests/e2e/demo/display_demo"
#   click_window "Display Demo" 60 $((MENU_BAR_HEIGHT + 100))
#   assert_pixel_in "Display Demo" 10 30 "192,192,192" "panel face"
#
# Windows are found by their title (a form's caption), and coordinates are the window's
# own (its client area's, inside any frame): a form with a menu has its client coordinates
# MENU_BAR_HEIGHT lower. No window manager runs unless a test starts one.

MENU_BAR_HEIGHT=20
# How long a wait for a window, a pixel, an output line or a program's end may take.
E2E_TIMEOUT=${E2E_TIMEOUT:-10}

E2E_PIDS=()

note() { echo "-- $*"; }

# Ends the test as failed, keeping a screenshot of the moment beside the test's files.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_WORK:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$E2E_WORK/failure.png" 2>/dev/null &&
            echo "screen at the failure: $E2E_WORK/failure.png" >&2
    fi
    exit 1
}

# try_until COMMAND...: runs the command until it succeeds, for at most E2E_TIMEOUT
# seconds; false when it never did. The command runs in this shell, so it may set
# variables for the caller.
try_until() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        ((SECONDS <= deadline)) || return 1
        sleep 0.1
    done
}

# wait_until WHAT COMMAND...: the same, failing the test with WHAT when it never did.
wait_until() {
    local what=$1
    shift
    try_until "$@" || fail "$what"
}

# Starts the test: a scratch folder in $E2E_WORK, a private X server in $DISPLAY, and
# the clean-up of both, and of every started program, when the script exits. The
# scratch folder stays when the test fails or E2E_KEEP=1.
e2e_begin() {
    BUILD=$(cd "${1:?usage: $0 <build folder>}" && pwd)
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kv-e2e.XXXXXX")
    trap e2e_end EXIT
    start_xvfb
}

e2e_end() {
    local status=$? pid
    set +e
    for pid in "${E2E_PIDS[@]}" ${E2E_XVFB_PID:-}; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    if [ "$status" -ne 0 ] || [ "${E2E_KEEP:-0}" = 1 ]; then
        echo "test files kept in $E2E_WORK" >&2
    else
        rm -rf "$E2E_WORK"
    fi
    exit "$status"
}

# Xvfb picks a free display number itself and writes it to the given descriptor. No
# window manager runs, so windows land exactly where the programs put them. The server
# keeps running when its last client leaves, so a program started just then still finds it.
start_xvfb() {
    local numberFile="$E2E_WORK/display-number"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$numberFile" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    wait_until "Xvfb did not start" test -s "$numberFile"
    export DISPLAY=":$(head -n1 "$numberFile")"
    note "X server on $DISPLAY"
}

# start_window_manager: runs openbox on the test's X server and waits until it manages
# windows, so that windows get frames as on a desktop.
start_window_manager() {
    start_program openbox openbox --sm-disable
    wait_until "openbox did not start" window_manager_running
    note "openbox manages the windows"
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# window_property ID PROPERTY: the property's value as xprop prints it after " = ".
window_property() { xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]* = //p'; }

# frame_extents_known ID: sets FRAME_LEFT, FRAME_RIGHT, FRAME_TOP and FRAME_BOTTOM from the
# frame the window manager says it draws around the window; false while it has said none.
frame_extents_known() {
    local sides
    sides=$(window_property "$1" _NET_FRAME_EXTENTS | tr -d ,)
    [ -n "$sides" ] || return 1
    read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"$sides"
}

# start_program NAME COMMAND...: runs the command in the background with its output in
# $E2E_WORK/NAME.log, and leaves its process id in $PROGRAM_PID.
start_program() {
    local name=$1
    shift
    "$@" >"$E2E_WORK/$name.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

program_log() { echo "$E2E_WORK/$1.log"; }

program_ended() { ! kill -0 "$1" 2>/dev/null; }

# The process's state letter and its processor time so far, from /proc.
process_activity() { awk '{ print $3, $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

# The system calls in which a program waits for input on its descriptors, by the number
# /proc/PID/syscall shows: poll, select, epoll_wait, pselect6, ppoll, epoll_pwait.
case $(uname -m) in
aarch64) E2E_WAIT_CALLS=" 22 72 73 " ;;
*) E2E_WAIT_CALLS=" 7 23 232 270 271 281 " ;;
esac

# Whether the program sleeps in one of those calls, and not, say, in a fixed pause.
waits_for_input() {
    local call
    read -r call _ <"/proc/$1/syscall" 2>/dev/null || return 1
    [[ $E2E_WAIT_CALLS == *" $call "* ]]
}

# The inode numbers of the sockets a process holds.
socket_inodes() { find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n'; }

# Whether nothing waits unread on the process's local connections, at either end: the
# program has read every event sent to it, and the X server every request it sent.
connections_drained() {
    ss -xn | awk -v own="$(socket_inodes "$1")" '
        BEGIN { n = split(own, list, "\n"); for (i = 1; i <= n; i++) mine[list[i]] = 1 }
        NR > 1 { queued[$6] = $3; if ($6 in mine) { peer[$8] = 1; if ($3 != 0) busy = 1 } }
        END { for (p in peer) if (queued[p] != 0) busy = 1; exit busy }'
}

# program_idle PID: the program sleeps waiting for events, with nothing unread on its
# connections at either end, and used no processor time since the last look.
program_idle() {
    local now
    now=$(process_activity "$1")
    if [ "${now%% *}" = S ] && [ "$now" = "${E2E_LAST_ACTIVITY:-}" ] &&
        waits_for_input "$1" && connections_drained "$1"; then
        return 0
    fi
    E2E_LAST_ACTIVITY=$now
    return 1
}

# wait_idle PID: waits until the X server has passed on what was sent and the program has
# handled it, so that something that did not happen will not happen.
wait_idle() {
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || true
    E2E_LAST_ACTIVITY=""
    wait_until "program $1 stayed busy" program_idle "$1"
}

# wait_program_exit PID: waits for the program to end and leaves its exit status in
# $PROGRAM_STATUS.
wait_program_exit() {
    wait_until "program $1 did not end" program_ended "$1"
    PROGRAM_STATUS=0
    wait "$1" || PROGRAM_STATUS=$?
}

# The shown windows' ids, oldest first.
shown_window_ids() { xdotool search --onlyvisible --name '' 2>/dev/null || true; }

# The error box's window role is ErrorBox; its title is the application title.
is_error_box() { xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | grep -q '= "ErrorBox"$'; }
error_box_ids() {
    local id
    for id in $(shown_window_ids); do
        if is_error_box "$id"; then echo "$id"; fi
    done
}
error_box_shown() { [ -n "$(error_box_ids)" ]; }
no_error_box() { ! error_box_shown; }

# assert_no_error_box PID WHAT: once the program is idle, it shows no error box.
assert_no_error_box() {
    wait_idle "$1"
    no_error_box || fail "$2"
}

# The ids of the shown windows titled exactly NAME, newest last. The error box bears the
# application title, often a window's title too, so it is left out.
find_windows() {
    local boxes
    boxes=$(error_box_ids)
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vxF "${boxes:-none}" || true
}

no_window() { [ -z "$(find_windows "$1")" ]; }
wait_no_window() { wait_until "window \"$1\" is still shown" no_window "$1"; }

# Sets WIN_ID, WIN_LEFT, WIN_TOP, WIN_WIDTH and WIN_HEIGHT from the newest of the ids;
# false when there is none or it went away meanwhile.
place_newest() {
    WIN_ID=$(tail -n1 <<<"$1")
    [ -n "$WIN_ID" ] || return 1
    local info
    info=$(xwininfo -id "$WIN_ID" 2>/dev/null) || return 1
    WIN_LEFT=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    WIN_TOP=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    WIN_WIDTH=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    WIN_HEIGHT=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    [ -n "$WIN_HEIGHT" ]
}

window_placed() { place_newest "$(find_windows "$1")"; }
error_box_placed() { place_newest "$(error_box_ids)"; }

# locate_window NAME: waits for the window and sets WIN_ID and its place, WIN_LEFT,
# WIN_TOP, WIN_WIDTH and WIN_HEIGHT.
locate_window() { wait_until "no window \"$1\"" window_placed "$1"; }

# locate_error_box: the same for the error box.
locate_error_box() { wait_until "no error box" error_box_placed; }

# assert_window_place NAME "left top width height"
assert_window_place() {
    locate_window "$1"
    local actual="$WIN_LEFT $WIN_TOP $WIN_WIDTH $WIN_HEIGHT"
    [ "$actual" = "$2" ] || fail "window \"$1\" is at $actual, expected $2"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# click_window NAME X Y: clicks at the window's coordinates.
click_window() {
    locate_window "$1"
    click_at $((WIN_LEFT + $2)) $((WIN_TOP + $3))
}

# press_window NAME X Y, later release_mouse: holds the left button down in between, to
# see a pressed look.
press_window() {
    locate_window "$1"
    xdotool mousemove --sync $((WIN_LEFT + $2)) $((WIN_TOP + $3)) mousedown 1
}
release_mouse() { xdotool mouseup 1; }

shown_window_count() { shown_window_ids | wc -l; }
more_windows_than() { (($(shown_window_count) > $1)); }
windows_back_to() { (($(shown_window_count) <= $1)); }

# choose_next_in_list NAME X Y: opens the drop-down box at window x X, y Y of window NAME and
# chooses the entry below the chosen one. The keys are sent once the list's own window is up,
# and the list is closed again before going on.
choose_next_in_list() {
    local before
    before=$(shown_window_count)
    click_window "$1" "$2" "$3"
    wait_until "the list of \"$1\" did not open" more_windows_than "$before"
    xdotool key Down Return
    wait_until "the list of \"$1\" did not close" windows_back_to "$before"
}

# choose_menu NAME TITLE_X N: opens the menu whose title lies at window x TITLE_X in the
# window's menu bar and chooses its N-th entry, separators not counted. The keys are sent
# once the menu's own windows are up, as they go wherever the keyboard is.
choose_menu() {
    local before
    before=$(shown_window_count)
    click_window "$1" "$2" $((MENU_BAR_HEIGHT / 2))
    wait_until "menu at x $2 of \"$1\" did not open" more_windows_than "$before"
    local i
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    xdotool key Return
}

# close_window NAME: asks the window to close, as a window manager's close box does.
close_window() {
    locate_window "$1"
    "$BUILD/tests/e2e/demo/wm_close" "$WIN_ID"
}

# The error box's OK button is centred, 12 pixels above the bottom, 23 pixels high.
click_error_box_ok() {
    locate_error_box
    click_at $((WIN_LEFT + WIN_WIDTH / 2)) $((WIN_TOP + WIN_HEIGHT - 12 - 11))
}

screenshot() { import -window root "$1"; }

# pixel_of FILE X Y: prints the colour of a pixel of a picture as "r,g,b".
pixel_of() {
    local at="p{$2,$3}"
    convert "$1" -format \
        "%[fx:int(255*$at.r+.5)],%[fx:int(255*$at.g+.5)],%[fx:int(255*$at.b+.5)]" info:
}

# region_digest FILE X Y WIDTH HEIGHT: a digest of a rectangle of a picture, to tell
# whether it changed.
region_digest() { convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1; }

pixel_is() {
    screenshot "$E2E_WORK/pixel.png"
    PIXEL=$(pixel_of "$E2E_WORK/pixel.png" "$1" "$2")
    [ "$PIXEL" = "$3" ]
}

# assert_pixel X Y "r,g,b" WHAT: waits until the screen's pixel has the colour, as the
# drawing follows an event by a moment.
assert_pixel() {
    try_until pixel_is "$1" "$2" "$3" || fail "$4: pixel ($1, $2) is $PIXEL, expected $3"
}

# assert_pixel_in NAME X Y "r,g,b" WHAT: the same at window coordinates.
assert_pixel_in() {
    locate_window "$1"
    assert_pixel $((WIN_LEFT + $2)) $((WIN_TOP + $3)) "$4" "$5"
}

# The share of dark pixels in a rectangle of the screen, as text leaves them.
dark_share() {
    screenshot "$E2E_WORK/dark.png"
    convert "$E2E_WORK/dark.png" -crop "$3x$4+$1+$2" +repage -colorspace gray \
        -threshold 50% -format "%[fx:1-mean]" info:
}
share_between() {
    SHARE=$(dark_share "$1" "$2" "$3" "$4")
    awk -v s="$SHARE" -v low="$5" -v high="$6" 'BEGIN { exit !(s >= low && s <= high) }'
}

# assert_text_share NAME X Y WIDTH HEIGHT LOW HIGH WHAT: waits until the share of dark
# pixels in the rectangle at the window's coordinates lies between LOW and HIGH.
assert_text_share() {
    locate_window "$1"
    try_until share_between $((WIN_LEFT + $2)) $((WIN_TOP + $3)) "$4" "$5" "$6" "$7" ||
        fail "$8: dark share $SHARE, expected between $6 and $7"
}

log_is() { [ "$(cat "$1")" = "$2" ]; }

# assert_log_lines NAME EXPECTED...: the program's output so far is exactly these lines
# (waiting for lines still to come).
assert_log_lines() {
    local log expected
    log=$(program_log "$1")
    shift
    expected=$(printf '%s\n' "$@")
    try_until log_is "$log" "$expected" ||
        fail "output of $(basename "$log" .log) is:
$(cat "$log")
expected:
$expected"
}
