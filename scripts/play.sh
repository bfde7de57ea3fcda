#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The player's build, in a directory of its own: the test command's optimised
# build (build/release) has other settings, and sharing one would rebuild it
# all at every switch.
cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOWAWAY_TESTS=OFF -DSTOWAWAY_BENCH=OFF >/dev/null
cmake --build build/rel --target stowaway -j"$(nproc)"
exec ./build/rel/apps/stowaway "$@"
