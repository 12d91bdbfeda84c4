#!/usr/bin/env bash
# The distribution signed, as a release would be: a throwaway certificate and key made by
# openssl in a scratch folder (and deleted with it), and each given build's distribution
# built with them in a folder of its own beside it (BUILD-signed, configured with BUILD's
# arguments, compiled from the compiler cache). Every shipped program of it, the archive's
# own programs among them, must verify against that certificate, and SHA256SUMS, where the
# build makes one, must hold the signed files' digests. The installation end to end and a cut
# archive program then run from these folders under Wine (./test).
#   tests/windows/signed_build.sh build-win32 build-win64
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/source-date-epoch.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kestrova test signer" \
  -keyout "$scratch/key.pem" -out "$scratch/cert.pem" 2>/dev/null
export KESTROVA_SIGN_CERT="$scratch/cert.pem" KESTROVA_SIGN_KEY="$scratch/key.pem"
failed=0

for build in "$@"; do
  signed=$build-signed
  mapfile -t arguments <"$build/.kv-configured"
  scripts/configure.sh "$signed" "${arguments[@]}" >/dev/null
  cmake --build "$signed" -j "$(nproc)" --target distribution >/dev/null
  [ ! -e "$build/kestrova-win32.zip" ] || scripts/windows/package.sh "$signed"
  count=0
  while IFS= read -r -d '' program; do
    count=$((count + 1))
    if ! osslsigncode verify -CAfile "$KESTROVA_SIGN_CERT" "$program" >"$scratch/verify.log" 2>&1; then
      echo "$program does not verify against the test certificate:" >&2
      cat "$scratch/verify.log" >&2
      failed=1
    fi
  done < <(find "$signed/suite" "$signed/dist" -iname '*.exe' -print0)
  [ "$count" = 5 ] || { echo "$signed ships $count programs, not 5" >&2; failed=1; }
  if [ -e "$signed/SHA256SUMS" ]; then
    (cd "$signed" && sha256sum -c --quiet --ignore-missing SHA256SUMS &&
      cd dist && sha256sum -c --quiet --ignore-missing ../SHA256SUMS) || failed=1
    [ "$(wc -l <"$signed/SHA256SUMS")" = 4 ] || { echo "SHA256SUMS names other files" >&2; failed=1; }
  fi
  [ "$failed" -ne 0 ] || echo "$signed: $count programs signed, each verifies against the certificate"
done
exit "$failed"
