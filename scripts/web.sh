#!/usr/bin/env bash
# The browser build of the game (WebAssembly, WebGL) in build/web/: the page
# (stowaway.html with its .js, .wasm and .data, the navigation module), its
# web app manifest, icons and service worker, each with a gzipped copy.
#
#   bash scripts/web.sh           install what it needs, build the libraries once, build the game
#   bash scripts/web.sh --serve   serve build/web on http://127.0.0.1:8080/stowaway.html (PORT=...)
#   bash scripts/web.sh --test    build, then check the page in headless Chromium (scripts/web-test.sh)
#
# It installs emscripten (and chromium for --test) from Debian's packages,
# builds the libraries from Debian's source packages once into a cache
# outside the work tree (scripts/web-deps.sh; ~/.cache/stowaway-web), and the
# game with emcc into build/web-cmake (through ccache). CI runs --test after
# the test command.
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
  exec python3 "$ROOT/web/serve.py" "$OUT" "$PORT"
fi

# The toolchain and the test's browser, from Debian's packages. Whatever
# cannot be installed stops the build here (CI fails rather than skips).
install() {
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "web.sh: installing $*"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$@" >/dev/null ||
    { echo "web.sh: cannot install $*" >&2; exit 1; }
}
bash "$ROOT/scripts/install-deps.sh"   # the desktop's, for the icon and the test's native game
need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v tclsh >/dev/null || need+=(tcl)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)
command -v flock >/dev/null || need+=(util-linux)
[ -x /usr/bin/pyftsubset ] || need+=(fonttools)
[ -f /usr/include/recastnavigation/DetourNavMesh.h ] || need+=(librecast-dev)
[ -d /usr/include/nlohmann ] || need+=(nlohmann-json3-dev)
if [ "$MODE" = test ] && ! command -v chromium >/dev/null; then need+=(chromium); fi
[ ${#need[@]} -eq 0 ] || install "${need[@]}"

CACHE=${STOWAWAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stowaway-web}
PREFIX=$(bash "$ROOT/scripts/web-deps.sh")

# Recast/Detour built for the browser, from the npm registry, pinned by
# web/package-lock.json, installed once per lock into the cache.
NPM=$CACHE/npm-$(sha256sum "$ROOT/web/package-lock.json" | cut -c1-16)
RECAST=$NPM/node_modules/@recast-navigation/wasm/dist
if [ ! -f "$NPM/ready" ]; then
  command -v npm >/dev/null || install npm
  rm -rf "$NPM.new"
  mkdir -p "$NPM.new"
  cp "$ROOT/web/package.json" "$ROOT/web/package-lock.json" "$NPM.new/"
  (cd "$NPM.new" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$NPM.new/ready"
  rm -rf "$NPM"
  mv "$NPM.new" "$NPM"
fi

# The content as the page preloads it, with the fonts cut down to the
# characters the game's texts can hold (Latin with its accents, punctuation,
# currency, arrows and common symbols): a fifth of their size. Relinked only
# when it changed (its checksum file is a link dependency).
mkdir -p "$ROOT/build"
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
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
fi
emcmake cmake -S "$ROOT" -B "$ROOT/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSTOWAWAY_TESTS=OFF -DSTOWAWAY_BENCH=OFF -DSTOWAWAY_WEB_PREFIX="$PREFIX" -DSTOWAWAY_WEB_CONTENT="$CONTENT" -DSTOWAWAY_WEB_RECAST="$RECAST" \
  `# ccache sees emcc's own compiler calls (EM_COMPILER_WRAPPER, below), not emcc's` \
  -DCCACHE_PROGRAM=CCACHE_PROGRAM-NOTFOUND \
  `# clang 14 warns of the coroutines it has only as experimental (web/include/coroutine)` \
  -DCMAKE_CXX_FLAGS="-isystem $ROOT/web/include -fexceptions -Wno-deprecated-experimental-coroutine" >"$ROOT/build/web-cmake.log" 2>&1 ||
  { tail -30 "$ROOT/build/web-cmake.log"; exit 1; }
cmake --build "$ROOT/build/web-cmake" --target stowaway $([ "$MODE" = test ] && echo web_nav_tests web_nav_routes) -j"${JOBS:-$(nproc)}"
# The icon, drawn by the game's own art code (the desktop's stowaway-icon).
bash "$ROOT/scripts/release-build.sh" stowaway-icon >/dev/null
ICONS=$ROOT/build/web-icons
"$ROOT/build/release/apps/stowaway-icon" "$ICONS" 32 192 512 >/dev/null
# The page to serve: versioned files, manifest, icons, service worker, and
# what a phone downloads, raw and gzipped.
python3 "$ROOT/web/stamp.py" "$ROOT/build/web-cmake/apps" "$ICONS" "$OUT"

[ "$MODE" = test ] || exit 0
exec bash "$ROOT/scripts/web-test.sh"
