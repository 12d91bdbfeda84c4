#!/usr/bin/env bash
# Starts the x86_64 installer of build-win64/dist under Wine, with each folder of
# KESTROVA_DRIVES ("d=/tmp/kv-drive;e=/media/usb") as the Wine drive of its letter. Drive c
# stays Wine's own system drive, which Wine cannot do without.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build-win64/wine-prefix}"
"$root/scripts/windows/wine-prefix.sh"

IFS=';' read -r -a pairs <<<"${KESTROVA_DRIVES:-}"
for pair in "${pairs[@]}"; do
  letter="${pair%%=*}" folder="${pair#*=}"
  letter="${letter,,}"
  if [[ ! "$letter" =~ ^[a-z]$ || "$folder" != /* ]]; then
    echo "skipping \"$pair\": not a letter and an absolute folder" >&2
    continue
  fi
  if [ "$letter" = c ]; then
    echo "drive c stays Wine's system drive; \"$folder\" is not mapped" >&2
    continue
  fi
  ln -sfn "$folder" "$WINEPREFIX/dosdevices/$letter:"
  echo "drive $letter: is $folder"
done

cd "$root/build-win64/dist"
exec "$root/scripts/windows/wine.sh" Setup.exe
