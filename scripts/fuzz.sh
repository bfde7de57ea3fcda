#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 10) from its
# seed corpus in fuzz/corpus/<target>. New inputs go to build/fuzz/corpus,
# never into the repository. Fails on any finding; the input that caused it is
# kept as build/fuzz/findings/<target>-crash-... (or leak-, timeout-, oom-).
#
# Each JSON reader also starts from texts nested past the readers' depth
# limit and just inside it, written to build/fuzz/seeds/<target>.
#
#   bash scripts/fuzz.sh 600          # ten minutes per target
#   FUZZ_TARGETS="level_fuzz" bash scripts/fuzz.sh 60
#   FUZZ_PARALLEL=4 bash scripts/fuzz.sh 600   # four targets at a time, at
#                                              # the lowest priority
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
jobs="${FUZZ_JOBS:-$(nproc)}"
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j"$jobs"

targets="${FUZZ_TARGETS:-$(cd fuzz/targets && ls *_fuzz.cpp | sed 's/\.cpp$//')}"
parallel="${FUZZ_PARALLEL:-1}"
mkdir -p build/fuzz/findings
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The key of each JSON reader's record that the nesting goes under.
declare -A deep_key=([profile_fuzz]=items [settings_fuzz]=soundOn [daily_reward_fuzz]=playerDailyRewards
  [lucky_spin_fuzz]=spinRewardsData [catalog_fuzz]=items [tasks_fuzz]=levels [level_fuzz]=map
  [animator_fuzz]=states)
nest() { # DEPTH OPEN CLOSE: DEPTH brackets around a 1
  local open close
  open="$(printf "%${1}s" "" | tr ' ' "$2")"
  close="$(printf "%${1}s" "" | tr ' ' "$3")"
  printf '%s1%s' "$open" "$close"
}
seeds_of() { # TARGET: the directory of its generated seeds
  local t="$1" dir="build/fuzz/seeds/$1" key="${deep_key[$1]:-}"
  mkdir -p "$dir"
  if [ -n "$key" ]; then
    printf '{"%s":%s}' "$key" "$(nest 63 '[' ']')" >"$dir/deep_at_the_limit.json"
    printf '{"%s":%s}' "$key" "$(nest 64 '[' ']')" >"$dir/deep_past_the_limit.json"
    printf '{"%s":%s}' "$key" "$(nest 10000 '[' ']')" >"$dir/deep_ten_thousand.json"
    printf '%s' "$(nest 200 '{"a":' '}')" >"$dir/deep_objects.json"
  fi
  echo "$dir"
}

run_one() { # TARGET: runs it, prints its lines, fails on a finding
  local t="$1" work="build/fuzz/corpus/$1" log="build/fuzz/$1.log" seeds
  seeds="$(seeds_of "$t")"
  mkdir -p "$work"
  # At the lowest priority on a busy machine a run can wait longer than 20 s
  # for the processor (four such time-outs re-ran in 0.1 s each): 60 s there.
  local niceness=0 timeout=20
  if [ "$parallel" -gt 1 ]; then niceness=19 timeout=60; fi
  if nice -n "$niceness" ./build/fuzz/"$t" -max_total_time="$seconds" \
       -timeout="$timeout" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/findings/$t-" "$work" "fuzz/corpus/$t" "$seeds" >"$log" 2>&1; then
    local execs speed units
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    speed="$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
    units="$(ls "$work" | wc -l)"
    echo "== $t: $seconds s: ok: ${execs:-?} runs, ${speed:-?} exec/s, $units new corpus inputs"
  else
    echo "== $t: $seconds s: FINDING (log: $log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -5 | sed 's/^/   /'
    return 1
  fi
}

failed=()
running=()
for t in $targets; do
  if [ "$parallel" -le 1 ]; then
    run_one "$t" || failed+=("$t")
    continue
  fi
  run_one "$t" >"build/fuzz/$t.summary" &
  running+=("$!:$t")
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
done
for job in "${running[@]}"; do
  wait "${job%%:*}" || failed+=("${job#*:}")
  cat "build/fuzz/${job#*:}.summary"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: no findings"
