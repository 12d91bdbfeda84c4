#!/usr/bin/env bash
# Runs a command with the 32-bit Wine of an emulated i386 Debian root in place of the host's
# Wine, so that the shipped i686 programs themselves are tested: this machine runs no 32-bit
# code natively, so every i386 program of the root runs through qemu-user, registered with
# binfmt_misc for the time of the command.
#   scripts/windows/emulated.sh ctest --test-dir build-win32
#   scripts/windows/emulated.sh tests/windows/installation_wine_e2e.sh build-win32
#
# Made once per machine and kept in ~/.cache/kestrova/win32-wine (KV_CACHE_DIR moves the
# cache): qemu-i386 from Debian's bookworm-backports (10.0; bookworm's own 7.2 spends a minute
# or more starting each Wine process), unpacked from its package, never installed; and the
# root, Debian 12 for i386 by debootstrap from this machine's own Debian mirror, with wine,
# wine32 and the fonts the programs use (5 to 20 minutes). Nothing of it is installed on the
# host: wine32 there would make `wine` pick a loader that cannot run.
#
# For the command, the root sees the host's /proc, /sys, /dev and X sockets, this tree and a
# scratch folder (TMPDIR) at the same paths as the host does, and tmpfs drives mounted below
# that folder later show inside too. Those mounts live in a mount namespace of the command's
# own, so they go with its last process however it ends; the binfmt entry is removed by the
# last run that uses it, on failure too. Needs root: as another user it runs itself by sudo.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$(cd "$here/../.." && pwd)"

cache="${KV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova}"
emulation="$cache/win32-wine"
rootfs="$emulation/root"
qemu="$emulation/qemu-i386"
# What the root holds; a change of it makes a new root.
root_recipe="bookworm i386 minbase; wine wine32 fonts-liberation fonts-wine; 1"
binfmt=/proc/sys/fs/binfmt_misc
entry=kestrova-i386
# The i386 ELF header of executables and shared objects, as qemu's own table has it.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

say() { echo "-- emulated 32-bit Wine: $*" >&2; }
die() {
  echo "emulated 32-bit Wine: $*" >&2
  exit 1
}

# The part inside the command's own mount namespace: binds, the command, and the end of every
# process it left (Wine's server among them), after which the kernel drops the mounts.
if [ "${1:-}" = --inside ]; then
  scratch=$2
  shift 2
  inside_end() {
    local status=$? process
    set +e
    for process in /proc/[0-9]*; do
      if [ "$process" != "/proc/$$" ] && [ "$process/ns/mnt" -ef "/proc/$$/ns/mnt" ]; then
        kill -9 "${process#/proc/}" 2>/dev/null
      fi
    done
    exit "$status"
  }
  trap inside_end EXIT
  trap 'exit 143' TERM INT HUP
  mount --rbind /proc "$rootfs/proc"
  mount --rbind /sys "$rootfs/sys"
  mount --rbind /dev "$rootfs/dev"
  mkdir -p /tmp/.X11-unix "$rootfs/tmp/.X11-unix"
  chmod 1777 /tmp/.X11-unix
  mount --bind /tmp/.X11-unix "$rootfs/tmp/.X11-unix"
  mkdir -p "$rootfs$tree"
  mount --bind "$tree" "$rootfs$tree"
  # A shared mount and its bind in the root are peers: what is mounted below one shows below
  # the other.
  mount --bind "$scratch" "$scratch"
  mount --make-shared "$scratch"
  mkdir -p "$rootfs$scratch"
  mount --bind "$scratch" "$rootfs$scratch"
  export KV_WINE_ROOT="$rootfs" TMPDIR="$scratch" PATH="$here/i386:$PATH"
  "$@"
  exit
fi

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || die "needs root (mounts, chroot, binfmt_misc), and sudo is missing"
  exec sudo env KV_CACHE_DIR="$cache" KV_OWNER="$(id -u):$(id -g)" PATH="$PATH" "$0" "$@"
fi
for tool in debootstrap unshare flock timeout; do
  command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup-windows.sh installs it)"
done

# The mirror of this machine's apt sources that serves bookworm, in either format.
debian_mirror() {
  {
    awk '$1 == "deb" { uri = ""; for (i = 2; i <= NF; i++) { if (uri == "" && $i ~ /^[a-z+]+:\/\//) uri = $i; else if (uri != "" && $i == "bookworm") { print uri; exit } } }' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
    awk 'BEGIN { RS = ""; FS = "\n" }
      { types = uris = suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = $i; else if ($i ~ /^URIs:/) uris = $i; else if ($i ~ /^Suites:/) suites = $i }
        if (types ~ /[ \t]deb([ \t]|$)/ && (suites " ") ~ /[ \t]bookworm[ \t]/) { split(uris, u, /[ \t]+/); print u[2]; exit } }' \
      /etc/apt/sources.list.d/*.sources 2>/dev/null || true
  } | head -n1
}

# try TIMES WHAT COMMAND...: the command until it succeeds, a few times, as a mirror may drop
# a connection; fails loudly after the last.
try() {
  local times=$1 what=$2 attempt
  shift 2
  for ((attempt = 1; attempt <= times; attempt++)); do
    "$@" && return 0
    say "$what failed (attempt $attempt of $times)"
    sleep $((attempt * 10))
  done
  die "$what failed $times times; see the output above"
}

# Removes a folder of the cache, never crossing into a mount (none is ever made there outside a
# namespace, but a root is no place to guess).
remove_tree() { [ ! -e "$1" ] || rm -rf --one-file-system "$1"; }

