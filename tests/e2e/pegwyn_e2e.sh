#!/usr/bin/env bash
# Pegwyn end to end in a real window: a whole lost game, whose lose window tells the code,
# then a new game that breaks that code on the first row. The clock is held still for the
# game, so both games draw the same code. The game reads picture files of the test's own:
# squares of one colour each within a silver frame, easy to tell apart on screen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

BOARD="Pegwyn"
SILVER="192,192,192"
COLOURS=("" "200,30,30" "30,200,30" "30,30,200" "200,200,30" "200,30,200" "30,200,200" "90,90,90")

game="$E2E_WORK/game"
mkdir -p "$game/Pegwyn"
cp "$BUILD"/suite/Pegwyn/pgw* "$game/Pegwyn/"
for colour in 1 2 3 4 5 6 7; do
    convert -size 18x18 "xc:rgb(${COLOURS[$colour]})" -bordercolor "rgb($SILVER)" -border 1 \
        -type TrueColor "BMP3:$game/Pegwyn/col$colour.bmp"
done

# Client coordinates of the board window, below its menu bar.
board_pixel() { assert_pixel_in "$BOARD" "$1" $(($2 + MENU_BAR_HEIGHT)) "$3" "$4"; }
click_board() { click_window "$BOARD" "$1" $(($2 + MENU_BAR_HEIGHT)); }
choose_colour() { click_board 240 $((148 + 28 * ($1 - 1) + 12)); }
place_peg() { click_board $((68 + 24 * ($1 - 1) + 10)) $(($2 + 18)); }
commit_row() { click_board 138 $((356 - 44 * $1 + 18)); }
row_band_digest() {
    locate_window "$BOARD"
    screenshot "$E2E_WORK/row.png"
    region_digest "$E2E_WORK/row.png" $((WIN_LEFT + 4)) $((WIN_TOP + MENU_BAR_HEIGHT + $1)) 49 21
}

note "the board opens at its place with an empty entry row and colour 1 selected"
cd "$game"
start_program pegwyn env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '2026-06-01 12:00:00' "$BUILD/suite/Pegwyn.exe"
pegwyn=$PROGRAM_PID
assert_window_place "$BOARD" "62 49 259 418"
# The game itself, which runs under faketime.
game_pid=$(xdotool getwindowpid "$WIN_ID")
board_pixel $((68 + 10)) $((356 + 18)) "${COLOURS[7]}" "an empty hole in the entry row"
board_pixel $((228 + 4 + 10)) $((104 + 4 + 10)) "${COLOURS[1]}" "the selected-colour box"
board_pixel $((68 + 10)) $((312 + 10)) "$SILVER" "the cover of row 2"

note "row 1: colour 1 everywhere, committed by the cover above it"
empty_counts=$(row_band_digest 364)
for position in 1 2 3 4 5 6; do place_peg "$position" 356; done
commit_row 1
for position in 1 2 3 4 5 6; do
    board_pixel $((70 + 24 * (position - 1) + 10)) $((366 + 10)) "${COLOURS[1]}" "row 1, peg $position"
done
board_pixel $((68 + 10)) $((312 + 18)) "${COLOURS[1]}" "the entry row moved up, its pegs kept"
[ "$(row_band_digest 364)" != "$empty_counts" ] || fail "row 1 shows no counts"

note "rows 2 to 7 carry the row over; then Last Chance! commits row 8"
for row in 2 3 4 5 6 7; do commit_row "$row"; done
board_pixel $((70 + 10)) $((56 + 48 + 10)) "${COLOURS[1]}" "row 7's pegs, two pixels low"
click_board 138 22
board_pixel $((70 + 10)) $((12 + 48 + 10)) "${COLOURS[1]}" "row 8's pegs"
assert_no_error_box "$game_pid" "the game reported an error"

if window_placed "You Win!"; then
    code=(1 1 1 1 1 1)
    note "the code was all colour 1: won on row 8"
    click_window "You Win!" 146 $((144 + 12))
else
    note "the lose window shows the code"
    locate_window "You Lose!"
    assert_window_place "You Lose!" "317 132 267 192"
    screenshot "$E2E_WORK/lose.png"
    code=()
    for position in 1 2 3 4 5 6; do
        seen=$(pixel_of "$E2E_WORK/lose.png" $((WIN_LEFT + 60 + 4 + 24 * (position - 1) + 10)) $((WIN_TOP + 104 + 14)))
        for colour in 1 2 3 4 5 6; do [ "$seen" = "${COLOURS[$colour]}" ] && code+=("$colour"); done
    done
    [ ${#code[@]} -eq 6 ] || fail "the lose window's pegs are not peg colours"
    assert_pixel_in "You Lose!" $((60 + 2)) $((104 + 30)) "$SILVER" "silver around the pegs"
    note "the code is ${code[*]}; OK hides the lose window"
    click_window "You Lose!" $((80 + 52)) $((152 + 14))
    wait_no_window "You Lose!"
fi

note "Game > New clears the board; the same moment draws the same code"
choose_menu "$BOARD" 25 1
board_pixel $((70 + 10)) $((322 + 10)) "$SILVER" "row 2 is covered again"
board_pixel $((68 + 10)) $((356 + 18)) "${COLOURS[7]}" "the entry row is empty again"
for position in 1 2 3 4 5 6; do
    choose_colour "${code[$((position - 1))]}"
    place_peg "$position" 356
done
commit_row 1

note "six blacks: the win window, and no commit control left"
locate_window "You Win!"
assert_window_place "You Win!" "366 241 283 176"
assert_pixel_in "You Win!" 5 5 "255,255,255" "the win window's white ground"
board_pixel $((68 + 10)) $((312 + 18)) "$SILVER" "the entry row is gone"

note "Game > Exit ends the program"
choose_menu "$BOARD" 25 2
wait_program_exit "$pegwyn"
note "passed"
