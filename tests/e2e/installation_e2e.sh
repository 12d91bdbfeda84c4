#!/usr/bin/env bash
# A whole installation from the built distribution folder, in real windows: the destination
# window's OK, the instructions' OK, the archive program's Extract, the placement, the finish
# window's OK starting the suite's front end in the install folder, and Pegwyn started from
# the front end finding its pictures and help.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

DIST="$E2E_WORK/c/dist"
INSTALL="$E2E_WORK/d/Kestrova (Shareware)"
mkdir -p "$DIST" "$E2E_WORK/d"
cp "$BUILD"/dist/* "$DIST/"
export KESTROVA_DRIVES="c=$E2E_WORK/c;d=$E2E_WORK/d"

note "the destination window: drive d, the folder name as offered, OK"
start_program setup env -C "$DIST" "$BUILD/dist/Setup.exe"
setup=$PROGRAM_PID
locate_window "Kestrova Installation"
choose_next_in_list "Kestrova Installation" 130 122
click_window "Kestrova Installation" 49 196

note "the instructions' OK starts the staged archive program"
locate_window "Installing..."
cmp "$DIST/KVshar.exe" "$E2E_WORK/d/KVtemp_1.exe" || fail "the staged archive differs"
click_window "Installing..." $((120 + 56)) $((108 + 12))
wait_no_window "Installing..."

note "the archive program's window offers drive d; Extract"
locate_window "Kestrova Archive"
click_window "Kestrova Archive" $((236 + 41)) $((38 + 12))

note "the files are placed and the finish window shows, its text in a white sunken box"
locate_window "Installation Complete!"
assert_no_error_box "$setup" "an error box is shown"
assert_pixel_in "Installation Complete!" 4 4 "128,128,128" "the text box's outer frame"
assert_pixel_in "Installation Complete!" 5 5 "0,0,0" "the text box's inner frame"
assert_pixel_in "Installation Complete!" 340 120 "255,255,255" "the text box's face"
count=$(find "$INSTALL" -type f | wc -l)
[ "$count" = 40 ] || fail "the install folder holds $count files, not 40"
for file in "$INSTALL/Kestrova.exe" "$INSTALL/Pegwyn/col7.bmp" "$INSTALL/Pegwyn/pgwntxt2.txt" \
    "$INSTALL/Frontend/tip10.txt" "$INSTALL/Viewer/viewer.exe"; do
    [ -f "$file" ] || fail "$file was not placed"
done
cmp "$BUILD/suite/Pegwyn.exe" "$INSTALL/Pegwyn.exe" || fail "Pegwyn.exe differs from the build"
[ ! -e "$E2E_WORK/d/KV temp_archive" ] || fail "the scratch folder is left"
[ ! -e "$E2E_WORK/d/KVtemp_1.exe" ] || fail "the staged archive is left"

note "OK starts the front end in the install folder and ends the installer"
click_window "Installation Complete!" $((32 + 52)) $((144 + 12))
wait_program_exit "$setup"
locate_window "Kestrova"
frontend=$(xdotool getwindowpid "$WIN_ID")
E2E_PIDS+=("$frontend")
[ "$(readlink "/proc/$frontend/cwd")" = "$INSTALL" ] || fail "the front end runs elsewhere"

note "the front end's Pegwyn button starts the game, which finds its pictures and help"
click_window "Kestrova" $((16 + 6 + 22)) $((170 + 22))
locate_window "Pegwyn"
game=$(xdotool getwindowpid "$WIN_ID")
E2E_PIDS+=("$game")
assert_pixel_in "Pegwyn" 242 $((118 + MENU_BAR_HEIGHT)) "255,0,0" "colour 1 in the selected-colour box"
assert_no_error_box "$game" "the game reported an error"
choose_menu "Pegwyn" 70 1
locate_window "Help Reader"
screenshot "$E2E_WORK/installed-game.png"
note "passed"
