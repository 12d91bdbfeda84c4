#!/usr/bin/env bash
# No program of the suite loads a DLL planted beside it. DLLs under the names of system DLLs
# that Windows looks for in a program's own folder first (they are not Known DLLs) stand in
# the distribution folder, at the install drive's root and in the install folder, and Wine is
# told to take such a DLL from there first, as Windows does; then the whole installation by
# clicks and a game of Pegwyn run (tests/windows/installation_wine_e2e.sh, which plants them).
# Each planted DLL writes a line when it is loaded and forwards its exports to a copy of
# Wine's own DLL of its name, so the programs keep working and every load is seen.
#   tests/windows/planted_dlls_wine_e2e.sh build-win64
#   scripts/windows/emulated.sh tests/windows/planted_dlls_wine_e2e.sh build-win32 4104m
# A load at run time (LoadLibrary, DllMain's third argument null) fails the test: Windows
# would load that DLL too. A load that imports cause as a program starts is shown only: the
# programs import nothing but Known DLLs (scripts/windows/check-pe.sh), so such a load comes
# from Wine's own system DLLs (Wine's user32 imports version.dll, Windows' does not, and
# Wine resolves it from the program's folder before the program runs). It is also the proof
# that the planted DLLs are seen at all: every program must show one.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
BUILD=$(cd "${1:?usage: $0 <Windows build folder> [drive size]}" && pwd)
# The names the programs load at run time under Wine (WINEDEBUG=+loaddll) that are not Known
# DLLs, and the names planted DLLs are known to take.
names=(uxtheme version dwmapi cryptbase winmm textshaping propsys profapi)
programs=(Setup.exe KVtemp_1.exe Kestrova.exe Pegwyn.exe)

compiler=$(windows_compiler "$BUILD")
triple=${compiler%-g++-posix}
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-planted.XXXXXX")
trap 'rm -rf "$work"' EXIT
markers="$work/loads.txt"
mkdir -p "$work/dlls"

export WINEPREFIX="$BUILD/wine-prefix"
"$ROOT/scripts/windows/wine-prefix.sh"
system="$WINEPREFIX/drive_c/windows/system32"

# def_forwarding NAME TARGET: a module definition whose every named export is the same export
# of TARGET, at its ordinal, as objdump lists the exports of the DLL NAME. (ld's module
# definitions cannot forward an export that has an ordinal alone; no program here asks for one.)
def_forwarding() {
  local table
  table=$("$triple-objdump" -p "$system/$1.dll")
  echo "LIBRARY $1.dll"
  echo "EXPORTS"
  join -t $'\t' \
    <(sed -n 's/^\s*\[ *\([0-9]*\)\] +base\[ *\([0-9]*\)\].*/\1\t\2/p' <<<"$table" | sort -k1,1) \
    <(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *\([0-9]*\)\] \(.*\)/\1\t\2/p' \
      <<<"$table" | sort -k1,1) |
    while IFS=$'\t' read -r _ ordinal name; do echo "  $name = $2.$name @$ordinal"; done
}

# Each planted DLL is built here, for the build's system: one of Wine's own name beside it in
# the system folder, under another name, takes its exports; a name Wine has no DLL of
# exports nothing.
for name in "${names[@]}"; do
  def="$work/$name.def"
  if [ -f "$system/$name.dll" ]; then
    cp "$system/$name.dll" "$system/kv_system_$name.dll"
    def_forwarding "$name" "kv_system_$name" >"$def"
  else
    printf 'LIBRARY %s.dll\nEXPORTS\n' "$name" >"$def"
  fi
  "$compiler" -O2 -shared -static -s -o "$work/dlls/$name.dll" \
    -DKV_MARKER_FILE="\"Z:${markers}\"" "$ROOT/tests/windows/planted/MarkerDll.cpp" "$def"
done

overrides=$(IFS=,; echo "${names[*]}")
export KV_PLANTED_DLLS="$work/dlls"
export WINEDLLOVERRIDES="mscoree,mshtml=;$overrides=n,b"
status=0
"$ROOT/tests/windows/installation_wine_e2e.sh" "$BUILD" "${2:-64m}" || status=$?

echo "-- the planted DLLs loaded (DLL, program, how):"
touch "$markers"
sed 's/^/   /' "$markers"
[ "$status" -eq 0 ] || { echo "FAIL: the installation with planted DLLs failed" >&2; exit 1; }
failed=0
if grep -q $'\trun time$' "$markers"; then
  echo "FAIL: a program loaded a planted DLL at run time, as Windows would too" >&2
  failed=1
fi
for program in "${programs[@]}"; do
  grep -qiF "\\$program"$'\timport' "$markers" || {
    echo "FAIL: no planted DLL was seen in $program at all, so the test cannot tell" >&2
    failed=1
  }
done
[ "$failed" -eq 0 ] && echo "-- passed: no planted DLL was loaded where Windows would load it"
exit "$failed"
