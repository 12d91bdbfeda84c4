#!/usr/bin/env bash
# A signed archive program whose last byte was cut, under Wine, started from the root of
# drive D: as the installer starts it: Extract is refused with the damaged-archive text, the
# same status, pixel for pixel, as the unsigned program cut the same way shows ("The archive is
# incomplete or damaged: its end marker is missing.", whose text the unit tests check); the
# window stays, and nothing is extracted. The same clicks for the x86_64 build under the host's
# Wine and the shipped i686 build under emulated 32-bit Wine; the build must be a signed one
# (tests/windows/signed_build.sh).
#   tests/windows/signed_cut_wine_e2e.sh build-win64-signed
#   scripts/windows/emulated.sh tests/windows/signed_cut_wine_e2e.sh build-win32-signed
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
wine_begin "$1"

osslsigncode extract-signature -in "$BUILD/dist/KVshar.exe" -out "$E2E_WORK/signature.der" \
    >/dev/null 2>&1 || fail "$BUILD/dist/KVshar.exe carries no signature"
tmpfs_folder d 64m
map_drive d "$TMPFS_FOLDER"

# The archive window's status line (12, 76, 306 x 32) in a screenshot.
status_digest() {
    screenshot "$E2E_WORK/status.png"
    region_digest "$E2E_WORK/status.png" $(($(client_left) + 12)) $(($(client_top) + 76)) 306 32
}
# True once the status differs from the digest $1 and stays as it is for a second.
status_settled() {
    local first
    first=$(status_digest)
    sleep 1
    [ "$first" != "$1" ] && [ "$(status_digest)" = "$first" ]
}

# refused_status PROGRAM: starts PROGRAM cut by its last byte from drive d's root, clicks
# Extract and sets STATUS to the digest of the status it then shows; fails unless the window
# stays and nothing is extracted. Close ends the program.
refused_status() {
    rm -rf "${TMPFS_FOLDER:?}"/*
    head -c -1 "$1" >"$TMPFS_FOLDER/KVtemp_1.exe"
    start_program kvshar env -C "$TMPFS_FOLDER" "$ROOT/scripts/windows/wine.sh" KVtemp_1.exe
    local kvshar=$PROGRAM_PID before files
    locate_window "Kestrova Archive"
    before=$(status_digest)
    click_client "Kestrova Archive" $((236 + 41)) $((38 + 12))
    wait_until "the archive window's status did not change" status_settled "$before"
    STATUS=$(status_digest)
    screenshot "$E2E_WORK/refused-$(basename "$(dirname "$(dirname "$1")")").png"
    program_ended "$kvshar" && fail "the archive program ended as if it had extracted the files"
    files=$(find "$TMPFS_FOLDER/KV temp_archive" -type f 2>/dev/null | wc -l)
    [ "$files" = 0 ] || fail "$files files were extracted from the cut archive"
    locate_window "Kestrova Archive"
    click_client "Kestrova Archive" $((236 + 41)) $((112 + 12))
    wait_program_exit "$kvshar"
}

note "the unsigned archive program cut by a byte: Extract is refused"
refused_status "$BUILD/unsigned/dist/KVshar.exe"
unsigned_status=$STATUS
note "the signed one cut by a byte: refused the same way, and nothing extracted"
refused_status "$BUILD/dist/KVshar.exe"
[ "$STATUS" = "$unsigned_status" ] ||
    fail "the cut signed program shows another status than the cut unsigned one"
note "passed"
