#!/bin/sh
# An install into a temporary prefix is whole and runs on its own: moved to
# another place, started from an unrelated working directory with no content
# directory named, it loads its own content and its own fonts and plays.
# Usage: install_prefix.sh CMAKE BUILD_DIR WORK_DIR
set -eu
cmake="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.txt" 2>&1 || fail "the install failed" "$work/install.txt"
for f in bin/stowaway share/stowaway/content/GameData/GameData.json share/stowaway/content/Levels \
         share/stowaway/content/Fonts/DejaVuSans.ttf share/stowaway/content/Fonts/DejaVuSans-Bold.ttf \
         share/stowaway/content/Fonts/LICENSE share/applications/stowaway.desktop share/man/man6/stowaway.6.gz \
         share/icons/hicolor/16x16/apps/stowaway.png share/icons/hicolor/48x48/apps/stowaway.png \
         share/icons/hicolor/256x256/apps/stowaway.png; do
  [ -e "$work/prefix/$f" ] || fail "the install has no $f" "$work/install.txt"
done
grep -q '^Exec=stowaway$' "$work/prefix/share/applications/stowaway.desktop" || fail "the desktop entry does not start stowaway"
grep -q '^Icon=stowaway$' "$work/prefix/share/applications/stowaway.desktop" || fail "the desktop entry names another icon"

# The install moves as a whole.
mv "$work/prefix" "$work/moved"
cd "$work/elsewhere"
unset STOWAWAY_CONTENT_DIR STOWAWAY_DATA_DIR || true
printf 'frames 5\nclick StartGame\nframes 5\ndump state\n' >"$work/script.txt"
"$work/moved/bin/stowaway" --headless --data-dir "$work/data" --script "$work/script.txt" >"$work/state.json" 2>"$work/err.txt" ||
  fail "the installed game did not run its script" "$work/err.txt"
grep -q '"scene":"Level_1"' "$work/state.json" || fail "the installed game is not on the first level" "$work/state.json"
grep -q '"gameState":"play"' "$work/state.json" || fail "the installed game's start button did not start play" "$work/state.json"
grep -q "Content: $work/moved/share/stowaway/content\$" "$work/data/stowaway.log" ||
  fail "the installed game did not use its own content" "$work/data/stowaway.log"
"$work/moved/bin/stowaway" --data-dir "$work/data" --screenshot "$work/shot.png" --frames 3 2>"$work/err.txt" ||
  fail "the installed game drew no picture" "$work/err.txt"
[ -s "$work/shot.png" ] || fail "no picture was saved"
if grep -q 'Font missing' "$work/data/stowaway.log"; then fail "the installed game has no font" "$work/data/stowaway.log"; fi
[ ! -e "$work/elsewhere/stowaway.log" ] || fail "the game wrote into the working directory"

# Without content beside it, or with a wrong content directory named, the
# game says so and stops.
mkdir -p "$work/lonely/bin"
cp "$work/moved/bin/stowaway" "$work/lonely/bin/"
rc=0
"$work/lonely/bin/stowaway" --headless --data-dir "$work/data2" --frames 1 2>"$work/err.txt" || rc=$?
[ "$rc" = 1 ] || fail "a game without content exited $rc, not 1" "$work/err.txt"
grep -q "cannot find the game's content" "$work/err.txt" || fail "a game without content does not say so" "$work/err.txt"
rc=0
STOWAWAY_CONTENT_DIR="$work/nowhere" "$work/moved/bin/stowaway" --headless --data-dir "$work/data2" --frames 1 2>"$work/err.txt" || rc=$?
[ "$rc" = 1 ] || fail "a wrong STOWAWAY_CONTENT_DIR exited $rc, not 1" "$work/err.txt"
grep -q "STOWAWAY_CONTENT_DIR names $work/nowhere" "$work/err.txt" || fail "a wrong STOWAWAY_CONTENT_DIR is not named" "$work/err.txt"
# A content directory named is used whatever sits beside the program.
STOWAWAY_CONTENT_DIR="$work/moved/share/stowaway/content" "$work/lonely/bin/stowaway" --headless --data-dir "$work/data3" \
  --frames 5 2>"$work/err.txt" || fail "the named content did not run" "$work/err.txt"
echo "ok"
