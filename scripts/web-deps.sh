#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its ttf, image and
# mixer, freetype, zlib, Box2D, SQLite) from Debian's source packages, once
# per set of versions, into a cache outside the work tree, and prints the
# folder they are in (its lib/ and include/):
#
#   PREFIX=$(bash scripts/web-deps.sh)
#
# The cache is ${STOWAWAY_WEB_CACHE:-~/.cache/stowaway-web}. The libraries sit
# in libs-KEY, KEY being a hash of the source packages' versions, this
# script, emcc's version and the json headers' package: a new clone, or a
# CI run on a machine that built them once, finds them there and builds only
# the game. A folder appears under its key only once every library in it is
# built, so a run stopped halfway leaves nothing half-made behind.
#
# Emscripten's ports download from the network at build time, which this
# machine cannot do, so they are not used; Debian's emscripten ships its own
# system libraries already built (/usr/share/emscripten/cache), so there is
# nothing of emscripten's own to build or keep. The source packages come
# through an apt configuration of the cache's own (deb-src for the archive
# the machine uses); the machine's apt sources are left as they are.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
CACHE=${STOWAWAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stowaway-web}
SRC=$CACHE/src
APT=$CACHE/apt
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$SRC" "$APT/lists/partial" "$APT/parts"
say() { echo "web-deps: $*" >&2; }

aptl() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/parts" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "$@"
}
aptc() {
  apt-cache -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT/parts" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" "$@"
}

# One run at a time changes the cache (a second waits for the first).
exec 9>"$CACHE/lock"
flock 9

# A deb-src entry for the same archive and keys the machine uses.
cat >"$APT/parts/debian-src.sources" <<SRCS
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRCS
# The lists, refreshed once a day; without the network, yesterday's do.
if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  if ! aptl update >"$APT/update.log" 2>&1; then
    if [ -z "$(find "$APT/lists" -maxdepth 1 -name '*Sources*' | head -1)" ]; then
      say "cannot read the source package lists (see $APT/update.log)"
      exit 1
    fi
    say "the source package lists could not be refreshed; using the ones kept"
  fi
fi

PACKAGES=(zlib freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3)
declare -A VERSION
for name in "${PACKAGES[@]}"; do
  VERSION[$name]=$(aptc showsrc --only-source "$name" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "${VERSION[$name]}" ] || { say "no source package $name in the lists"; exit 1; }
done
key=$({
  for name in "${PACKAGES[@]}"; do echo "$name=${VERSION[$name]}"; done
  emcc --version | head -1
  dpkg-query -W -f='${Package}=${Version}\n' nlohmann-json3-dev
  cat "$ROOT/scripts/web-deps.sh"
} | sha256sum | cut -c1-16)
P=$CACHE/libs-$key
if [ -f "$P/ready" ]; then
  echo "$P"
  exit 0
fi

say "building the libraries into $P (once for these versions)"
WORK=$CACHE/work-$key
rm -rf "$WORK"
mkdir -p "$WORK/build" "$WORK/prefix/lib" "$WORK/prefix/include"
trap 'rm -rf "$WORK"' EXIT
PW=$WORK/prefix
LOGS=$WORK/logs
mkdir -p "$LOGS"

fetch() {  # fetch NAME: Debian's source package NAME, unpacked once per version; prints its folder
  local name=$1 version=${VERSION[$1]}
  local dir=$SRC/${name}_${version}
  if [ ! -f "$dir/unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && aptl source --download-only "$name=$version" >"$dir/fetch.log" 2>&1 &&
      dpkg-source --no-check -x ./*.dsc tree >>"$dir/fetch.log" 2>&1) ||
      { say "cannot fetch the source of $name $version (see $dir/fetch.log)"; exit 1; }
    touch "$dir/unpacked"
  fi
  echo "$dir/tree"
}

failed() {  # failed NAME LOG
  say "$1 did not build; the end of its log:"
  tail -20 "$2" >&2
  exit 1
}

cmake_lib() {  # cmake_lib NAME ARGS...: NAME's source package built with CMake
  local name=$1 src
  shift
  src=$(fetch "$name")
  say "$name ${VERSION[$name]}"
  { emcmake cmake -S "$src" -B "$WORK/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PW" -DCMAKE_PREFIX_PATH="$PW" -DCMAKE_FIND_ROOT_PATH="$PW" "$@" &&
    cmake --build "$WORK/build/$name" -j"$JOBS" && cmake --install "$WORK/build/$name"; } >"$LOGS/$name.log" 2>&1 ||
    failed "$name" "$LOGS/$name.log"
}

# zlib and SQLite configure in their own tree: they build in a copy of it.
src=$(fetch zlib)
say "zlib ${VERSION[zlib]}"
cp -r "$src" "$WORK/build/zlib"
(cd "$WORK/build/zlib" && emconfigure ./configure --static --prefix="$PW" &&
  emmake make -j"$JOBS" libz.a && emmake make install) >"$LOGS/zlib.log" 2>&1 || failed zlib "$LOGS/zlib.log"
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: its one-file amalgamation, made natively (tclsh), built with emcc.
src=$(fetch sqlite3)
say "sqlite3 ${VERSION[sqlite3]}"
cp -r "$src" "$WORK/build/sqlite3"
d=$WORK/build/sqlite3
{ [ -f "$d/sqlite3.c" ] || (cd "$d" && ./configure && make sqlite3.c); } >"$LOGS/sqlite3.log" 2>&1 &&
  emcc -O2 -c "$d/sqlite3.c" -o "$d/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    >>"$LOGS/sqlite3.log" 2>&1 &&
  emar rcs "$PW/lib/libsqlite3.a" "$d/sqlite3.o" || failed sqlite3 "$LOGS/sqlite3.log"
cp "$d/sqlite3.h" "$PW/include/"

# Header-only: Debian's own copy (nlohmann-json3-dev) serves both builds.
cp -r /usr/include/nlohmann "$PW/include/"

for name in "${PACKAGES[@]}"; do echo "$name ${VERSION[$name]}"; done >"$PW/versions"
touch "$PW/ready"
rm -rf "$P"
mv "$PW" "$P"
say "ready in $P"
echo "$P"
