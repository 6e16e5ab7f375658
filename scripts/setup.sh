#!/bin/sh
# Installs what the build needs (Debian packages, skipping those already present), then
# configures and builds WobbleWick into build/ (or $WOBBLE_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake ninja-build pkg-config git
libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libasio-dev nlohmann-json3-dev zlib1g-dev
libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra lame
xvfb xdotool x11-apps imagemagick clang libclang-rt-14-dev
qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev desktop-file-utils"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

BUILD_DIR="${WOBBLE_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWOBBLE_WERROR=ON "$@"
cmake --build "$BUILD_DIR" -j"$(nproc)"
