#!/usr/bin/env bash
# Installs what is missing and runs every test:
#  1. everything built with AddressSanitizer and UndefinedBehaviorSanitizer,
#     warnings as errors, every kept value checked against a fresh one each
#     time it is used (STOWAWAY_VERIFY_CACHES), and every CTest case run;
#  2. an optimised build without sanitizers (they allocate on their own) for
#     the count of a warm frame's heap allocations, and the benchmarks built
#     so that they keep compiling (scripts/bench.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the tree are hashed relative to it, so another clone reuses the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
jobs="$(nproc)"
# Line tables are enough for the sanitizers' stack traces and keep the build
# at half the disk of full debug information.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DSTOWAWAY_SANITIZE=ON -DSTOWAWAY_VERIFY_CACHES=ON -DSTOWAWAY_BENCH=OFF -DSTOWAWAY_WERROR=ON \
  -DSTOWAWAY_FORMAT_CHECK=ON >/dev/null
cmake --build build/asan -j"$jobs"
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900
)
bash scripts/release-build.sh alloc_tests benchmarks
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy build/release/tests/alloc_tests
