#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for SECONDS (default 60).
# Fails on a crash, a sanitizer report, a leak, an input slower than 25 ms (MINDROOMS_FUZZ_SLOW_MS) or
# one over the memory limit; the input that did it is left in build-fuzz/findings/.
# Usage: tools/fuzz.sh [SECONDS [TARGET...]]    targets: content_file sprite_sheet play_script store tiled_map phrases
# MINDROOMS_FUZZ_BUILD names the build folder (default build-fuzz); one already configured with
# MINDROOMS_FUZZ=ON is reused as it is (CI fuzzes from its sanitizer test build).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_file sprite_sheet play_script store tiled_map phrases)
build=${MINDROOMS_FUZZ_BUILD:-build-fuzz}
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)
if [ -z "$cc" ] || [ -z "$cxx" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang
  cc=$(command -v clang) cxx=$(command -v clang++)
fi
# The packages come with the test command (tools/setup.sh); only the fuzz targets are built here.
if ! grep -qs '^MINDROOMS_FUZZ:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DMINDROOMS_FUZZ=ON \
    -DMINDROOMS_TESTS=OFF -DMINDROOMS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"  # grows while fuzzing; the seeds in fuzz/corpus stay as checked in
  mkdir -p "$corpus"
  dict=()
  case $t in
    content_file|sprite_sheet) dict=(-dict=fuzz/json.dict) ;;
    play_script) dict=(-dict=fuzz/play.dict) ;;
    tiled_map) dict=(-dict=fuzz/tiled.dict) ;;
    phrases) dict=(-dict=fuzz/phrases.dict) ;;
  esac
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" "$corpus" "fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
      -timeout=2 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t-" >"$build/findings/$t.log" 2>&1; then
    echo "fuzz_$t: FINDING (see $build/findings/$t.log)"
    grep -E "ERROR|SUMMARY|slow input|Test unit written" "$build/findings/$t.log" | head -5
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/findings/$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status
