#!/usr/bin/env bash
# Checks what every shipped program of the Windows builds carries as resources, as Windows
# reads it: an application manifest that asks for the rights the program needs (the installer
# the highest the user has, highestAvailable, the others the caller's, asInvoker), names
# the systems we claim (supportedOS, Vista to 11), declares the program unaware of the
# screen's DPI and keeps the classic controls; a version resource with the suite's product
# name and version, the program's own description and file name; and an icon of 32 and 16
# pixels. mingw's windres turns each program's resources back into a resource script.
#   scripts/windows/check-resources.sh build-win32 build-win64
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -gt 0 ] || { echo "usage: $0 <Windows build folder>..." >&2; exit 2; }
windres=x86_64-w64-mingw32-windres
version=$(sed -n 's/^project(Kestrova VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "no suite version in CMakeLists.txt" >&2; exit 1; }
IFS=. read -r major minor _ <<<"$version"
supported_os=(e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a
  4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78
  8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "$program: $*" >&2
  failed=1
}

# The rights a program's manifest asks for.
execution_level_of() {
  if [ "$1" = Setup.exe ]; then echo highestAvailable; else echo asInvoker; fi
}

description_of() {
  case "$1" in
    Setup.exe) echo "Kestrova Installer" ;;
    KVshar.exe) echo "Kestrova Archive" ;;
    Kestrova.exe) echo "Kestrova" ;;
    Pegwyn.exe) echo "Pegwyn" ;;
    viewer.exe) echo "Kestrova Viewer" ;;
  esac
}

# The resource script's text of resource type 24, id 1, back as the manifest's own text: the
# script holds it as quoted pieces, its line breaks written \n, its long lines cut in two.
manifest_of() {
  sed -n '/^1 24 /,/^END/p' "$1" | sed -n 's/^ *"\(.*\)"$/\1/p' | tr -d '\n' |
    sed -e 's/""/"/g' -e 's/\\n/\n/g'
}

has() { grep -qF -- "$2" <<<"$1"; }

check_manifest() {
  local manifest=$1 name=$2 id
  [ -n "$manifest" ] || { fail "no application manifest (resource 24, id 1)"; return; }
  xmllint --noout - <<<"$manifest" 2>/dev/null || fail "the manifest is not well-formed XML"
  has "$manifest" "<assemblyIdentity type=\"win32\" name=\"Kestrova.${name%.*}\" version=\"$major.${minor:-0}.0.0\"/>" ||
    fail "the manifest's identity is not Kestrova.${name%.*} $version"
  local level
  level=$(execution_level_of "$name")
  has "$manifest" "<requestedExecutionLevel level=\"$level\" uiAccess=\"false\"/>" ||
    fail "the manifest does not ask for $level"
  for id in "${supported_os[@]}"; do
    has "$manifest" "<supportedOS Id=\"{$id}\"/>" || fail "the manifest lacks supportedOS $id"
  done
  has "$manifest" '>false</dpiAware>' || fail "the manifest does not declare the program DPI-unaware"
  if has "$manifest" 'Microsoft.Windows.Common-Controls'; then
    fail "the manifest asks for the newer common controls"
  fi
}

check_version() {
  local script=$1 name=$2 value
  grep -q "^1 VERSIONINFO" "$script" || { fail "no version resource"; return; }
  for value in "FILEVERSION $major, ${minor:-0}, 0, 0" "PRODUCTVERSION $major, ${minor:-0}, 0, 0"; do
    grep -qxF " $value" "$script" || fail "the version resource lacks $value"
  done
  for value in "\"ProductName\", \"Kestrova (Shareware Evaluation Version)\"" \
    "\"ProductVersion\", \"$version\"" "\"FileVersion\", \"$version\"" \
    "\"FileDescription\", \"$(description_of "$name")\"" "\"OriginalFilename\", \"$name\""; do
    grep -qF "VALUE $value" "$script" || fail "the version resource lacks $value"
  done
}

# The icon group 1 holds a 32- and a 16-pixel image of 32 bits each.
check_icon() {
  local group
  group=$(sed -n '/^1 14 /,/^END/p' "$1")
  [ -n "$group" ] || { fail "no icon (icon group 1)"; return; }
  grep -qF '"\040\040\000\000", 1, 32,' <<<"$group" || fail "the icon has no 32-pixel image"
  grep -qF '"\020\020\000\000", 1, 32,' <<<"$group" || fail "the icon has no 16-pixel image"
}

for build in "$@"; do
  seen=()
  while IFS= read -r -d '' program; do
    name=$(basename "$program")
    seen+=("$name")
    if [ -z "$(description_of "$name")" ]; then
      fail "a program the check does not know: give it its description here"
      continue
    fi
    script="$work/$name.rc"
    if ! $windres -J coff -O rc -i "$program" -o "$script" 2>"$work/windres.log"; then
      fail "its resources cannot be read: $(cat "$work/windres.log")"
      continue
    fi
    check_manifest "$(manifest_of "$script")" "$name"
    check_version "$script" "$name"
    check_icon "$script"
  done < <(find "$build/dist" "$build/suite" -iname '*.exe' -print0)
  for name in Setup.exe KVshar.exe Kestrova.exe Pegwyn.exe viewer.exe; do
    printf '%s\n' "${seen[@]}" | grep -qx "$name" || { program=$build; fail "no $name"; }
  done
  [ "$failed" -eq 0 ] && echo "$build: ${#seen[@]} programs carry their manifest, version $version and icon"
done
exit "$failed"