fetch_qemu() {
  local mirror=$1 work
  work=$(mktemp -d)
  mkdir -p "$work/lists/partial" "$work/archives/partial"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-backports main" \
    >"$work/sources.list"
  # apt with a private list and cache, so the host's sources stay as they are.
  local apt=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o Dir::Cache::Archives="$work/archives"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o Debug::NoLocking=1
    -o APT::Sandbox::User=root -o Acquire::Retries=3 -o Acquire::http::Timeout=60)
  try 3 "reading bookworm-backports' package list" apt-get -qq "${apt[@]}" update
  try 3 "downloading qemu-user from bookworm-backports" \
    sh -c 'cd "$1" && shift && apt-get -qq "$@" download qemu-user/bookworm-backports' sh "$work" "${apt[@]}"
  dpkg-deb -x "$work"/qemu-user_*.deb "$work/unpacked"
  "$work/unpacked/usr/bin/qemu-i386" --version | head -n1 >&2
  mv "$work/unpacked/usr/bin/qemu-i386" "$qemu.new"
  mv "$qemu.new" "$qemu"
  rm -rf "$work"
}

# Every run holds the usage lock shared for as long as it uses the entry, and registers the
# entry under the second lock when it is missing; the last run to end, the one that gets the
# usage lock alone, removes it, and binfmt_misc's mount when nothing else is in it.
using_binfmt=0
binfmt_use() {
  local locks=/run/lock
  [ -d "$locks" ] || locks=/tmp
  exec 7>"$locks/kestrova-i386-binfmt.lock" 6>"$locks/kestrova-i386-binfmt.change"
  flock -s 7
  using_binfmt=1
  flock -x 6
  [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt" ||
    die "cannot mount binfmt_misc at $binfmt"
  # F: the kernel opens qemu now, so it runs inside the root, which has no copy of it.
  # P: programs see the name they were started by.
  [ -e "$binfmt/$entry" ] || echo ":$entry:M::$magic:$mask:$qemu:PF" >"$binfmt/register" ||
    die "cannot register $qemu with binfmt_misc"
  flock -u 6
}

binfmt_release() {
  [ "$using_binfmt" = 1 ] || return 0
  using_binfmt=0
  flock -u 7
  flock -x -n 7 || return 0
  flock -x 6
  [ ! -e "$binfmt/$entry" ] || echo -1 >"$binfmt/$entry"
  if [ -z "$(ls "$binfmt" | grep -vxE 'register|status')" ]; then umount "$binfmt" 2>/dev/null; fi
  flock -u 6
  flock -u 7
}

make_root() {
  local mirror=$1 new="$rootfs.new"
  remove_tree "$new"
  say "making the i386 Debian root from $mirror (once per machine: 5 to 20 minutes)"
  # In a namespace of its own, so the mounts debootstrap makes inside go with it.
  try 2 "debootstrap of the i386 root" sh -c 'rm -rf --one-file-system "$1" &&
    timeout 1200 unshare --mount --propagation private \
      debootstrap --arch=i386 --variant=minbase bookworm "$1" "$2" >"$1.log" 2>&1 ||
      { tail -n 20 "$1.log" >&2; exit 1; }' sh "$new" "$mirror"
  cp /etc/resolv.conf "$new/etc/resolv.conf"
  say "installing wine and wine32 in the root (2 to 5 minutes)"
  try 2 "installing wine in the i386 root" timeout 1200 unshare --mount --propagation private \
    sh -c 'mount --rbind /proc "$1/proc" && mount --rbind /dev "$1/dev" && mount --rbind /sys "$1/sys" &&
      chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o Acquire::Retries=3 update &&
      chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o Acquire::Retries=3 \
        install --no-install-recommends wine wine32 fonts-liberation fonts-wine >"$1.apt.log" 2>&1 ||
      { tail -n 20 "$1.apt.log" >&2; exit 1; }' sh "$new"
  chroot "$new" apt-get clean
  rm -f "$new.log" "$new.apt.log"
  echo "$root_recipe" >"$new/.kestrova-root"
  remove_tree "$rootfs"
  mv "$new" "$rootfs"
}

root_ready() { [ -x "$qemu" ] && [ "$(cat "$rootfs/.kestrova-root" 2>/dev/null)" = "$root_recipe" ]; }

mkdir -p "$emulation"
exec 8>"$emulation/lock"
started=$(mktemp)
scratch=""
finish() {
  local status=$?
  set +e
  binfmt_release
  # A failed run's scratch folder stays, with what its tests kept there.
  if [ -n "$scratch" ]; then
    if [ "$status" -eq 0 ] && [ "${E2E_KEEP:-0}" != 1 ]; then
      rm -rf --one-file-system "$scratch"
    else
      echo "the emulated run's scratch folder is kept: $scratch" >&2
    fi
  fi
  # As another user's run, what the command made in the tree is given back to that user.
  if [ -n "${KV_OWNER:-}" ]; then
    find "$tree" -xdev -uid 0 -newer "$started" -exec chown -h "$KV_OWNER" {} + 2>/dev/null
  fi
  rm -f "$started"
  exit "$status"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# Runs hold the cache shared; making it takes it alone, once every run that uses it ended.
flock -s 8
if ! root_ready; then
  flock -u 8
  flock -n -x 8 || { say "waiting for the other runs that use the cache to end"; flock -x 8; }
  if ! root_ready; then
    mirror=$(debian_mirror)
    [ -n "$mirror" ] || die "no Debian mirror for bookworm in /etc/apt/sources.list(.d)"
    [ -x "$qemu" ] || fetch_qemu "$mirror"
    binfmt_use
    make_root "$mirror"
  fi
  flock -s 8
  root_ready || die "the cache in $emulation changed while it was being made"
fi
[ "$using_binfmt" = 1 ] || binfmt_use

scratch=$(mktemp -d /tmp/kv-i386.XXXXXX)
unshare --mount --propagation private "$0" --inside "$scratch" "$@" 6>&- 7>&- 8>&-
