#!/usr/bin/env bash
# Checks every program of the Windows builds as the system's loader reads it:
# - a PE32 program for i386 in the shipped build (build-win32), PE32+ for x86-64 in the other;
# - it imports nothing but Known DLLs, the system DLLs that Windows always takes from its own
#   folder: any other DLL a program imports is looked for in the program's folder first, before
#   the program runs and so before it can restrict the search (binutils 2.40 writes no load
#   configuration, whose DependentLoadFlags would restrict that search too);
# - its header asks for the hardening the system offers: DYNAMIC_BASE with its relocations
#   kept, NX_COMPAT, TERMINAL_SERVER_AWARE, and for x86-64 HIGH_ENTROPY_VA;
# - no section is both writable and executable;
# - it holds the name of the call that cuts its DLL search to the system's folder, which the
#   os layer makes before the program runs (platform/os/win32/Win32.cpp).
#   scripts/windows/check-pe.sh build-win32 build-win64
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <Windows build folder>..." >&2; exit 2; }
known_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|comdlg32|imm32|shlwapi)\.dll$'
objdump=x86_64-w64-mingw32-objdump
failed=0

fail() {
  echo "$program: $*" >&2
  failed=1
}

# The little-endian number of `2` or `4` bytes at `offset` of the file.
number_at() {
  od -An -t "u$2" -j "$1" -N "$2" "$program" | tr -d ' '
}

# Section headers follow the optional header; each is 40 bytes, its flags at offset 36.
check_sections() {
  local header sections optional table i flags name
  header=$(number_at 60 4)
  sections=$(number_at $((header + 6)) 2)
  optional=$(number_at $((header + 20)) 2)
  table=$((header + 24 + optional))
  for ((i = 0; i < sections; i++)); do
    flags=$(number_at $((table + 40 * i + 36)) 4)
    if ((flags & 0x80000000 && flags & 0x20000000)); then
      name=$(dd if="$program" bs=1 skip=$((table + 40 * i)) count=8 status=none | tr -d '\0')
      fail "section $name is both writable and executable"
    fi
  done
}

check_header() {
  local wanted=$1 headers characteristics relocations bit
  headers=$($objdump -p "$program")
  characteristics=$(sed -n 's/^DllCharacteristics\s*\([0-9a-f]*\)$/\1/p' <<<"$headers")
  for bit in "0x0040 DYNAMIC_BASE" "0x0100 NX_COMPAT" "0x8000 TERMINAL_SERVER_AWARE" \
    ${wanted:+"$wanted"}; do
    ((0x$characteristics & ${bit% *})) || fail "its header lacks ${bit#* } (${bit% *})"
  done
  # The file header's flag 0x0001 says its relocations were stripped; without them the
  # system cannot move the program, whatever DYNAMIC_BASE asks.
  (($(sed -n 's/^Characteristics \(0x[0-9a-f]*\)$/\1/p' <<<"$headers") & 0x0001)) &&
    fail "its relocations were stripped"
  relocations=$(sed -n 's/^Entry 5 [0-9a-f]* \([0-9a-f]*\) Base Relocation.*/\1/p' <<<"$headers")
  ((0x${relocations:-0} > 0)) || fail "it has no relocations, so it cannot be moved"
}

for build in "$@"; do
  case "$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:FILEPATH=.*mingw-\(.*\)\.cmake$/\1/p' "$build/CMakeCache.txt")" in
    i686) format=pei-i386 high_entropy= ;;
    x86_64) format=pei-x86-64 high_entropy="0x0020 HIGH_ENTROPY_VA" ;;
    *) echo "$build: not a Windows build (no mingw toolchain in its CMakeCache.txt)" >&2; exit 1 ;;
  esac
  count=0
  while IFS= read -r -d '' program; do
    count=$((count + 1))
    found=$($objdump -f "$program" | sed -n 's/.*file format \(.*\)$/\1/p')
    [ "$found" = "$format" ] || fail "$found, not $format"
    while read -r dll; do
      grep -qiE "$known_dlls" <<<"$dll" || fail "it imports $dll, which is not a Known DLL"
    done < <($objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
    check_header "$high_entropy"
    check_sections
    grep -qa SetDefaultDllDirectories "$program" ||
      fail "it does not cut its DLL search to the system's folder"
  done < <(find "$build/dist" "$build/suite" -iname '*.exe' -print0)
  [ "$count" -gt 0 ] || { echo "no programs in $build" >&2; exit 1; }
  [ "$failed" -eq 0 ] &&
    echo "$build: $count programs, $format, Known DLLs only, hardened headers, no writable code," \
      "DLLs from the system's folder alone"
done
exit "$failed"
