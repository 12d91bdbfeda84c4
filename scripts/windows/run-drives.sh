#!/usr/bin/env bash
# Gives the Wine prefix of `./run windows` the drives of this run and no others: each folder
# of KESTROVA_DRIVES ("d=/tmp/kv-drive;e=/media/usb") as the drive of its letter, and the
# scratch folder as the first letter from d on that KESTROVA_DRIVES leaves free, whose letter
# it prints. Every other letter is unmapped, so no drive of an earlier run stays, nor the
# host's root, which a new prefix maps as z: and Wine runs well without. Drive c stays Wine's
# own system drive, which Wine cannot do without.
#   scripts/windows/run-drives.sh PREFIX SCRATCH_FOLDER
set -euo pipefail
prefix="${1:?usage: $0 <Wine prefix> <scratch folder>}"
scratch="${2:?usage: $0 <Wine prefix> <scratch folder>}"
devices="$prefix/dosdevices"
mkdir -p "$devices"

for link in "$devices"/[a-z]:; do
  [ -L "$link" ] && [ "${link##*/}" != c: ] && rm -f "$link"
done

named=""
IFS=';' read -r -a pairs <<<"${KESTROVA_DRIVES:-}"
for pair in "${pairs[@]}"; do
  [ -n "$pair" ] || continue
  letter="${pair%%=*}" folder="${pair#*=}"
  letter="${letter,,}"
  if [[ "$pair" != *=* || ! "$letter" =~ ^[a-z]$ || "$folder" != /* ]]; then
    echo "skipping \"$pair\": not a letter and an absolute folder" >&2
    continue
  fi
  if [ "$letter" = c ]; then
    echo "drive c stays Wine's system drive; \"$folder\" is not mapped" >&2
    continue
  fi
  ln -sfn "$folder" "$devices/$letter:"
  named+=$letter
  echo "drive $letter: is $folder" >&2
done

for letter in {d..z}; do
  if [[ "$named" != *"$letter"* ]]; then
    ln -sfn "$scratch" "$devices/$letter:"
    echo "$letter"
    exit 0
  fi
done
echo "no letter is left for the scratch drive" >&2
exit 1
