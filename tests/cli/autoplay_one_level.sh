#!/bin/sh
# The bot asked for one level plays that level's whole road: the run ends
# with the reward paid and the next scene loaded, so the saved profile is on
# level index 1 (the second level scene) afterwards.
# Usage: autoplay_one_level.sh STOWAWAY_EXE WORK_DIR
set -eu
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
"$exe" --headless --data-dir "$work/data" --autoplay --levels 1-1 >"$work/out.txt" 2>"$work/err.txt" || {
  echo "the bot run failed:"; cat "$work/out.txt" "$work/err.txt"; exit 1; }
grep -q '^level 1: won after ' "$work/out.txt" || { echo "no win line:"; cat "$work/out.txt"; exit 1; }
grep -q '^autoplay: 1 levels won, 0 lost$' "$work/out.txt" || { echo "no summary:"; cat "$work/out.txt"; exit 1; }
# What the next launch finds in the save.
printf 'frames 5\ndump state\n' | "$exe" --headless --data-dir "$work/data" --script - >"$work/state.json"
grep -q '"level":1[,}]' "$work/state.json" || { echo "the saved level is not 1:"; cat "$work/state.json"; exit 1; }
grep -q '"scene":"Level_2"' "$work/state.json" || { echo "the next launch is not on level 2:"; cat "$work/state.json"; exit 1; }
# Asked again for level 1, with the profile now on level 2: it plays level 1,
# the level asked for, not the profile's next one.
"$exe" --headless --data-dir "$work/data" --autoplay --levels 1-1 >"$work/again.txt" 2>"$work/err.txt" || {
  echo "the second bot run failed:"; cat "$work/again.txt" "$work/err.txt"; exit 1; }
grep -q '^level 1: won after ' "$work/again.txt" || { echo "level 1 was not played again:"; cat "$work/again.txt"; exit 1; }
grep -q '^level 2' "$work/again.txt" && { echo "a level not asked for was played:"; cat "$work/again.txt"; exit 1; }
echo "ok"
