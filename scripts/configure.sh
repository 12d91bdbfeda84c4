#!/usr/bin/env bash
# Configures a build folder with the given CMake arguments (after `-S . -B FOLDER -G Ninja`),
# once: a folder configured with other arguments, or by an older version of this tree's
# scripts, is started anew, since CMake keeps a folder's first compiler and options.
#   scripts/configure.sh build-sanitize -DKV_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
wanted=$(printf '%s\n' "$@")
stamp="$folder/.kv-configured"
if [ -f "$folder/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi
if [ -f "$folder/CMakeCache.txt" ]; then
  echo "-- $folder was configured otherwise: starting it anew"
  rm -rf "$folder"
fi
cmake -S . -B "$folder" -G Ninja "$@"
printf '%s\n' "$wanted" >"$stamp"
