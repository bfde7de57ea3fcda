#!/bin/sh
# A windowed --frames N run ends after N frames even when its window loses
# focus (the world pauses then, but the paused turns count). Needs an X
# server to put the window on: Xvfb and xdotool, else it is skipped (77).
# Usage: window_frames_unfocused.sh STOWAWAY_EXE WORK_DIR
set -eu
exe="$1"
work="$2"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null || {
  echo "skipped: needs Xvfb, xdotool and xwininfo"
  exit 77
}
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

Xvfb -displayfd 3 -screen 0 800x1400x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game=
trap 'kill $xvfb 2>/dev/null; [ -n "$game" ] && kill -9 $game 2>/dev/null; true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset SDL_VIDEODRIVER || true
# The X libraries keep a little memory to the end; that is no leak of ours.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS

"$exe" --data-dir "$work/data" --frames 60 >"$work/out" 2>"$work/err" &
game=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --name Stowaway 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window came up" "$work/err"
# Focus to the root window: the game's window loses it.
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
xdotool windowfocus "$root"
for _ in $(seq 300); do
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
kill -0 $game 2>/dev/null && fail "still running 30 s after it lost focus" "$work/err" "$work/data/stowaway.log"
wait $game || fail "the run failed" "$work/err"
game=
grep -q 'The window lost focus' "$work/data/stowaway.log" || fail "the window never lost focus" "$work/data/stowaway.log"
echo "ok"
