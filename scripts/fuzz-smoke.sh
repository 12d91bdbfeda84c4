#!/usr/bin/env bash
# Runs every fuzz target built in the given folder for a short while on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${FUZZ_SECONDS:-20}
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  echo "-- $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
  rm -rf "$corpus"
done
