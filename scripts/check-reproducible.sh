#!/usr/bin/env bash
# Brings the distribution of each given build folder up to date, builds it a second time in a
# folder of its own beside it (FOLDER-again, configured with FOLDER's arguments, kept for the
# next run so that a run with nothing changed builds nothing), and checks that both give the
# same bytes: every file of suite/ and dist/, and the zip and its checksums where FOLDER has
# them. A new folder's compiles come from the compiler cache, which hashes paths relative to
# the tree. It checks too that no shipped file names the tree's folder or either build folder.
#   scripts/check-reproducible.sh build build-win32
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source-date-epoch.sh
failed=0
fail() {
  echo "$1" >&2
  failed=$((failed + 1))
}

# The shipped files of a build folder, relative to it, in a fixed order.
shipped_files() {
  (cd "$1" && find suite dist -type f | LC_ALL=C sort && { [ ! -e kestrova-win32.zip ] || printf '%s\n' kestrova-win32.zip SHA256SUMS; })
}

check_folder() {
  local build=$1 again=$1-again
  mapfile -t arguments <"$build/.kv-configured"
  cmake --build "$build" -j "$(nproc)" --target distribution >/dev/null
  [ ! -e "$build/kestrova-win32.zip" ] || scripts/windows/package.sh "$build"
  scripts/configure.sh "$again" "${arguments[@]}" >/dev/null
  cmake --build "$again" -j "$(nproc)" --target distribution >/dev/null
  [ ! -e "$build/kestrova-win32.zip" ] || scripts/windows/package.sh "$again"
  if [ "$(shipped_files "$build")" != "$(shipped_files "$again")" ]; then
    fail "$build and $again ship other files"
    return
  fi
  local count=0 file failed_before=$failed
  while IFS= read -r file; do
    count=$((count + 1))
    cmp -s "$build/$file" "$again/$file" || fail "$file differs between $build and $again"
    if grep -qaF -e "$PWD" -e "$(basename "$again")" "$build/$file" "$again/$file"; then
      fail "$file names a build folder"
    fi
  done < <(shipped_files "$build")
  [ "$failed" -gt "$failed_before" ] || echo "$build: $count shipped files, the same bytes when built again in $again"
}

for build in "$@"; do
  check_folder "$build"
done
[ "$failed" -eq 0 ]
