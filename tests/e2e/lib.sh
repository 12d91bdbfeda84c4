# Helpers for the end-to-end tests: a virtual X server of the test's own, the programs
# under test, clicks, screenshots and pixel checks. A test sources this file, calls
# e2e_begin with the build folder, and everything it started is stopped when it exits.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_begin "$1"
#   start_program demo "$BUILD/tests/e2e/demo/display_demo"
#   win=$(wait_window "Display Demo")
#   click_window "Display Demo" 60 $((MENU_BAR_HEIGHT + 100))
#   assert_pixel_in "Display Demo" 10 30 "192,192,192" "panel face"

# A form with a menu has its menu bar at the top of its window, this many pixels high;
# the form's client coordinates start below it.
MENU_BAR_HEIGHT=20
# How long to wait for a window, a pixel or a program, in tenths of a second.
E2E_PATIENCE=${E2E_PATIENCE:-50}

E2E_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_WORK:-}" ] && [ -n "${DISPLAY:-}" ]; then
        local shot="$E2E_WORK/failure.png"
        import -window root "$shot" 2>/dev/null && echo "screen at the failure: $shot" >&2
        E2E_KEEP=1
    fi
    exit 1
}

note() { echo "-- $*"; }

# Starts the test: a scratch folder in $E2E_WORK, a private X server in $DISPLAY, and
# the clean-up of both (and of every started program) when the script exits. The
# scratch folder is kept when a test fails or E2E_KEEP=1.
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
# window manager runs, so windows land exactly where the programs put them.
start_xvfb() {
    local numberFile="$E2E_WORK/display-number"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local tries=0
    until [ -s "$numberFile" ]; do
        ((tries++ < E2E_PATIENCE)) || fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$numberFile")"
    note "X server on $DISPLAY"
}

