#!/usr/bin/env bash
# Checks that every program of a Windows build is a PE32 program for i386 (the shipped
# 32-bit build) and imports nothing but the system's own DLLs, so that the distribution runs
# on a bare 32-bit Windows as it is.
#   scripts/windows/check-pe.sh build-win32
set -euo pipefail
build="${1:?usage: $0 <build-win32 folder>}"
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|msvcrt|bcrypt|ole32)\.dll$'
objdump=i686-w64-mingw32-objdump
failed=0
count=0
while IFS= read -r -d '' program; do
  count=$((count + 1))
  format=$($objdump -f "$program" | sed -n 's/.*file format \(.*\)$/\1/p')
  if [ "$format" != pei-i386 ]; then
    echo "$program: $format, not pei-i386" >&2
    failed=1
  fi
  while read -r dll; do
    if ! grep -qiE "$system_dlls" <<<"$dll"; then
      echo "$program imports $dll, which is not the system's" >&2
      failed=1
    fi
  done < <($objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$build/dist" "$build/suite" -iname '*.exe' -print0)
[ "$count" -gt 0 ] || { echo "no programs in $build" >&2; exit 1; }
[ "$failed" -eq 0 ] && echo "$count programs: PE32 for i386, system DLLs only"
exit "$failed"
