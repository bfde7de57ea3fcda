#!/usr/bin/env bash
# The optimised build without sanitizers, warnings as errors, shared by CI's
# start-up check and the test command, in build/release (no other script
# configures it otherwise): builds the targets given (default: the game).
#   bash scripts/release-build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTOWAWAY_WERROR=ON -DSTOWAWAY_TESTS=ON \
  -DSTOWAWAY_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)" --target "${@:-stowaway}"
