# Helpers for the tests that run the Windows programs under Wine, beside tests/e2e/lib.sh:
# a prefix with a server that stays up for the test, drives mapped to folders (tmpfs mounts
# where the system allows), and clicks at client coordinates of windows whose frames Wine
# draws itself. A test sources this file alone and calls wine_begin with its build folder.

# A Wine program's first window may take some seconds on a busy machine, and a minute or more
# under emulated 32-bit Wine (scripts/windows/emulated.sh sets KV_WINE_ROOT) on a busy one.
if [ -n "${KV_WINE_ROOT:-}" ]; then E2E_TIMEOUT=${E2E_TIMEOUT:-150}; fi
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tests/e2e/lib.sh"

# Wine's frames with no window manager: a three-pixel border, an 18-pixel caption with a line
# under it, and a 19-pixel menu bar.
WINE_BORDER=3
WINE_CAPTION=19
WINE_MENU=19

WINE_DRIVES=()
WINE_MOUNTS=()

# wine_begin BUILD: begins the test and starts the Wine server for it in the build's prefix;
# at the end the drives go, the mounts are undone and the server ends with every program of
# the test.
wine_begin() {
    e2e_begin "$1"
    export WINEPREFIX="$BUILD/wine-prefix" WINEDEBUG=-all
    "$ROOT/scripts/windows/wine-prefix.sh"
    wineserver -p >"$E2E_WORK/wineserver.log" 2>&1
    trap wine_end EXIT
}

wine_end() {
    local status=$? letter folder
    set +e
    wineserver -k 2>/dev/null
    timeout 60 wineserver -w 2>/dev/null
    for letter in "${WINE_DRIVES[@]}"; do rm -f "$WINEPREFIX/dosdevices/$letter:"; done
    for folder in "${WINE_MOUNTS[@]}"; do umount "$folder" 2>/dev/null || umount -l "$folder"; done
    (exit "$status")
    e2e_end
}

# map_drive LETTER FOLDER: the folder becomes the drive; a running server sees it at once.
map_drive() {
    ln -sfn "$2" "$WINEPREFIX/dosdevices/$1:"
    WINE_DRIVES+=("$1")
}

# tmpfs_folder NAME SIZE: a new folder of the test's in $TMPFS_FOLDER, a tmpfs of SIZE where
# mounting is allowed (as root), a plain folder otherwise.
tmpfs_folder() {
    TMPFS_FOLDER="$E2E_WORK/$1"
    mkdir -p "$TMPFS_FOLDER"
    if mount -t tmpfs -o "size=$2" tmpfs "$TMPFS_FOLDER" 2>/dev/null; then
        WINE_MOUNTS+=("$TMPFS_FOLDER")
    fi
}

# windows_compiler BUILD: the mingw C++ compiler of the Windows build's system.
windows_compiler() {
    case "$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:FILEPATH=.*mingw-\(.*\)\.cmake$/\1/p' "$1/CMakeCache.txt")" in
        i686) echo i686-w64-mingw32-g++-posix ;;
        x86_64) echo x86_64-w64-mingw32-g++-posix ;;
        *) echo "$1 is not a Windows build" >&2; return 1 ;;
    esac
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

# assert_in_front NAME X Y WHAT: the window is the one under its client point, so no other
# window of the program covers it there.
assert_in_front() {
    locate_window "$1"
    local under
    under=$(xdotool mousemove --sync $(($(client_left) + $2)) $(($(client_top) + $3)) \
        getmouselocation --shell | sed -n 's/^WINDOW=//p')
    [ "$under" = "$WIN_ID" ] || fail "$4: another window ($under) lies over \"$1\""
}

# assert_client_pixel NAME X Y "r,g,b" WHAT
assert_client_pixel() {
    locate_window "$1"
    assert_pixel $(($(client_left) + $2)) $(($(client_top) + $3)) "$4" "$5"
}

# assert_frame_place NAME LEFT TOP CLIENT_WIDTH CLIENT_HEIGHT [MENU]: the outer frame stands
# at the form's Left and Top, with the form's exact client size inside it (and a menu bar
# above the client area when MENU is given).
assert_frame_place() {
    locate_window "$1"
    local menu=0
    [ -n "${6:-}" ] && menu=$WINE_MENU
    local expected="$2 $3 $(($4 + 2 * WINE_BORDER)) $(($5 + 2 * WINE_BORDER + WINE_CAPTION + menu))"
    local actual="$WIN_LEFT $WIN_TOP $WIN_WIDTH $WIN_HEIGHT"
    [ "$actual" = "$expected" ] || fail "the frame of \"$1\" is $actual, expected $expected"
}
