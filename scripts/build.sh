#!/usr/bin/env bash
# Configures (once) and builds the programs and tests into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The time stamps of the distribution in build/dist are the commit's.
source scripts/source-date-epoch.sh
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
