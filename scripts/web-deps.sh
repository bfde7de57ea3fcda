#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its ttf, image and
# mixer, freetype, zlib, Box2D, SQLite) from Debian's source packages into
# build/web-deps/prefix, once: a library already installed there is skipped.
# Emscripten's own ports download from the network at build time, which this
# machine cannot do, so they are not used. The source packages come through a
# project-local apt configuration (build/web-deps/apt); the machine's own apt
# sources are left as they are.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS=$ROOT/build/web-deps
P=$DEPS/prefix
SRC=$DEPS/src
APT=$DEPS/apt
JOBS=${JOBS:-4}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$P/lib" "$P/include" "$SRC" "$APT/lists/partial" "$APT/parts"

aptl() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/parts" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "$@"
}

fetch() {  # fetch NAME: unpacks Debian's source package NAME under $SRC, prints its folder
  local name=$1
  local dir
  dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$SRC" && aptl source --download-only "$name" >/dev/null)
    local dsc
    dsc=$(ls "$SRC"/"${name}"_*.dsc | head -1)
    (cd "$SRC" && dpkg-source --no-check -x "$dsc" >/dev/null)
    dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -1)
  fi
  echo "$dir"
}

cmake_lib() {  # cmake_lib SRC BUILDNAME ARGS...
  local src=$1 name=$2
  shift 2
  emcmake cmake -S "$src" -B "$DEPS/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" "$@" >"$DEPS/build-$name.log" 2>&1
  cmake --build "$DEPS/build/$name" -j"$JOBS" >>"$DEPS/build-$name.log" 2>&1
  cmake --install "$DEPS/build/$name" >>"$DEPS/build-$name.log" 2>&1
}

# A deb-src entry for the same archive and keys the machine uses.
if [ ! -f "$APT/parts/debian-src.sources" ]; then
  cat >"$APT/parts/debian-src.sources" <<SRCS
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRCS
fi
if [ -z "$(ls "$APT/lists" 2>/dev/null | grep -v partial || true)" ]; then
  aptl update >"$DEPS/apt-update.log" 2>&1
fi

if [ ! -f "$P/lib/libz.a" ]; then
  echo "web-deps: zlib"
  d=$(fetch zlib)
  (cd "$d" && emconfigure ./configure --static --prefix="$P" >"$DEPS/build-zlib.log" 2>&1 &&
    emmake make -j"$JOBS" libz.a >>"$DEPS/build-zlib.log" 2>&1 && emmake make install >>"$DEPS/build-zlib.log" 2>&1)
fi
if [ ! -f "$P/lib/libfreetype.a" ]; then
  echo "web-deps: freetype"
  cmake_lib "$(fetch freetype)" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
fi
if [ ! -f "$P/lib/libSDL2.a" ]; then
  echo "web-deps: SDL2"
  cmake_lib "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi
if [ ! -f "$P/lib/libSDL2_ttf.a" ]; then
  echo "web-deps: SDL2_ttf"
  cmake_lib "$(fetch libsdl2-ttf)" sdl2ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
fi
if [ ! -f "$P/lib/libSDL2_image.a" ]; then
  echo "web-deps: SDL2_image"
  cmake_lib "$(fetch libsdl2-image)" sdl2image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
fi
if [ ! -f "$P/lib/libSDL2_mixer.a" ]; then
  echo "web-deps: SDL2_mixer"
  cmake_lib "$(fetch libsdl2-mixer)" sdl2mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVPACK=OFF
fi
if [ ! -f "$P/lib/libbox2d.a" ]; then
  echo "web-deps: box2d"
  cmake_lib "$(fetch box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
fi
if [ ! -f "$P/lib/libsqlite3.a" ]; then
  echo "web-deps: sqlite"
  d=$(fetch sqlite3)
  if [ ! -f "$d/sqlite3.c" ]; then
    (cd "$d" && ./configure >"$DEPS/build-sqlite.log" 2>&1 && make sqlite3.c >>"$DEPS/build-sqlite.log" 2>&1)
  fi
  emcc -O2 -c "$d/sqlite3.c" -o "$DEPS/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$P/lib/libsqlite3.a" "$DEPS/sqlite3.o"
  cp "$d/sqlite3.h" "$d/sqlite3ext.h" "$P/include/" 2>/dev/null || cp "$d/sqlite3.h" "$P/include/"
fi
if [ ! -d "$P/include/nlohmann" ]; then
  # Header-only: Debian's own copy (nlohmann-json3-dev) serves both builds.
  cp -r /usr/include/nlohmann "$P/include/"
fi
echo "web-deps: ready in $P"
