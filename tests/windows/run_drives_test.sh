#!/usr/bin/env bash
# The drives `./run windows` gives its Wine prefix (scripts/windows/run-drives.sh), for a table
# of KESTROVA_DRIVES values, in a prefix that an earlier run and Wine's own set-up left with
# drives of their own: the host's root (z:) and a stale drive always go, c stays Wine's, the
# named folders become their letters and the scratch drive takes the first letter left from d.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/windows/run-drives.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# KESTROVA_DRIVES | the prefix's drives afterwards, letter=target, the scratch drive as S
cases=(
  "|c:=../drive_c d:=S"
  "d=/tmp/x;E=/media/usb|c:=../drive_c d:=/tmp/x e:=/media/usb f:=S"
  "c=/elsewhere;q=relative;7=/x;g|c:=../drive_c d:=S"
  "z=/;d=/a;d=/b|c:=../drive_c d:=/b e:=S z:=/"
  "d=/a;e=/b;f=/c;;|c:=../drive_c d:=/a e:=/b f:=/c g:=S"
)
for case in "${cases[@]}"; do
  drives="${case%%|*}" expected="${case#*|}"
  prefix="$work/prefix"
  rm -rf "$prefix"
  mkdir -p "$prefix/dosdevices"
  ln -s ../drive_c "$prefix/dosdevices/c:"
  ln -s / "$prefix/dosdevices/z:"
  ln -s /stale "$prefix/dosdevices/e:"
  ln -s /dev/ttyS0 "$prefix/dosdevices/com1"
  letter=$(KESTROVA_DRIVES="$drives" "$script" "$prefix" "$work/scratch" 2>/dev/null)
  actual=""
  for link in "$prefix"/dosdevices/?:; do
    target=$(readlink "$link")
    [ "$target" = "$work/scratch" ] && target=S
    actual+="${actual:+ }${link##*/}=$target"
  done
  if [ "$actual" != "$expected" ]; then
    echo "FAIL KESTROVA_DRIVES=\"$drives\": drives $actual, expected $expected" >&2
    failed=1
  fi
  if [[ " $expected " != *" $letter:=S "* ]]; then
    echo "FAIL KESTROVA_DRIVES=\"$drives\": the scratch drive is told as \"$letter\"" >&2
    failed=1
  fi
  [ -L "$prefix/dosdevices/com1" ] || { echo "FAIL: a device other than a drive went" >&2; failed=1; }
done
[ "$failed" -eq 0 ] && echo "${#cases[@]} drive tables as expected"
exit "$failed"
