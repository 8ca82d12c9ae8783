#!/usr/bin/env bash
# Measures the CPU the game takes while nothing moves: it opens the demo in a window on a virtual
# display (Xvfb, 60 Hz) and reads the process's CPU time over a few seconds.
# Usage: tools/idle_cpu.sh [BINARY [SECONDS [extra game flags]]]
# Prints "idle CPU: N% of one core"; a benchmark, not a test (the figure depends on the machine).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/src/app/mindrooms}
seconds=${2:-10}
shift 2 || shift $# || true
command -v Xvfb >/dev/null || { echo "idle_cpu: needs Xvfb (apt-get install xvfb)" >&2; exit 3; }

work=$(mktemp -d)
display=:$((100 + $$ % 800))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY=$display XDG_DATA_HOME=$work "$binary" --content content --store "$work/save.db" "$@" \
  >"$work/game.log" 2>&1 &
game=$!
sleep 3  # content load and the first frames
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "idle CPU: %.1f%% of one core over %.1f s\n", 100 * t / hz / (e - s), e - s }'
