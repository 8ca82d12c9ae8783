#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while the monkey walks, taps, quits and saves on a store
# file, then starts it again on that store: every start must read one whole save, with no warning from
# the store. Usage: tools/kill_saves.sh [KILLS [BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-50}
bin=${2:-build}/src/app/mindrooms
dir=$(mktemp -d /dev/shm/mindrooms-kills-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$dir"' EXIT
store=$dir/save.db
failed=0
for i in $(seq 1 "$kills"); do
  "$bin" --monkey 100000000 --seed "$i" --store "$store" --content content >/dev/null 2>&1 &
  pid=$!
  # Somewhere in the first two seconds: the start, the first walks, the saves after a restart.
  sleep "$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! "$bin" --headless --store "$store" --content content --frames 1 >"$dir/start.log" 2>&1 ||
      grep -q "Store:" "$dir/start.log"; then
    failed=$((failed + 1))
    echo "kill $i: the next start did not read a whole save:"
    cat "$dir/start.log"
  fi
done
echo "kill_saves: $kills kills, $failed stores failed to load"
[ "$failed" -eq 0 ]
