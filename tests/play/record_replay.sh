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

# One recording: the game in a window, play, two clicks on floor tiles, then a quit as the system asks for one.
record() {
  "$game" --content "$content" --store "$work/save.db" --fresh --seed 5 --lang en --window 1280x720 --software \
    --record "$work/walk.play" --print-hash >"$work/window.txt" 2>"$work/window.log" &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)
  # The main menu's play button (world -2.6, -2.5), then the loader fades into the day and Vera gets
  # out of bed before the next tap counts.
  sleep 1
  xdotool mousemove --window "$window" 453 540 click 1
  sleep 4
  for at in "700 420" "520 380"; do
    xdotool mousemove --window "$window" $at click 1
    sleep 3
  done
  kill -TERM "$game_pid"
  wait "$game_pid"
  game_pid=""
}
# On a loaded machine the first click can come before the window takes input; such a recording
# shows too few taps and is made again, so a real fault still fails every try.
for try in 1 2 3; do
  record
  [ "$(grep -c '^tap_at' "$work/walk.play" || true)" -ge 3 ] && break
  echo "record_replay: try $try recorded too few taps"
done

recorded=$(grep '^scene state' "$work/window.txt" || true)
replayed=$("$game" --headless --content "$content" --script "$work/walk.play" --print-hash 2>"$work/replay.log" \
  | grep '^scene state' || true)
taps=$(grep -c '^tap_at' "$work/walk.play" || true)
# The clicks must have walked her somewhere, or the digests agree about nothing.
cp "$work/walk.play" "$work/walked.play"
echo 'expect_class_field Character PosInMap != [2,2]' >>"$work/walked.play"
walked=0
"$game" --headless --content "$content" --script "$work/walked.play" 2>>"$work/replay.log" || walked=$?
echo "recording: $work/walk.play ($taps taps)"
echo "window: $recorded"
echo "replay: $replayed"
watched=$(timeout 60 "$game" --content "$content" --software --store "$work/watched.db" --script "$work/walk.play" --print-hash \
  2>"$work/watched.log" | grep '^scene state' || true)
echo "watched: $watched"
if [ "$walked" -ne 0 ]; then cat "$work/replay.log"; fi
# The window's log lies beside its save file, none in the player's folder.
untouched=$(find "$XDG_DATA_HOME" -type f | head -3)
if [ -n "$untouched" ]; then echo "record_replay: the player's folder got $untouched"; fi
[ -s "$work/mindrooms.log" ] || echo "record_replay: no mindrooms.log beside the save"
[ -z "$untouched" ] && [ -s "$work/mindrooms.log" ] &&
[ "$taps" -ge 3 ] && [ "$walked" -eq 0 ] && [ -n "$recorded" ] && [ "$recorded" = "$replayed" ] &&
  [ "$recorded" = "$watched" ]