# start_program NAME COMMAND...: runs the command in the background, its output in
# $E2E_WORK/NAME.log; its process id is left in $PROGRAM_PID.
start_program() {
    local name=$1
    shift
    "$@" >"$E2E_WORK/$name.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

program_log() { echo "$E2E_WORK/$1.log"; }

# wait_program_exit PID: waits for the program to end; its exit status is left in
# $PROGRAM_STATUS.
wait_program_exit() {
    local pid=$1 tries=0
    while kill -0 "$pid" 2>/dev/null; do
        ((tries++ < E2E_PATIENCE)) || fail "program $pid did not end"
        sleep 0.1
    done
    PROGRAM_STATUS=0
    wait "$pid" || PROGRAM_STATUS=$?
}

# The ids of the shown windows whose title is exactly NAME, newest last. The error box
# bears the application title, often a window's title too, so it is left out here.
find_windows() {
    local boxes
    boxes=$(error_box_ids)
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vxF "${boxes:-none}" || true
}

# wait_window NAME: waits until a window of that title is shown and prints its id (the
# newest, when there are several).
wait_window() {
    local tries=0 ids
    until ids=$(find_windows "$1") && [ -n "$ids" ]; do
        ((tries++ < E2E_PATIENCE)) || fail "no window \"$1\""
        sleep 0.1
    done
    echo "$ids" | tail -n1
}

# wait_no_window NAME: waits until no window of that title is shown.
wait_no_window() {
    local tries=0
    while [ -n "$(find_windows "$1")" ]; do
        ((tries++ < E2E_PATIENCE)) || fail "window \"$1\" is still shown"
        sleep 0.1
    done
}

# window_place ID: prints "left top width height" of the window on the screen.
window_place() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# locate_window NAME: waits for the window and sets WIN_ID, WIN_LEFT, WIN_TOP, WIN_WIDTH
# and WIN_HEIGHT.
locate_window() {
    WIN_ID=$(wait_window "$1") || exit 1
    read -r WIN_LEFT WIN_TOP WIN_WIDTH WIN_HEIGHT <<<"$(window_place "$WIN_ID")"
    [ -n "$WIN_HEIGHT" ] || fail "window \"$1\" went away"
}

# assert_window_place NAME "left top width height"
assert_window_place() {
    locate_window "$1"
    local actual="$WIN_LEFT $WIN_TOP $WIN_WIDTH $WIN_HEIGHT"
    [ "$actual" = "$2" ] || fail "window \"$1\" is at $actual, expected $2"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# click_window NAME X Y: clicks at window coordinates. In a form with a menu the client
# coordinates start MENU_BAR_HEIGHT lower.
click_window() {
    locate_window "$1"
    click_at $((WIN_LEFT + $2)) $((WIN_TOP + $3))
}

# press_window NAME X Y, then release_mouse: holds the left button down in between, to
# see a pressed look.
press_window() {
    locate_window "$1"
    xdotool mousemove --sync $((WIN_LEFT + $2)) $((WIN_TOP + $3)) mousedown 1
}
release_mouse() { xdotool mouseup 1; }

# choose_menu NAME TITLE_X N: opens the menu whose title lies at window x TITLE_X in the
# menu bar and chooses its N-th entry, separators not counted.
choose_menu() {
    click_window "$1" "$2" $((MENU_BAR_HEIGHT / 2))
    sleep 0.2
    local i
    for ((i = 0; i < $3; i++)); do xdotool key Down; done
    xdotool key Return
}

# close_window NAME: asks the window to close, as a window manager's close box does.
close_window() {
    locate_window "$1"
    "$BUILD/tests/e2e/demo/wm_close" "$WIN_ID"
}

# The error box's window class is ErrorBox; its title is the application title.
error_box_ids() { xdotool search --onlyvisible --classname '^ErrorBox$' 2>/dev/null; }
error_box_shown() { [ -n "$(error_box_ids)" ]; }

# locate_error_box: waits for the error box and sets WIN_ID, WIN_LEFT, ... as
# locate_window does.
locate_error_box() {
    local tries=0
    until WIN_ID=$(error_box_ids | tail -n1) && [ -n "$WIN_ID" ]; do
        ((tries++ < E2E_PATIENCE)) || fail "no error box"
        sleep 0.1
    done
    read -r WIN_LEFT WIN_TOP WIN_WIDTH WIN_HEIGHT <<<"$(window_place "$WIN_ID")"
    [ -n "$WIN_HEIGHT" ] || fail "the error box went away"
}

# The error box's OK button is centred, 12 pixels above the bottom, 23 pixels high.
click_error_box_ok() {
    locate_error_box
    click_at $((WIN_LEFT + WIN_WIDTH / 2)) $((WIN_TOP + WIN_HEIGHT - 12 - 11))
}

screenshot() { import -window root "$1"; }

# pixel_of FILE X Y: prints the colour of a pixel of a picture as "r,g,b".
pixel_of() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# region_digest FILE X Y WIDTH HEIGHT: a digest of a rectangle of a picture, to tell
# whether it changed.
region_digest() {
    convert "$1" -crop "$4x$5+$2+$3" +repage rgb:- | md5sum | cut -d' ' -f1
}

# assert_pixel X Y "r,g,b" WHAT: waits until the screen pixel has the colour, as drawing
# follows an event by a moment.
assert_pixel() {
    local shot="$E2E_WORK/pixel.png" tries=0 actual
    while :; do
        screenshot "$shot"
        actual=$(pixel_of "$shot" "$1" "$2")
        [ "$actual" = "$3" ] && return 0
        ((tries++ < 10)) || fail "$4: pixel ($1, $2) is $actual, expected $3"
        sleep 0.2
    done
}

# assert_pixel_in NAME X Y "r,g,b" WHAT: the same at window coordinates.
assert_pixel_in() {
    locate_window "$1"
    assert_pixel $((WIN_LEFT + $2)) $((WIN_TOP + $3)) "$4" "$5"
}

# assert_log_lines NAME EXPECTED...: the program's output is exactly these lines so far.
assert_log_lines() {
    local log
    log=$(program_log "$1")
    shift
    local expected actual tries=0
    expected=$(printf '%s\n' "$@")
    while actual=$(cat "$log") && [ "$actual" != "$expected" ]; do
        ((tries++ < 10)) || fail "output of $(basename "$log" .log) is:
$actual
expected:
$expected"
        sleep 0.2
    done
}
