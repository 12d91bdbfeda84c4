#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) on the platform's and the
# programs' sources, with the compile commands of a configured build (build/ unless given);
# fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "configure $build first (scripts/build.sh)" >&2
  exit 2
fi
# clang-tidy counts the warnings it hid in system headers on stderr; only findings matter.
# The Windows sides (win32/) compile only in the Windows builds, which the host's compile
# commands do not hold.
git ls-files 'platform/*.cpp' 'game/*.cpp' 'installer/*.cpp' 'suite/*.cpp' ':!:platform/*/win32/*' |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet 2> >(grep -v 'warnings generated' >&2)
