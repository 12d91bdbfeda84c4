#!/usr/bin/env bash
# Cross-builds libarchive for both mingw targets from Debian's own source package, once per
# machine, with only what the suite archive program's zip reader needs (zlib for deflate).
# The result is a static library and its two headers under $KV_MINGW_PREFIX/<target>.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
prefix="${KV_MINGW_PREFIX:-$HOME/.cache/kestrova-mingw}"
version=3.6.2
targets=(i686-w64-mingw32 x86_64-w64-mingw32)

built() { [ -f "$prefix/$1/lib/libarchive.a" ] && [ -f "$prefix/$1/.libarchive-$version" ]; }
all_built=1
for target in "${targets[@]}"; do built "$target" || all_built=0; done
[ "$all_built" -eq 1 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }

# apt only reaches source packages through a deb-src entry; add Debian's own once.
sources=/etc/apt/sources.list.d/kestrova-debian-src.sources
if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $sudo tee "$sources" >/dev/null
  apt_get update -qq
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The same Debian revision as the host's libarchive when apt has it, so both sides read
# archives with the same code.
revision="$(dpkg-query -W -f='${source:Version}' libarchive-dev 2>/dev/null || true)"
(cd "$work" && { apt-get source -qq "libarchive=$revision" || apt-get source -qq libarchive; } \
  >"$work/source.log" 2>&1) || { cat "$work/source.log" >&2; exit 1; }
source_dir="$(find "$work" -maxdepth 1 -type d -name "libarchive-$version*" | head -n1)"
[ -n "$source_dir" ] || { echo "libarchive $version: no source unpacked" >&2; exit 1; }

off=(ENABLE_MBEDTLS ENABLE_NETTLE ENABLE_OPENSSL ENABLE_LIBB2 ENABLE_LZ4 ENABLE_LZO ENABLE_LZMA
  ENABLE_ZSTD ENABLE_BZip2 ENABLE_LIBXML2 ENABLE_EXPAT ENABLE_PCREPOSIX ENABLE_PCRE2POSIX
  ENABLE_LIBGCC ENABLE_CNG ENABLE_TAR ENABLE_CPIO ENABLE_CAT ENABLE_XATTR ENABLE_ACL
  ENABLE_ICONV ENABLE_TEST ENABLE_WERROR ENABLE_INSTALL ENABLE_COVERAGE)
flags=(-DENABLE_ZLIB=ON -DPOSIX_REGEX_LIB=NONE -DCMAKE_BUILD_TYPE=Release)
for option in "${off[@]}"; do flags+=("-D$option=OFF"); done

for target in "${targets[@]}"; do
  built "$target" && continue
  arch="${target%%-*}"
  [ "$arch" = x86_64 ] || arch=i686
  echo "Cross-building libarchive $version for $target"
  cmake -S "$source_dir" -B "$work/build-$target" -G Ninja "${flags[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" -DKV_MINGW_PREFIX="$prefix" \
    -DZLIB_LIBRARY="/usr/$target/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$target/include" \
    >"$work/configure-$target.log" 2>&1 || { cat "$work/configure-$target.log" >&2; exit 1; }
  cmake --build "$work/build-$target" --target archive_static -j "$(nproc)" >/dev/null
  mkdir -p "$prefix/$target/lib" "$prefix/$target/include"
  cp "$(find "$work/build-$target" -name 'libarchive_static.a' | head -n1)" \
    "$prefix/$target/lib/libarchive.a"
  cp "$source_dir/libarchive/archive.h" "$source_dir/libarchive/archive_entry.h" \
    "$prefix/$target/include/"
  touch "$prefix/$target/.libarchive-$version"
done
