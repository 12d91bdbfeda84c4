#!/usr/bin/env bash
# Runs a Windows build's unit tests under Wine with drives of their own, as the Linux tests
# have them: tmpfs mounts (one with room, one full, one read-only, and one with more than 4 GiB
# free) as Wine drives, named to the tests in KV_DRIVE_GOOD, KV_DRIVE_FULL, KV_DRIVE_READONLY
# and KV_DRIVE_LARGE, and two plain folders that stand for the installer tests' drives c and d
# (KV_DRIVE_C, KV_DRIVE_D), since a Windows program cannot make a drive letter of a folder
# itself. Without the right to mount (not root), the tests of the tmpfs drives are skipped. A
# third plain folder holds links for the tests, which a Windows program under Wine cannot make
# (KV_DRIVE_LINKS), with a host program that makes more of them on a test's request
# (KV_LINK_MAKER).
#   tests/windows/run_unit_tests.sh build-win64/tests/unit_tests.exe [gtest arguments]
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$(dirname "$(dirname "$program")")/wine-prefix}"
"$root/scripts/windows/wine-prefix.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/kv-wine-unit.XXXXXX")"
mounted=()
letters=()
cleanup() {
  set +e
  wineserver -k 2>/dev/null
  timeout 60 wineserver -w 2>/dev/null
  for letter in "${letters[@]}"; do rm -f "$WINEPREFIX/dosdevices/$letter:"; done
  for folder in "${mounted[@]}"; do umount "$folder" || umount -l "$folder"; done
  rm -rf "$work"
}
trap cleanup EXIT

# drive LETTER NAME SIZE [ro]: a tmpfs as the Wine drive LETTER; false where mounting fails.
drive() {
  mkdir -p "$work/$2"
  mount -t tmpfs -o "size=$3" tmpfs "$work/$2" 2>/dev/null || return 1
  mounted+=("$work/$2")
  ln -sfn "$work/$2" "$WINEPREFIX/dosdevices/$1:"
  letters+=("$1")
}

# folder_drive LETTER NAME: a plain folder as the Wine drive LETTER.
folder_drive() {
  mkdir -p "$work/$2"
  ln -sfn "$work/$2" "$WINEPREFIX/dosdevices/$1:"
  letters+=("$1")
}
folder_drive k installer-c
folder_drive l installer-d
export KV_DRIVE_C=k KV_DRIVE_D=l

# A program under Wine cannot make a link, so the runner makes the ones the tests need, on a
# folder drive named in KV_DRIVE_LINKS: "holder\Frontend" and "link", both leading to "outside".
# Others a test asks for by starting the host program named in KV_LINK_MAKER, whose links the
# runner removes with the drive. The drive's own folder is reached through a link, as a user's
# drive may be.
folder_drive m "links drive"
rmdir "$work/links drive"
mkdir -p "$work/links/outside" "$work/links/holder"
ln -s "$work/links" "$work/links drive"
ln -s "$work/links/outside" "$work/links/holder/Frontend"
ln -s "$work/links/outside" "$work/links/link"
# And "KV temp_archive", an installer's scratch folder that leads to "scratch target".
mkdir -p "$work/links/scratch target"
ln -s "$work/links/scratch target" "$work/links/KV temp_archive"
maker="$root/tests/windows/make_link.sh"
export KV_DRIVE_LINKS=m KV_LINK_MAKER="z:${maker//\//\\}"

if drive g good 16m && drive f full 1m && drive r readonly 1m; then
  dd if=/dev/zero of="$work/full/filler" bs=64k 2>/dev/null || true
  mount -o remount,ro "$work/readonly"
  export KV_DRIVE_GOOD=g KV_DRIVE_FULL=f KV_DRIVE_READONLY=r
fi
# A drive with more free than 32 bits count, and a sparse file of 5 GiB on it with "KV" 123
# bytes past 4 GiB (KV_DRIVE_LARGE): a tmpfs takes no memory for room it does not hold.
if drive h large 4104m; then
  truncate -s 5G "$work/large/sparse.bin"
  printf KV | dd of="$work/large/sparse.bin" bs=1 seek=$((4 * 1024 * 1024 * 1024 + 123)) \
    conv=notrunc status=none
  export KV_DRIVE_LARGE=h
fi
"$root/scripts/windows/wine.sh" "$program" "$@"
