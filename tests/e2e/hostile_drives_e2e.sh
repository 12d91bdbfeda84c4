#!/usr/bin/env bash
# The installer on real drives, some of them hostile: tmpfs mounts as the drive installed to,
# the built distribution on another drive. One drive has exactly the free space the installer
# asks for, one is full, one is read-only, and the others hold a link planted where the
# installation goes: at the scratch folder, at the staged archive (before and after it is
# staged), on the install folder's way, and in an extracted file's place. One installer is
# killed midway, and the archive program it started must end with it. Each case ends in a whole installation or a clear message, and a listing of both drives
# and of the folder the links point to, taken before and after, shows that nothing changed
# outside the install folder, the scratch folder and the staged archive. Mounting needs root:
# where it is refused, the test is skipped (exit 77) and says why.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "$1"

DEST="Kestrova Installation"
FOLDER="Kestrova (Shareware)"
C="$E2E_WORK/c"
DIST="$C/dist"
OUTSIDE="$C/outside"
MOUNTS=()

unmount_drives() {
    local at
    for at in "${MOUNTS[@]}"; do umount -l "$at" 2>/dev/null; done
    MOUNTS=()
}
trap 'status=$?; unmount_drives; (exit $status); e2e_end' EXIT

# mount_drive NAME OPTIONS: a fresh tmpfs at $E2E_WORK/NAME, left in $D and made drive d.
mount_drive() {
    D="$E2E_WORK/$1"
    mkdir -p "$D"
    mount -t tmpfs -o "$2" tmpfs "$D" || fail "cannot mount a tmpfs with $2"
    MOUNTS+=("$D")
    export KESTROVA_DRIVES="c=$C;d=$D"
}

mkdir -p "$E2E_WORK/probe"
if ! mount -t tmpfs -o size=64k tmpfs "$E2E_WORK/probe" 2>"$E2E_WORK/probe.log"; then
    echo "SKIP: a tmpfs cannot be mounted here (mounting needs root): $(cat "$E2E_WORK/probe.log")"
    exit 77
fi
umount "$E2E_WORK/probe"

# The distribution on drive c, and a folder beside it holding files under the names that the
# installation writes and deletes, for the links to point at.
mkdir -p "$DIST" "$OUTSIDE"
cp "$BUILD"/dist/KVshar.exe "$BUILD"/dist/Setup.exe "$BUILD"/dist/ShInst.DAT "$DIST/"
while IFS= read -r name; do
    name=${name%$'\r'}
    echo "not the suite's $name" >"$OUTSIDE/$name"
done <"$DIST/ShInst.DAT"
# A program of the user's, which leaves a trace beside it should anything start it.
printf '#!/bin/sh\necho started >"%s/victim.log"\n' "$OUTSIDE" >"$OUTSIDE/victim.exe"
chmod +x "$OUTSIDE/victim.exe"

# Every entry under the folders with its kind, size, mode, link target and content, leaving
# out the install folder, the scratch folder and the staged archive on drive d.
snapshot() {
    local folder
    for folder in "$C" "$D"; do
        find "$folder" -mindepth 1 -printf '%p %y %s %m %l\n'
        find "$folder" -type f -print0 | xargs -0 -r md5sum | sed -E 's/^([0-9a-f]+)  (.*)$/\2 md5=\1/'
    done | LC_ALL=C sort |
        grep -v -F -e "$D/$FOLDER" -e "$D/$INSTALL_NAME" -e "$D/KV temp_archive" -e "$D/KVtemp_1.exe" ||
        true
}

# start_installation NAME: starts the installer, chooses drive d, types NAME, presses OK.
start_installation() {
    INSTALL_NAME=$1
    BEFORE=$(snapshot)
    start_program setup env -C "$DIST" "$DIST/Setup.exe"
    SETUP=$PROGRAM_PID
    locate_window "$DEST"
    click_window "$DEST" 130 162
    xdotool key ctrl+a
    xdotool type --delay 10 "$INSTALL_NAME"
    choose_next_in_list "$DEST" 130 122
    click_window "$DEST" 49 196
}

# The installer's own message: its error box beside the destination window, which Cancel ends.
expect_refusal_and_cancel() {
    locate_window "Error..."
    locate_window "$DEST"
    no_window "Installing..." || fail "staging went on after the message"
    click_window "$DEST" $((180 + 37)) $((184 + 12))
    wait_program_exit "$SETUP"
}

# The instructions' OK, which starts the staged archive program.
click_instructions_ok() { click_window "Installing..." $((120 + 56)) $((108 + 12)); }

# After "The files were not extracted": the instructions again with no archive program, and
# their Cancel ends the installer with nothing changed outside.
expect_no_extraction_and_cancel() {
    locate_window "Error..."
    locate_window "Installing..."
    no_window "Kestrova Archive" || fail "the archive program was started"
    click_window "Installing..." $((182 + 56)) $((108 + 12))
    wait_program_exit "$SETUP"
    expect_nothing_changed_outside
}

expect_nothing_changed_outside() {
    local after
    after=$(snapshot)
    [ "$BEFORE" = "$after" ] || fail "something changed outside the installation:
$(diff <(echo "$BEFORE") <(echo "$after"))"
}

# archive_window_pid: leaves the id of the program showing the archive window in $ARCHIVE_PID.
archive_window_pid() {
    ARCHIVE_PID=$(xdotool search --onlyvisible --name "Kestrova Archive" getwindowpid 2>/dev/null |
        head -n1)
    [ -n "$ARCHIVE_PID" ]
}

