#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, skipping
# what is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ccache pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev librecast-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  libfontconfig-dev fonts-dejavu-core libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  dpkg-dev file
  xvfb xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
