#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) on the sources of the platform,
# the programs and the tests that a configured build compiles, with its compile commands
# (build/ unless given); fails on any finding. A Windows build (build-win32, build-win64) is
# checked as its mingw compiler sees the sources: for its target, with that compiler's own
# standard headers; so its Windows sides (win32/) and the Windows branches of the shared
# sources are checked too.
#
# A file that passed is not checked again while nothing that its check reads has changed: its
# text, every header its last compile read (as the build's ninja recorded them), its compile
# command, .clang-tidy and clang-tidy itself. The passes are kept in BUILD/tidy-passed/. A file
# the build has not compiled yet is always checked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "configure $build first (scripts/build.sh, scripts/build-windows.sh)" >&2
  exit 2
fi

# A mingw compiler's target is the start of its name ("i686-w64-mingw32-g++-posix"). clang
# would take another of mingw's C++ libraries than the one the build uses (the -posix one,
# which has std::mutex), so the compiler's own folders are given, in its order, but for its
# builtin headers (intrinsics), which only gcc reads: clang has its own.
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p;T;q' "$build/compile_commands.json")
extra=()
case $(basename "$compiler") in
*-w64-mingw32-*)
  extra+=("--extra-arg=--target=$(basename "$compiler" | sed 's/-w64-mingw32-.*/-w64-mingw32/')"
    --extra-arg=-nostdinc++)
  builtin=$("$compiler" -print-file-name=include)
  while read -r folder; do
    case $(realpath -m "$folder") in "$builtin" | "$builtin-fixed") continue ;; esac
    extra+=("--extra-arg=-isystem$folder")
  done < <("$compiler" -xc++ -E -v - </dev/null 2>&1 |
    sed -n '/^#include <...>/,/^End of/{/^ /s/^ //p}')
  ;;
esac

# The tree's sources that the build compiles.
mapfile -t files < <(git ls-files 'platform/*.cpp' 'game/*.cpp' 'installer/*.cpp' 'suite/*.cpp' \
  'tests/*.cpp' |
  grep -Fx -f <(sed -n "s|^ *\"file\": \"$PWD/\(.*\)\",\?\$|\1|p" "$build/compile_commands.json"))

passed="$build/tidy-passed"
mkdir -p "$passed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each source's compile command and object, from the first compile command that names it.
awk -v tree="$PWD/" '
  /^ *"command": / { command = $0; sub(/^ *"command": "/, "", command); sub(/",?$/, "", command) }
  /^ *"file": / {
    file = $0; sub(/^ *"file": "/, "", file); sub(/",?$/, "", file)
    if (index(file, tree) != 1 || (file in seen)) next
    seen[file] = 1
    n = split(command, words, " "); object = ""
    for (i = 1; i < n; i++) if (words[i] == "-o") object = words[i + 1]
    print substr(file, length(tree) + 1) "\t" object "\t" command
  }' "$build/compile_commands.json" >"$work/commands"

# Every header each object's last compile read, and a digest of each of them, read once.
ninja -C "$build" -t deps 2>/dev/null |
  awk '/^[^ ].*: #deps/ { object = $1; sub(/:$/, "", object); next }
       /^    / { sub(/^    /, ""); print object "\t" $0 }' >"$work/deps" || true
cut -f2 "$work/deps" | sort -u | (cd "$build" && xargs -r -d '\n' sha256sum 2>/dev/null) \
  >"$work/digests" || true

common=$({ clang-tidy --version; cat .clang-tidy; printf '%s\n' "${extra[@]}"; } |
  sha256sum | cut -c1-64)
# A key per file (empty where the build recorded no headers for it): the digest of the common
# part, its command, and its headers' digests in the order the compiler read them.
awk -F'\t' -v common="$common" -v work="$work" '
  FILENAME == work "/digests" { digest[substr($0, 67)] = substr($0, 1, 64); next }
  FILENAME == work "/deps" { deps[$1] = deps[$1] " " ($2 in digest ? digest[$2] : "missing:" $2); next }
  { print $1 "\t" (($2 in deps) ? common " " $3 deps[$2] : "") }
' "$work/digests" "$work/deps" "$work/commands" >"$work/inputs"
declare -A key=()
while IFS=$'\t' read -r file text; do
  if [ -n "$text" ]; then key[$file]=$(printf '%s' "$text" | sha256sum | cut -c1-64); fi
done <"$work/inputs"

todo=()
for file in "${files[@]}"; do
  if [ -n "${key[$file]:-}" ] && [ -f "$passed/${key[$file]}" ]; then continue; fi
  todo+=("$file" "${key[$file]:-none}")
done
echo "clang-tidy: $((${#todo[@]} / 2)) of ${#files[@]} files to check, the others passed as they are"
[ ${#todo[@]} -gt 0 ] || exit 0
# clang-tidy counts the warnings it hid in system headers on stderr; only findings matter.
printf '%s\n' "${todo[@]}" |
  xargs -d '\n' -P "$(nproc)" -n 2 bash -c 'file=${*: -2:1} key=${*: -1}
    clang-tidy -p "$0" --quiet "${@:1:$# - 2}" "$file" &&
    if [ "$key" != none ]; then touch "$0/tidy-passed/$key"; fi' "$build" "${extra[@]}" \
    2> >(grep -v 'warnings generated' >&2)
