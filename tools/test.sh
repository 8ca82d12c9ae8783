#!/usr/bin/env bash
# Builds everything and runs every test. Usage: tools/test.sh [BUILD_DIR [extra cmake arguments]]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
# Tests and benchmarks on explicitly: the play command switches them off in the same build folder.
MINDROOMS_EXTRA_PACKAGES="xvfb xdotool" bash tools/setup.sh "$build_dir" -DMINDROOMS_TESTS=ON -DMINDROOMS_BENCH=ON "$@"
# Compact: a terminal sees one progress line that rewrites itself, a log (CI) no line per passing test;
# a failing test's whole output is shown, then the summary.
run_ctest=(ctest --test-dir "$build_dir" --no-tests=error --output-on-failure -j "${JOBS:-$(nproc)}")
if [ -t 1 ]; then
  "${run_ctest[@]}" --progress
else
  "${run_ctest[@]}" | grep -Ev '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$)'
fi
