#!/usr/bin/env bash
# Writes each shipped Windows program TO/NAME from its unsigned copy FROM/NAME: signed with
# Authenticode (SHA-256, by osslsigncode) when KESTROVA_SIGN_CERT and KESTROVA_SIGN_KEY name
# a certificate and its private key (PEM files; the key without a pass phrase), time-stamped
# by KESTROVA_SIGN_TIMESTAMP's server (RFC 3161) when that is set too; copied as it is
# otherwise. The distribution's build step calls it (suite/CMakeLists.txt).
#   scripts/windows/sign.sh build-win32/unsigned build-win32 suite/Pegwyn.exe dist/Setup.exe
set -euo pipefail
from="${1:?usage: $0 <from folder> <to folder> <name>...}"
to="${2:?usage: $0 <from folder> <to folder> <name>...}"
shift 2
cert=${KESTROVA_SIGN_CERT:-}
key=${KESTROVA_SIGN_KEY:-}
if { [ -n "$cert" ] && [ -z "$key" ]; } || { [ -z "$cert" ] && [ -n "$key" ]; }; then
  echo "sign.sh: KESTROVA_SIGN_CERT and KESTROVA_SIGN_KEY go together: set both or neither" >&2
  exit 1
fi
# A time-stamping server gives the moment of signing; without one the signature carries
# SOURCE_DATE_EPOCH's time, when the build gives one, so that the same key signs the same
# bytes alike.
when=()
if [ -n "${KESTROVA_SIGN_TIMESTAMP:-}" ]; then
  when=(-ts "$KESTROVA_SIGN_TIMESTAMP")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  when=(-time "$SOURCE_DATE_EPOCH")
fi

for name in "$@"; do
  mkdir -p "$(dirname "$to/$name")"
  rm -f "$to/$name"
  if [ -n "$cert" ]; then
    osslsigncode sign -certs "$cert" -key "$key" -h sha256 -n Kestrova "${when[@]}" \
      -in "$from/$name" -out "$to/$name" >/dev/null
  else
    cp "$from/$name" "$to/$name"
  fi
  chmod 0755 "$to/$name"
done
