#!/usr/bin/env bash
# Configures a build folder with the given CMake arguments (after `-S . -B FOLDER -G Ninja`),
# once: a folder configured with other arguments, with another toolchain file (or a file it
# includes) than it has now, or by an older version of this tree's scripts, is started anew,
# since CMake keeps a folder's first compiler and options, the toolchain's flags among them.
#   scripts/configure.sh build-sanitize -DKV_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
wanted=$(printf '%s\n' "$@")
stamp="$folder/.kv-configured"

# The digest of the toolchain file and of the files it includes from its own folder.
toolchain_digest() {
  local file
  file=$(printf '%s\n' "$@" | sed -n 's/^-DCMAKE_TOOLCHAIN_FILE=//p')
  [ -n "$file" ] || return 0
  {
    cat "$file"
    sed -n 's|^include(${CMAKE_CURRENT_LIST_DIR}/\(.*\))$|\1|p' "$file" |
      while IFS= read -r included; do cat "$(dirname "$file")/$included"; done
  } | sha256sum | cut -d' ' -f1
}
toolchain=$(toolchain_digest "$@")
toolchain_stamp="$folder/.kv-toolchain"

if [ -f "$folder/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] &&
  [ "$(cat "$toolchain_stamp" 2>/dev/null)" = "$toolchain" ]; then
  exit 0
fi
# clang-tidy's passes (scripts/tidy.sh) outlive the folder: each is kept under the digest of
# everything its check read, its compile command among them, so none can stand for a changed
# file.
kept=""
if [ -f "$folder/CMakeCache.txt" ]; then
  echo "-- $folder was configured otherwise: starting it anew"
  if [ -d "$folder/tidy-passed" ]; then
    kept=$(mktemp -d)
    mv "$folder/tidy-passed" "$kept/"
  fi
  rm -rf "$folder"
fi
cmake -S . -B "$folder" -G Ninja "$@"
if [ -n "$kept" ]; then
  mv "$kept/tidy-passed" "$folder/"
  rmdir "$kept"
fi
printf '%s\n' "$wanted" >"$stamp"
printf '%s\n' "$toolchain" >"$toolchain_stamp"
