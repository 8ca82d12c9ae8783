#!/usr/bin/env bash
# Plays the whole story in a real window under Xvfb by mouse clicks (xdotool) while the game records
# each session with --record, then replays every recording headless: each must end in the digest its
# window ended in, and the last must close the game from the end card. The clicks follow the story's
# play script; when to click the driver asks the window's game itself (--probe), which only reads.
#
# Usage: tools/xvfb_story.sh [en|ru [OUT_DIR [BINARY [CONTENT_DIR]]]]   (defaults: en, build/xvfb_story,
# build/src/app/mindrooms, content). Keeps the recordings and logs in OUT_DIR; prints a summary.
# XVFB_STORY_SEED (default 11) seeds the window; XVFB_STORY_RENDER adds game flags (e.g. --software).
# Exit 0 when the window reached the end card and every replay matched.
set -euo pipefail
cd "$(dirname "$0")/.."
lang=${1:-en}
out=$(realpath -m "${2:-build/xvfb_story}")
game=$(realpath "${3:-build/src/app/mindrooms}")
content=$(realpath "${4:-content}")
story=${XVFB_STORY_SCRIPT:-tests/play/story_$lang.play}
[ -f "$story" ] || { echo "xvfb_story: no $story"; exit 64; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "xvfb_story: $tool is not installed (apt-get install xvfb xdotool)"; exit 3; }
done
rm -rf "$out"
mkdir -p "$out/user"

# A display nobody else uses on a shared machine.
display=""
for n in $(seq $((100 + $$ % 500)) 700); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=$display
# The player's own folder, here a scratch one: the tool's games leave it untouched.
export XDG_DATA_HOME="$out/user"
# The end card's credits link opens a page: here it is noted instead of starting a browser, and the
# opening succeeds as the headless replay's does.
mkdir -p "$out/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened_pages.txt"\n' "$out" >"$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

python3 tools/xvfb_story.py --game "$game" --content "$content" --lang "$lang" --script "$story" --out "$out" \
  --seed "${XVFB_STORY_SEED:-11}" --speed "${XVFB_STORY_SPEED:-2}" \
  --window "${XVFB_STORY_WINDOW:-640x360}" --render "${XVFB_STORY_RENDER:-}" ${XVFB_STORY_VERBOSE:+--verbose}
