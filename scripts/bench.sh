#!/usr/bin/env bash
# Builds the benchmarks without sanitizers and prints a table of medians
# beside the reference figures (what the game cost before its frame work)
# and the goals, as ratios measured side by side in one run.
#   bash scripts/bench.sh            # the table
#   REPS=9 bash scripts/bench.sh     # more repetitions per benchmark
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${REPS:-5}"
build=build/bench
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD/..}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTOWAWAY_SANITIZE=OFF -DSTOWAWAY_TESTS=OFF \
  -DSTOWAWAY_BENCH=ON >/dev/null
cmake --build "$build" -j"${JOBS:-4}" >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

run() {  # program filter
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_format=json --benchmark_out="$out/$1.$(echo "$2" | tr -c 'A-Za-z0-9' _).json" \
    --benchmark_out_format=json >/dev/null 2>&1 || echo "warning: $1 $2 failed" >&2
}
run frame_bench 'BM_(EmptySdlFrame|RenderedFrameLevel30(Start|Play|Walk)(Drawn)?)$'
run level_bench 'BM_FrameOfHeaviestLevel$'
run motion_blend_bench 'BM_MotionBlend(Headless|Drawn)Level30$'
run physics_bench 'BM_(FixedStepLevel30|Box2dStepLevel30)$'
run level_load_bench 'BM_Level30(Load|WalkableFloor)(Baked|BuiltAtLoad)$'
# The first tap happens once per process: one process per sample.
for i in $(seq "$reps"); do
  "$build/bench/first_tap_bench" --benchmark_format=json --benchmark_out="$out/first_tap.$i.json" \
    --benchmark_out_format=json >/dev/null 2>&1 || echo "warning: first_tap_bench failed" >&2
done
# Cold start needs an X server; start a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 99); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 800x1400x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    sleep 1
    break
  done
fi
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/cold_start_bench" --benchmark_format=json --benchmark_out="$out/cold_start.json" \
    --benchmark_out_format=json >/dev/null 2>&1 || echo "warning: cold_start_bench failed" >&2
else
  echo "note: no display and no Xvfb (apt-get install xvfb): cold start not measured" >&2
fi

python3 - "$out" <<'PY'
import glob, json, os, statistics, sys
out = sys.argv[1]
runs = {}  # name -> list of (seconds, counters)
unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for path in glob.glob(os.path.join(out, "*.json")):
    try:
        data = json.load(open(path))
    except Exception:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"].split("/")[0]
        t = b["real_time"] * unit[b.get("time_unit", "ns")]
        runs.setdefault(name, []).append((t, b))
def med(name):
    v = [t for t, _ in runs.get(name, [])]
    return statistics.median(v) if v else None
def counter(name, key):
    v = [b[key] for _, b in runs.get(name, []) if key in b]
    return statistics.median(v) if v else None
def ms(x): return "—" if x is None else f"{x * 1e3:.3f} ms"
def us(x): return "—" if x is None else f"{x * 1e6:.2f} µs"
def ratio(a, b): return None if a is None or not b else a / b
def rx(x): return "—" if x is None else f"{x:.2f} ×"
empty = med("BM_EmptySdlFrame")
start, play = med("BM_RenderedFrameLevel30Start"), med("BM_RenderedFrameLevel30Play")
fixed, box2d = med("BM_FixedStepLevel30"), med("BM_Box2dStepLevel30")
cold_e, cold_g = med("BM_ColdStartEmptySdlProgram"), med("BM_ColdStartGame")
mem_e, mem_g = counter("BM_ColdStartEmptySdlProgram", "peak_MiB"), counter("BM_ColdStartGame", "peak_MiB")
load_b, load_n = med("BM_Level30LoadBaked"), med("BM_Level30LoadBuiltAtLoad")
floor_b, floor_n = med("BM_Level30WalkableFloorBaked"), med("BM_Level30WalkableFloorBuiltAtLoad")
rows = [
    ("empty SDL program's frame (clear + one text)", ms(empty), "", "the unit below"),
    ("level 30 start screen, software 720×1280", f"{ms(start)} = {rx(ratio(start, empty))}", "8.7 ms = 87 ×", "≤ 10 ×"),
    ("  the same screen drawn every frame", f"{ms(med('BM_RenderedFrameLevel30StartDrawn'))} = "
        f"{rx(ratio(med('BM_RenderedFrameLevel30StartDrawn'), empty))}", "", ""),
    ("level 30 in play, software 720×1280", f"{ms(play)} = {rx(ratio(play, empty))}", "5.5 ms", "≤ 10 ×"),
    ("  the same frames drawn whole", f"{ms(med('BM_RenderedFrameLevel30PlayDrawn'))} = "
        f"{rx(ratio(med('BM_RenderedFrameLevel30PlayDrawn'), empty))}", "", ""),
    ("  the impostor walking (the camera follows) / drawn whole", f"{ms(med('BM_RenderedFrameLevel30Walk'))} / "
        f"{ms(med('BM_RenderedFrameLevel30WalkDrawn'))}", "", "not slower"),
    ("headless frame, level 30 in play", us(med("BM_FrameOfHeaviestLevel")), "16 µs", "≤ 12 µs"),
    ("  drawing between physics steps, headless / drawn", f'{us(med("BM_MotionBlendHeadlessLevel30"))} = '
        f'{rx(ratio(med("BM_MotionBlendHeadlessLevel30"), med("BM_FrameOfHeaviestLevel")))} / '
        f'{us(med("BM_MotionBlendDrawnLevel30"))}', "", "a small share"),
    ("physics FixedStep / b2World::Step, level 30", f"{us(fixed)} / {us(box2d)} = {rx(ratio(fixed, box2d))}", "3 ×", "≤ 1.5 ×"),
    ("slowest of 121 frames from the first tap", ms(med("BM_FirstTapSlowestFrame")), "~18 ms stall", "≤ 4 ms"),
    ("  of which the tap's own frame", "—" if counter("BM_FirstTapSlowestFrame", "tapFrame_ms") is None
        else f'{counter("BM_FirstTapSlowestFrame", "tapFrame_ms"):.3f} ms', "", ""),
    ("level 30 load, baked mesh / built at load", f"{ms(load_b)} / {ms(load_n)}", "", ""),
    ("  of which its walkable floor", f"{ms(floor_b)} / {ms(floor_n)}", "~6.6 ms build", ""),
    ("windowed start to first frame / empty program", f"{ms(cold_g)} / {ms(cold_e)} = {rx(ratio(cold_g, cold_e))}", "2.65 ×", "≤ 1.5 ×"),
    ("peak memory / empty program", "—" if mem_g is None else f"{mem_g:.1f} / {mem_e:.1f} MiB = {rx(ratio(mem_g, mem_e))}", "", "≤ 1.2 ×"),
]
w = [max(len(r[i]) for r in rows + [("what", "median (this run)", "reference", "goal")]) for i in range(4)]
def line(r): print("  ".join(c.ljust(w[i]) for i, c in enumerate(r)))
line(("what", "median (this run)", "reference", "goal"))
line(tuple("-" * x for x in w))
for r in rows: line(r)
PY
