#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it, and names
# the files. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over every file is quick; only when it finds something is each file asked alone,
# to name them.
clang-format --dry-run --Werror "${files[@]}" >/dev/null 2>&1 && exit 0
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted by clang-format (scripts/check-format.sh --fix mends them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
