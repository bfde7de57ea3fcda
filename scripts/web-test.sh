#!/usr/bin/env bash
# The browser build checked in headless Chromium (run by web.sh --test, after
# the build): the scripted session (start, walk, a kill) equal to the native
# game's, the profile kept across a reload, the start screen against the
# native software-drawn one, touch, sound and a turn to landscape and back
# (web/browser-test.mjs), a page without IndexedDB that plays on and says
# so, and the desktop's navigation tests and every level's routes on the
# browser's navigation (on node), against the desktop's. The native
# game comes from build/release, the optimised build CI and the test command
# also use, brought up to date here.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
OUT=$ROOT/build/web-test
rm -rf "$OUT"
mkdir -p "$OUT"
# The native game and its icon from the optimised build CI and the test
# command also use (incremental when they ran before).
bash scripts/release-build.sh stowaway stowaway-icon >/dev/null
NATIVE=build/release/apps/stowaway
"$NATIVE" --headless --data-dir "$OUT/native-data" --seed 1 --script web/session.txt >"$OUT/native-session.txt"
"$NATIVE" --headless --data-dir "$OUT/native-bot" --seed 1 --autoplay --levels 1-30 >"$OUT/native-autoplay.txt"
"$NATIVE" --data-dir "$OUT/native-shot" --screenshot "$OUT/native-start.png" --frames 10 >/dev/null

# The desktop's navigation tests on the browser's navigation (the page's
# Recast/Detour module, engine/nav/web), built with emcc by web.sh --test
# and run on node. (Node's fetch is off: this emscripten would fetch its
# wasm with it, which node cannot do for files.)
NAV=build/web-cmake/web_nav_tests.js
rc=0
if node --no-experimental-fetch "$NAV" >"$OUT/nav_tests.txt" 2>&1; then
  echo "ok the navigation tests pass on the browser's navigation ($(grep -c '^\[       OK' "$OUT/nav_tests.txt") tests)"
else
  echo "FAIL the navigation tests on the browser's navigation:"
  grep "^\[  FAILED" "$OUT/nav_tests.txt" | sort -u || tail -5 "$OUT/nav_tests.txt"
  rc=1
fi

# Every route between points of each level's baked mesh (web/nav-routes.cpp),
# to the bit, on the browser's navigation and on the desktop's.
# The engine is one library per module (build/release/engine), linked as one group.
engine_includes=$(for m in build/release/engine/include/*/public; do printf -- '-I%s ' "$m"; done)
g++ -std=c++20 -O1 $engine_includes -I/usr/include/recastnavigation web/nav-routes.cpp \
  -Wl,--start-group $(find build/release/engine -name 'libengine*.a' | sort) -Wl,--end-group \
  $(pkg-config --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer sqlite3 fontconfig) \
  -lbox2d -lRecast -lDetour -lDetourCrowd -pthread -o "$OUT/nav-routes"
"$OUT/nav-routes" content >"$OUT/routes-native.txt" 2>/dev/null
node --no-experimental-fetch build/web-cmake/web_nav_routes.js content >"$OUT/routes-web.txt" 2>/dev/null || true
routes=$(wc -l <"$OUT/routes-native.txt")
if [ "$routes" -gt 0 ] && cmp -s "$OUT/routes-native.txt" "$OUT/routes-web.txt"; then
  echo "ok all $routes routes between points of the thirty levels' baked meshes are the desktop's, to the bit"
else
  echo "FAIL the browser's routes differ from the desktop's: $(diff "$OUT/routes-native.txt" "$OUT/routes-web.txt" | grep -c '^>') of $routes"
  rc=1
fi

# The page in headless Chromium (web/browser-test.mjs), which serves it
# itself, as built and as a later build of the same game would be stamped.
python3 web/stamp.py build/web-cmake/apps build/web-icons "$OUT/next" --note "a later build" >/dev/null
node --experimental-websocket web/browser-test.mjs build/web "$OUT/next" "$OUT" web/session.txt || rc=1
python3 web/compare.py state "$OUT/web-session.txt" "$OUT/native-session.txt" || rc=1
python3 web/compare.py kill "$OUT/web-session.txt" "$OUT/native-session.txt" || rc=1
python3 web/compare.py walk "$OUT/web-session.txt" "$OUT/native-session.txt" || rc=1
python3 web/compare.py bot "$OUT/web-autoplay.txt" "$OUT/native-autoplay.txt" || rc=1
python3 web/compare.py kept "$OUT/web-session.txt" "$OUT/web-reload.txt" || rc=1
python3 web/compare.py png "$OUT/web-start.png" "$OUT/native-start.png" || rc=1
echo "web test: $([ $rc = 0 ] && echo passed || echo FAILED); pictures and outputs in $OUT"
exit $rc
