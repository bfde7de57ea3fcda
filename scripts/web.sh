#!/usr/bin/env bash
# The browser build of the game (WebAssembly, WebGL) in build/web/:
# stowaway.html, .js, .wasm and .data, ready to serve.
#
#   bash scripts/web.sh           install what it needs, build the libraries once, build the game
#   bash scripts/web.sh --serve   serve build/web on http://127.0.0.1:8080/stowaway.html (PORT=...)
#   bash scripts/web.sh --test    build, then check the page in headless Chromium
#
# It installs emscripten and chromium from the package archive (apt-get),
# builds the libraries from Debian's source packages into build/web-deps
# (scripts/web-deps.sh; the machine's apt sources are left alone) and the
# game with emcc into build/web-cmake. Not part of the test command or CI:
# it downloads and builds a lot.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
MODE=build
case "${1:-}" in
  --serve) MODE=serve ;;
  --test) MODE=test ;;
  "") ;;
  *) echo "usage: bash scripts/web.sh [--serve|--test]" >&2; exit 2 ;;
esac
OUT=$ROOT/build/web
PORT=${PORT:-8080}
export NODE_PATH=/usr/share/nodejs   # a newer node on PATH does not see Debian's modules (acorn)

if [ "$MODE" = serve ]; then
  [ -f "$OUT/stowaway.html" ] || { echo "web.sh: build first (bash scripts/web.sh)" >&2; exit 1; }
  echo "Serving http://127.0.0.1:$PORT/stowaway.html (Ctrl-C stops)"
  exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$OUT"
fi

need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v tclsh >/dev/null || need+=(tcl)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)
[ -x /usr/bin/pyftsubset ] || need+=(fonttools)
if [ "$MODE" = test ] && ! command -v chromium >/dev/null; then need+=(chromium); fi
if [ ${#need[@]} -gt 0 ]; then
  echo "web.sh: installing ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

bash "$ROOT/scripts/web-deps.sh"
PREFIX=$ROOT/build/web-deps/prefix
# Detour's headers (from the desktop's development package): the game checks
# a tile's layout before handing it to the page's Recast/Detour module.
mkdir -p "$PREFIX/include/recastnavigation"
cp -u /usr/include/recastnavigation/Detour*.h "$PREFIX/include/recastnavigation/"

# Recast/Detour built for the browser, from the npm registry, pinned by
# web/package-lock.json, installed into build/web-npm (again only when the
# lock changes).
NPM=$ROOT/build/web-npm
RECAST=$NPM/node_modules/@recast-navigation/wasm/dist
if ! cmp -s "$ROOT/web/package-lock.json" "$NPM/package-lock.json" || [ ! -f "$RECAST/recast-navigation.wasm.wasm" ]; then
  command -v npm >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm >/dev/null; }
  rm -rf "$NPM"
  mkdir -p "$NPM"
  cp "$ROOT/web/package.json" "$ROOT/web/package-lock.json" "$NPM/"
  (cd "$NPM" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The content as the page preloads it, with the fonts cut down to the
# characters the game's texts can hold (Latin with its accents, punctuation,
# currency, arrows and common symbols): a fifth of their size. Relinked only
# when it changed (its checksum file is a link dependency).
CONTENT=$ROOT/build/web-content
rm -rf "$CONTENT.new"
cp -r "$ROOT/content" "$CONTENT.new"
for font in "$ROOT"/content/Fonts/*.ttf; do
  /usr/bin/pyftsubset "$font" --output-file="$CONTENT.new/Fonts/$(basename "$font")" --layout-features='*' \
    --unicodes='U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2212,U+2260-2265,U+25A0-25FF,U+2600-26FF,U+FFFD' \
    2> >(grep -v 'FFTM NOT subset' >&2)
done
sum=$(cd "$CONTENT.new" && find . -type f -print0 | sort -z | xargs -0 md5sum | md5sum)
if [ -d "$CONTENT" ] && [ "$(cat "$CONTENT.sum" 2>/dev/null)" = "$sum" ]; then
  rm -rf "$CONTENT.new"
else
  rm -rf "$CONTENT"
  mv "$CONTENT.new" "$CONTENT"
  echo "$sum" >"$CONTENT.sum"
fi

echo "web.sh: the game"
emcmake cmake -S "$ROOT" -B "$ROOT/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSTOWAWAY_TESTS=OFF -DSTOWAWAY_BENCH=OFF -DSTOWAWAY_WEB_PREFIX="$PREFIX" -DSTOWAWAY_WEB_CONTENT="$CONTENT" -DSTOWAWAY_WEB_RECAST="$RECAST" \
  -DCCACHE_PROGRAM=CCACHE_PROGRAM-NOTFOUND \
  `# clang 14 warns of the coroutines it has only as experimental (web/include/coroutine)` \
  -DCMAKE_CXX_FLAGS="-isystem $ROOT/web/include -fexceptions -Wno-deprecated-experimental-coroutine" >"$ROOT/build/web-cmake.log" 2>&1 ||
  { tail -30 "$ROOT/build/web-cmake.log"; exit 1; }
cmake --build "$ROOT/build/web-cmake" --target stowaway $([ "$MODE" = test ] && echo web_nav_tests web_nav_routes) -j"${JOBS:-4}"
mkdir -p "$OUT"
FILES="stowaway.html stowaway.js stowaway.wasm stowaway.data recast-navigation.wasm.js recast-navigation.wasm.wasm"
for f in $FILES; do cp "$ROOT/build/web-cmake/apps/$f" "$OUT/"; done

# What a phone downloads, raw and gzipped.
total=0
total_gz=0
printf '%-28s %10s %10s\n' file bytes gzipped
for name in $FILES; do
  f=$OUT/$name
  raw=$(stat -c %s "$f")
  gz=$(gzip -9c "$f" | wc -c)
  total=$((total + raw))
  total_gz=$((total_gz + gz))
  printf '%-28s %10d %10d\n' "$name" "$raw" "$gz"
done
printf '%-28s %10d %10d\n' total "$total" "$total_gz"

[ "$MODE" = test ] || exit 0
exec bash "$ROOT/scripts/web-test.sh"