# process_gone PID: true once the process has ended, even while nobody has collected it yet.
process_gone() { [ ! -e "/proc/$1" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" = Z ]; }

extract_in_archive_window() {
    wait_no_window "Installing..."
    locate_window "Kestrova Archive"
    click_window "Kestrova Archive" $((236 + 41)) $((38 + 12))
}

note "a drive with exactly 24000 KiB free takes a whole installation"
mount_drive threshold size=24000k
[ "$(df --output=avail -k "$D" | tail -n1 | tr -d ' ')" = 24000 ] || fail "not 24000 KiB free"
start_installation "$FOLDER"
click_instructions_ok
extract_in_archive_window
locate_window "Installation Complete!"
error_box_shown && fail "an error box is shown"
count=$(find "$D/$FOLDER" -type f | wc -l)
[ "$count" = 40 ] || fail "the install folder holds $count files, not 40"
[ ! -e "$D/KV temp_archive" ] && [ ! -e "$D/KVtemp_1.exe" ] || fail "the scratch files are left"
click_window "Installation Complete!" $((200 + 52)) $((144 + 12))
wait_program_exit "$SETUP"
expect_nothing_changed_outside
unmount_drives

note "a full drive is refused before anything is written"
mount_drive full size=1m
dd if=/dev/zero of="$D/filler" bs=4k 2>/dev/null || true
start_installation "$FOLDER"
expect_refusal_and_cancel
expect_nothing_changed_outside
[ ! -e "$D/$FOLDER" ] || fail "the install folder was made on a full drive"
unmount_drives

note "a read-only drive is refused when the folder cannot be made"
mount_drive readonly size=32m,ro
start_installation "$FOLDER"
expect_refusal_and_cancel
expect_nothing_changed_outside
unmount_drives

note "a link on the install folder's way: the folder is not made through it"
mount_drive link-in-path size=32m
ln -s "$OUTSIDE" "$D/Sub"
start_installation 'Sub\Kestrova'
expect_refusal_and_cancel
expect_nothing_changed_outside
[ ! -e "$OUTSIDE/Kestrova" ] || fail "the install folder was made through the link"
unmount_drives

note "a link at the staged archive: the copy is refused, and the link's file stays as it was"
mount_drive link-at-staged size=32m
ln -s "$OUTSIDE/victim.exe" "$D/KVtemp_1.exe"
start_installation "$FOLDER"
locate_error_box
click_error_box_ok
locate_window "$DEST"
click_window "$DEST" $((180 + 37)) $((184 + 12))
wait_program_exit "$SETUP"
expect_nothing_changed_outside
[ -L "$D/KVtemp_1.exe" ] || fail "the planted link was replaced"
unmount_drives

note "a link put at the staged archive once staged: no program is started through it"
mount_drive link-after-staging size=32m
start_installation "$FOLDER"
locate_window "Installing..."
ln -sf "$OUTSIDE/victim.exe" "$D/KVtemp_1.exe"
click_instructions_ok
expect_no_extraction_and_cancel
[ -L "$D/KVtemp_1.exe" ] || fail "the planted link was replaced"
unmount_drives

note "a link put in an extracted file's place: the placement reads nothing through it"
mount_drive link-after-extraction size=32m
start_installation "$FOLDER"
click_instructions_ok
wait_no_window "Installing..."
locate_window "Kestrova Archive"
# The extraction's files, written here instead of by the archive program, with a link in the
# first one's place; the marker last, whole at once, ends the installer's wait.
SCRATCH="$D/KV temp_archive"
LINKED=$(head -n1 "$DIST/ShInst.DAT" | tr -d '\r')
while IFS= read -r name; do
    name=${name%$'\r'}
    [ "$name" = viewer.exe ] || echo "extracted $name" >"$SCRATCH/$name"
done <"$DIST/ShInst.DAT"
ln -sf "$OUTSIDE/$LINKED" "$SCRATCH/$LINKED"
echo "extracted viewer.exe" >"$SCRATCH/marker.part"
mv "$SCRATCH/marker.part" "$SCRATCH/viewer.exe"
click_error_box_ok
wait_program_exit "$SETUP"
expect_nothing_changed_outside
! grep -rqs "not the suite's" "$D/$FOLDER" || fail "a file outside was placed in the install folder"
[ -L "$SCRATCH/$LINKED" ] || fail "the planted link was replaced"
unmount_drives

note "the installer killed while the archive program's window is open takes that program with it"
mount_drive killed size=32m
start_installation "$FOLDER"
click_instructions_ok
wait_until "the archive program's window did not open" archive_window_pid
kill -KILL "$SETUP"
wait_program_exit "$SETUP"
wait_until "the archive program outlived the installer" process_gone "$ARCHIVE_PID"
wait_no_window "Kestrova Archive"
expect_nothing_changed_outside
unmount_drives

note "a link at the scratch folder: no extraction is started, and Cancel ends the installer"
mount_drive link-at-scratch size=32m
ln -s "$OUTSIDE" "$D/KV temp_archive"
start_installation "$FOLDER"
click_instructions_ok
expect_no_extraction_and_cancel
[ -L "$D/KV temp_archive" ] || fail "the planted link was replaced"
unmount_drives
note "passed"
