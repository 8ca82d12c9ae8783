#!/usr/bin/env bash
# Records a short walk in a window under Xvfb (xdotool clicks play on the main menu, then the floor,
# then the system asks the game to quit, as back would open the pause panel), replays the recording headless and watched in a window
# (which closes at the script's end), and fails unless all three end in the same scene digest.
# Usage: record_replay.sh GAME CONTENT [KEEP_DIR]   (KEEP_DIR keeps the recording and the logs)
set -euo pipefail
game=$1
content=$2
keep=${3:-}
work=${keep:-$(mktemp -d)}
mkdir -p "$work"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "record_replay: $tool is not installed"; exit 1; }
done

# A display number nobody else uses on a shared machine.
display=""
for n in $(seq $((100 + $$ % 500)) 700); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  if [ -z "$keep" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
export DISPLAY=$display
# The player's own folder, here a scratch one: a test's window game must leave it untouched.
export XDG_DATA_HOME="$work/user"
mkdir -p "$XDG_DATA_HOME"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Waits until the window's log (written line by line) has a line containing $1, at most $2 seconds.
wait_for_log() {
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$work/mindrooms.log" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Whether the recording walked Vera off her first cell when replayed.
walks() {
  cp "$work/walk.play" "$work/walked.play"
  echo 'expect_class_field Character PosInMap != [2,2]' >>"$work/walked.play"
  "$game" --headless --content "$content" --script "$work/walked.play" 2>"$work/walked.log"
}
# One recording: the game in a window, play, two clicks on floor tiles, then a quit as the system asks for one.
record() {
  rm -f "$work/walk.play"
  "$game" --content "$content" --store "$work/save.db" --fresh --seed 5 --lang en --window 1280x720 --software \
    --record "$work/walk.play" --print-hash >"$work/window.txt" 2>"$work/window.log" &
  game_pid=$!
  # Looked for until it shows: a search while windows come and go fails at once instead of waiting.
  window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  # The game's clock runs slower than the wall's on a loaded machine: the clicks wait for the game,
  # not for a time. The main menu's play button (world -2.6, -2.5) wakes the loader, which fades into
  # the day, where Vera is placed (her cell is logged); a click before the window takes input is lost,
  # so play is clicked until the day begins. A moment later she is out of bed and a tap counts.
  for _ in 1 2 3 4; do
    sleep 1
    xdotool mousemove --window "$window" 453 540 click 1 || true
    wait_for_log "PosInMap" 15 && break
  done
  sleep 1.5
  for at in "700 420" "520 380"; do
    xdotool mousemove --window "$window" $at click 1 || true
    sleep 3
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid"
    wait "$game_pid"
  else
    # Ended before the quit: the try is made again below, and how it ended is shown here.
    status=0
    wait "$game_pid" || status=$?
    echo "record_replay: the window game ended before the quit (exit $status); the end of its log:"
    tail -20 "$work/window.log" || true
  fi
  game_pid=""
}
# On a loaded machine a click can still come before the window takes input, or before Vera is
# free to walk; such a recording shows too few taps or does not walk, and is made again. Each try is
# a whole recording checked in full below, so a real fault still fails every try.
walked=1
for try in 1 2 3; do
  record
  taps=$(grep -c '^tap_at' "$work/walk.play" 2>/dev/null || true)
  taps=${taps:-0}
  walked=0
  [ "$taps" -ge 3 ] && walks || walked=$?
  [ "$taps" -ge 3 ] && [ "$walked" -eq 0 ] && break
  echo "record_replay: try $try recorded $taps taps that walked: $([ "$walked" -eq 0 ] && echo yes || echo no)"
done

recorded=$(grep '^scene state' "$work/window.txt" || true)
replayed=$("$game" --headless --content "$content" --script "$work/walk.play" --print-hash 2>"$work/replay.log" \
  | grep '^scene state' || true)
# The clicks must have walked her somewhere (checked per try above), or the digests agree about nothing.
echo "recording: $work/walk.play ($taps taps)"
echo "window: $recorded"
echo "replay: $replayed"
# Played at play speed: on a loaded machine that takes longer than the frames say.
watched=$(timeout 180 "$game" --content "$content" --software --store "$work/watched.db" --script "$work/walk.play" --print-hash \
  2>"$work/watched.log" | grep '^scene state' || true)
echo "watched: $watched"
if [ "$walked" -ne 0 ]; then cat "$work/walked.log" 2>/dev/null || true; fi
# The window's log lies beside its save file, none in the player's folder.
untouched=$(find "$XDG_DATA_HOME" -type f | head -3)
if [ -n "$untouched" ]; then echo "record_replay: the player's folder got $untouched"; fi
[ -s "$work/mindrooms.log" ] || echo "record_replay: no mindrooms.log beside the save"
[ -z "$untouched" ] && [ -s "$work/mindrooms.log" ] &&
[ "$taps" -ge 3 ] && [ "$walked" -eq 0 ] && [ -n "$recorded" ] && [ "$recorded" = "$replayed" ] &&
  [ "$recorded" = "$watched" ]
