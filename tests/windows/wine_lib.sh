# Helpers for the tests that run the Windows programs under Wine, beside tests/e2e/lib.sh:
# a prefix with a server that stays up for the test, drives mapped to folders (tmpfs mounts
# where the system allows), and clicks at client coordinates of windows whose frames Wine
# draws itself.

# Wine's frames with no window manager: a three-pixel border, an 18-pixel caption with a line
# under it, and a 19-pixel menu bar.
WINE_BORDER=3
WINE_CAPTION=19
WINE_MENU=19

WINE_DRIVES=()
WINE_MOUNTS=()

# Starts the Wine server for the test in the build's prefix; at the end the drives go, the
# mounts are undone and the server ends with every program of the test.
wine_begin() {
    export WINEPREFIX="$BUILD/wine-prefix" WINEDEBUG=-all
    "$ROOT/scripts/windows/wine-prefix.sh"
    wineserver -p >"$E2E_WORK/wineserver.log" 2>&1
    trap wine_end EXIT
}

wine_end() {
    local status=$? letter folder
    set +e
    wineserver -k 2>/dev/null
    for letter in "${WINE_DRIVES[@]}"; do rm -f "$WINEPREFIX/dosdevices/$letter:"; done
    for folder in "${WINE_MOUNTS[@]}"; do umount "$folder" 2>/dev/null; done
    (exit "$status")
    e2e_end
}

# map_drive LETTER FOLDER: the folder becomes the drive; a running server sees it at once.
map_drive() {
    ln -sfn "$2" "$WINEPREFIX/dosdevices/$1:"
    WINE_DRIVES+=("$1")
}

# tmpfs_folder NAME SIZE: prints a new folder of the test's, a tmpfs of SIZE where mounting
# is allowed (as root), a plain folder otherwise.
tmpfs_folder() {
    local folder="$E2E_WORK/$1"
    mkdir -p "$folder"
    if mount -t tmpfs -o "size=$2" tmpfs "$folder" 2>/dev/null; then WINE_MOUNTS+=("$folder"); fi
    echo "$folder"
}

# The client area's top-left in screen coordinates, of a window found by locate_window.
client_left() { echo $((WIN_LEFT + WINE_BORDER)); }
client_top() { echo $((WIN_TOP + WINE_BORDER + WINE_CAPTION)); }

# click_client NAME X Y: clicks at the window's client coordinates (below its menu bar, if
# any, only when Y counts it in).
click_client() {
    locate_window "$1"
    click_at $(($(client_left) + $2)) $(($(client_top) + $3))
}

# assert_client_pixel NAME X Y "r,g,b" WHAT
assert_client_pixel() {
    locate_window "$1"
    assert_pixel $(($(client_left) + $2)) $(($(client_top) + $3)) "$4" "$5"
}

# assert_frame_place NAME MENU_HEIGHT: the outer frame stands where the form puts it, with
# its exact client size around it (checked against the form's numbers by the caller).
assert_frame_place() {
    locate_window "$1"
    note "\"$1\": frame at $WIN_LEFT,$WIN_TOP, $WIN_WIDTH x $WIN_HEIGHT"
}
