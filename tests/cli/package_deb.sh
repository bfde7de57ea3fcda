#!/bin/sh
# The Debian package: cpack builds it from this build, its dependencies are
# runtime libraries only (no -dev package, no build tool), it holds the game,
# its content, the desktop entry, the icons and the man page, and the game
# unpacked from it runs. Prints the package's size and installed size.
# Skips (exit 77) where cpack, dpkg-deb or dpkg-shlibdeps is missing.
# Usage: package_deb.sh CPACK BUILD_DIR WORK_DIR
set -eu
cpack="$1"
build="$2"
work="$3"
for tool in "$cpack" dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (apt-get install dpkg-dev)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work/elsewhere"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

# gzip instead of xz keeps the test quick; the contents are the same.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.txt" 2>&1 || fail "cpack failed" "$work/cpack.txt"
deb=$(ls "$work"/out/stowaway_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no stowaway_*.deb" "$work/cpack.txt"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libbox2d libsqlite3-0 libfontconfig1 libc6; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends.txt"
if grep -Eq -- '-dev$|^cmake$|^g\+\+|^gcc$|^build-essential$|gtest|benchmark|^ccache$' "$work/depends.txt"; then
  fail "the package depends on build-time packages" "$work/depends.txt"
fi
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

dpkg-deb -c "$deb" >"$work/contents.txt"
for f in ./usr/bin/stowaway ./usr/share/stowaway/content/GameData/GameData.json ./usr/share/stowaway/content/Fonts/LICENSE \
         ./usr/share/applications/stowaway.desktop ./usr/share/icons/hicolor/48x48/apps/stowaway.png \
         ./usr/share/man/man6/stowaway.6.gz ./usr/share/doc/stowaway/copyright; do
  grep -q " $f\$" "$work/contents.txt" || fail "the package has no $f" "$work/contents.txt"
done
if grep -Eq 'tests|bench|stowaway-map|stowaway-icon|\.a$|include/' "$work/contents.txt"; then
  fail "the package holds files a player does not need" "$work/contents.txt"
fi

# Unpacked anywhere, the packaged game runs from another directory.
dpkg-deb -x "$deb" "$work/root"
cd "$work/elsewhere"
unset STOWAWAY_CONTENT_DIR || true
printf 'frames 5\ndump state\n' | "$work/root/usr/bin/stowaway" --headless --data-dir "$work/data" --script - \
  >"$work/state.json" 2>"$work/err.txt" || fail "the packaged game did not run" "$work/err.txt"
grep -q '"scene":"Level_1"' "$work/state.json" || fail "the packaged game is not on the first level" "$work/state.json"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB (gzip), installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "ok"
