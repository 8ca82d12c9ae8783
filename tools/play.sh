#!/usr/bin/env bash
# Builds the game and plays the bundled demo content in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh build -DMINDROOMS_TESTS=OFF -DMINDROOMS_BENCH=OFF
exec build/src/app/mindrooms --content content "$@"
