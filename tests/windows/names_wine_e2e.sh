#!/usr/bin/env bash
# The Windows installer under Wine against names the system cannot keep and links that lead
# nowhere. Each case starts the installer from the distribution on drive e, chooses drive d, a
# fresh tmpfs of its own, types a folder name and presses OK. A folder name that the system
# would refuse or change is refused at once with "Drive is read-only" and nothing is made on
# the drive; a link that leads nowhere, planted where the staged archive goes, is refused
# without a file being made where it leads.
#   tests/windows/names_wine_e2e.sh build-win64
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"

DEST="Kestrova Installation"
DIST="$E2E_WORK/dist"
OUTSIDE="$E2E_WORK/outside"
mkdir -p "$DIST" "$OUTSIDE"
cp "$BUILD"/dist/* "$DIST/"
map_drive e "$DIST"
DRIVES=0

# fresh_drive: a new, empty drive d, left in $D.
fresh_drive() {
    DRIVES=$((DRIVES + 1))
    tmpfs_folder "d$DRIVES" 64m
    D=$TMPFS_FOLDER
    map_drive d "$D"
}

# start_installation NAME: the installer on drive d with the folder name NAME, OK pressed.
start_installation() {
    start_program "setup$DRIVES" env -C "$DIST" "$ROOT/scripts/windows/wine.sh" Setup.exe
    SETUP=$PROGRAM_PID
    locate_window "$DEST"
    # The list drops below the box with drives c, d and e, about 12 pixels an entry: d is the
    # second.
    click_client "$DEST" 130 122
    click_client "$DEST" 100 $((133 + 18))
    click_client "$DEST" 130 162
    xdotool key End shift+Home BackSpace
    xdotool type --delay 20 "$1"
    screenshot "$E2E_WORK/typed-$DRIVES.png"
    click_client "$DEST" 49 196
}

end_installer() {
    kill "$SETUP" 2>/dev/null || true
    wait_no_window "$DEST"
}

drive_empty() { [ -z "$(ls -A "$D")" ]; }

for name in "My Suite " "My Suite." "NUL" "aux.txt" "KV temp_archive" \
    "$(printf 'a%.0s' {1..236})"; do
    note "the folder name \"${name:0:20}\" is refused before anything is made"
    fresh_drive
    start_installation "$name"
    locate_window "Error..."
    screenshot "$E2E_WORK/refused-$DRIVES.png"
    drive_empty || fail "\"${name:0:20}\" left $(ls -A "$D" | head -3) on the drive"
    end_installer
done

note "a link that leads nowhere, at the staged archive's name, makes no file where it leads"
fresh_drive
ln -s "$OUTSIDE/made.exe" "$D/KVtemp_1.exe"
start_installation "Kestrova (Shareware)"
locate_window "Kestrova Installer"
screenshot "$E2E_WORK/dangling-link.png"
[ ! -e "$OUTSIDE/made.exe" ] || fail "a file was made where the link leads"
[ -z "$(ls -A "$OUTSIDE")" ] || fail "the folder outside the drive changed: $(ls -A "$OUTSIDE")"
end_installer
note "passed"
