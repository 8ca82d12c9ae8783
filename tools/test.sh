#!/usr/bin/env bash
# Builds everything and runs every test. Usage: tools/test.sh [BUILD_DIR [extra cmake arguments]]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
# Tests and benchmarks on explicitly: the play command switches them off in the same build folder.
bash tools/setup.sh "$build_dir" -DMINDROOMS_TESTS=ON -DMINDROOMS_BENCH=ON "$@"
ctest --test-dir "$build_dir" --no-tests=error --output-on-failure -j "${JOBS:-$(nproc)}"
