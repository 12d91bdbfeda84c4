#!/usr/bin/env bash
# Starts the x86_64 installer under Wine as a user starts it from the distribution's disk: a
# scratch drive of the run's own holds a fresh copy of build-win64/dist's three files, and
# Setup.exe starts there, so the drive it chooses first is that scratch drive. Beside it and
# Wine's system drive c, the drive box offers only the folders of KESTROVA_DRIVES, each as the
# drive of its letter; the host's root is not a drive at all (scripts/windows/run-drives.sh).
# The run has a Wine prefix of its own, build-win64/run-prefix, so the tests' prefix keeps its
# drives; the scratch folder, build-win64/run-drive, is emptied at every run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="$root/build-win64/run-prefix"
"$root/scripts/windows/wine-prefix.sh"

scratch="$root/build-win64/run-drive"
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$root"/build-win64/dist/{Setup.exe,KVshar.exe,ShInst.DAT} "$scratch/"
letter=$("$root/scripts/windows/run-drives.sh" "$WINEPREFIX" "$scratch")
echo "drive $letter: is $scratch, with the distribution; the installer starts there"

cd "$scratch"
exec "$root/scripts/windows/wine.sh" Setup.exe
