#!/usr/bin/env bash
# The Windows programs end to end under Wine: a whole installation by clicks from a build's
# distribution folder to drive D:, a tmpfs of its own (64 MiB unless a size is given), then
# Pegwyn started by the installed front end and a game played to its result window, each step
# checked on the screen. The same clicks for the x86_64 build under the host's Wine and the
# shipped i686 build under emulated 32-bit Wine (scripts/windows/emulated.sh).
#   tests/windows/installation_wine_e2e.sh build-win64
#   scripts/windows/emulated.sh tests/windows/installation_wine_e2e.sh build-win32 4104m
# A drive of 4104 MiB (a tmpfs takes no memory for room it does not hold) has more free than
# 32 bits count: a count cut to 32 bits would leave 8 MiB, less than the installer asks for.
# With KV_PLANTED_DLLS naming a folder of DLLs (tests/windows/planted_dlls_wine_e2e.sh), those
# stand in the distribution folder, at the drive's root and, once installed, in the install
# folder, each before a program starts from there.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"
drive_size=${2:-64m}

DIST="$E2E_WORK/dist"
mkdir -p "$DIST"
cp "$BUILD"/dist/* "$DIST/"
plant_dlls() { [ -z "${KV_PLANTED_DLLS:-}" ] || cp "$KV_PLANTED_DLLS"/*.dll "$1/"; }
plant_dlls "$DIST"
tmpfs_folder d "$drive_size"
plant_dlls "$TMPFS_FOLDER"
note "drive d: has $(df -B1M --output=avail "$TMPFS_FOLDER" | tail -n1 | tr -d ' ') MiB free"
map_drive d "$TMPFS_FOLDER"
map_drive e "$DIST"
INSTALL="$E2E_WORK/d/Kestrova (Shareware)"

note "the destination window: drive d chosen with the mouse in the dropped list, OK"
start_program setup env -C "$DIST" "$ROOT/scripts/windows/wine.sh" Setup.exe
setup=$PROGRAM_PID
locate_window "Kestrova Installation"
screenshot "$E2E_WORK/destination.png"
click_client "Kestrova Installation" 130 122
# The list drops below the box (60, 112, 145 x 21) with drives c, d, e and z, about 12
# pixels an entry: d is the second.
click_client "Kestrova Installation" 100 $((133 + 18))
click_client "Kestrova Installation" 49 196

note "the instructions lie in front of the progress window shown before them"
locate_window "Installing..."
assert_in_front "Installing..." 150 50 "the instructions after staging"
screenshot "$E2E_WORK/instructions.png"

note "the instructions' OK starts the staged archive program by its full path"
cmp "$DIST/KVshar.exe" "$E2E_WORK/d/KVtemp_1.exe" || fail "the staged archive differs"
click_client "Installing..." $((120 + 56)) $((108 + 12))
wait_no_window "Installing..."

note "the archive program offers drive d; Extract"
locate_window "Kestrova Archive"
click_client "Kestrova Archive" $((236 + 41)) $((38 + 12))

note "the 40 files are placed and the finish window shows"
locate_window "Installation Complete!"
count=$(find "$INSTALL" -type f | wc -l)
[ "$count" = 40 ] || fail "the install folder holds $count files, not 40"
cmp "$BUILD/suite/Pegwyn.exe" "$INSTALL/Pegwyn.exe" || fail "Pegwyn.exe differs from the build"
[ ! -e "$E2E_WORK/d/KV temp_archive" ] || fail "the scratch folder is left"
[ ! -e "$E2E_WORK/d/KVtemp_1.exe" ] || fail "the staged archive is left"
screenshot "$E2E_WORK/installed.png"
plant_dlls "$INSTALL"

note "OK starts the front end in the install folder; its Pegwyn button starts the game"
click_client "Installation Complete!" $((32 + 52)) $((144 + 12))
wait_program_exit "$setup"
locate_window "Kestrova"
# Wine runs every program elevated, whatever its manifest asks, so the installer asks the
# desktop's shell (explorer.exe) to start the front end; where it did not run elevated, it
# would start it itself.
note "the front end was started by the desktop's shell, as the installer runs elevated"
"$(windows_compiler "$BUILD")" -O2 -static -s -o "$E2E_WORK/parent_program.exe" \
  "$ROOT/tests/windows/ParentProgram.cpp"
started_by=$("$ROOT/scripts/windows/wine.sh" "$E2E_WORK/parent_program.exe" Kestrova.exe |
  tr -d '\r') || fail "no running Kestrova.exe whose parent runs"
case "$started_by" in
  "explorer.exe elevated" | "Setup.exe not elevated") ;;
  *) fail "Kestrova.exe was started by $started_by" ;;
esac
click_client "Kestrova" $((16 + 6 + 22)) $((170 + 22))
assert_frame_place "Pegwyn" 62 49 259 398 menu
assert_client_pixel "Pegwyn" 242 $((118 + WINE_MENU)) "255,0,0" "colour 1 in the selected-colour box"

note "a colour button looks sunk while held, and let go beside it chooses nothing"
# The green button (228, 176, 25 x 25) has no window of its own: the board's window draws it
# and passes it the press, the moves and the release.
hold_client() {
  locate_window "Pegwyn"
  xdotool mousemove --sync $(($(client_left) + $1)) $(($(client_top) + $2 + WINE_MENU)) "${@:3}"
}
hold_client 240 188 mousedown 1
assert_client_pixel "Pegwyn" 228 $((176 + WINE_MENU)) "128,128,128" "the held button's top-left edge"
hold_client 150 188 mouseup 1
assert_client_pixel "Pegwyn" 228 $((176 + WINE_MENU)) "255,255,255" "the let-go button's top-left edge"
assert_client_pixel "Pegwyn" 242 $((118 + WINE_MENU)) "255,0,0" "colour 1 still chosen"

note "a game to its end: colour 1 in every hole, each row committed, then Last Chance!"
peg() { click_client "Pegwyn" "$1" $(($2 + WINE_MENU)); }
for position in 1 2 3 4 5 6; do peg $((68 + 24 * (position - 1) + 10)) $((356 + 18)); done
for row in 1 2 3 4 5 6 7; do peg 138 $((356 - 44 * row + 18)); done
peg 138 22
result_shown() { window_placed "You Win!" || window_placed "You Lose!"; }
wait_until "no result window" result_shown
result=$(xdotool getwindowname "$WIN_ID")
note "the game ended in \"$result\""
# A result window is sized by its outer size and stays hidden until the game ends: its window,
# made only then, keeps that size inside the frame it really has.
outer="317 132 275 218"
[ "$result" = "You Win!" ] && outer="366 241 291 202"
[ "$WIN_LEFT $WIN_TOP $WIN_WIDTH $WIN_HEIGHT" = "$outer" ] ||
  fail "the frame of \"$result\" is $WIN_LEFT $WIN_TOP $WIN_WIDTH $WIN_HEIGHT, expected $outer"
face="192,192,192"
[ "$result" = "You Win!" ] && face="255,255,255"
assert_client_pixel "$result" 10 10 "$face" "the result window's face"
screenshot "$E2E_WORK/result.png"
note "passed"
