#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 10) from its
# seed corpus in fuzz/corpus/<target>. New inputs go to build/fuzz/corpus,
# never into the repository. Fails on any finding; the input that caused it is
# kept as build/fuzz/findings/<target>-crash-... (or leak-, timeout-, oom-).
#
#   bash scripts/fuzz.sh 600          # ten minutes per target
#   FUZZ_TARGETS="level_fuzz" bash scripts/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
jobs="${FUZZ_JOBS:-$(nproc)}"
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j"$jobs"

targets="${FUZZ_TARGETS:-$(cd fuzz/targets && ls *_fuzz.cpp | sed 's/\.cpp$//')}"
mkdir -p build/fuzz/findings
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in $targets; do
  work="build/fuzz/corpus/$t"
  mkdir -p "$work"
  log="build/fuzz/$t.log"
  echo "== $t: $seconds s"
  if ./build/fuzz/"$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    speed="$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
    units="$(ls "$work" | wc -l)"
    echo "   ok: ${execs:-?} runs, ${speed:-?} exec/s, $units new corpus inputs"
  else
    echo "   FINDING in $t (log: $log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -5 | sed 's/^/   /'
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: no findings"
