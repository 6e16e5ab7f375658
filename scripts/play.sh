#!/bin/sh
# Sets everything up, then starts the game.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "${WOBBLE_BUILD_DIR:-build}/bin/Engine"
