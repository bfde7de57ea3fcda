#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOWAWAY_TESTS=OFF -DSTOWAWAY_BENCH=OFF >/dev/null
cmake --build build/release --target stowaway -j"$(nproc)"
exec ./build/release/apps/stowaway "$@"
