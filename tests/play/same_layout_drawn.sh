#!/usr/bin/env bash
# Plays a script headless as it is (nothing drawn) and once more with a screenshot at its end (text
# drawn with the real font), and fails unless both end in the same scene digest: bubbles and choice
# buttons are laid out alike whether or not anything is drawn.
# Usage: same_layout_drawn.sh GAME CONTENT SCRIPT [game arguments]
set -euo pipefail
game=$1
content=$2
script=$3
shift 3
work=$(mktemp -d)
# Beside the original, so that its includes still resolve.
drawn="$(dirname "$script")/.drawn_$$_$(basename "$script")"
trap 'rm -rf "$work" "$drawn"' EXIT
{ cat "$script"; echo "screenshot $work/end.png"; } >"$drawn"
run() {
  "$game" --headless --content "$content" --script "$1" --print-hash "${@:3}" >"$work/$2.txt" 2>"$work/$2.log" || {
    echo "same_layout_drawn: the $2 run failed" >&2
    cat "$work/$2.log" >&2
    exit 1
  }
  grep '^scene state' "$work/$2.txt" || true
}
plain=$(run "$script" plain "$@")
shot=$(run "$drawn" drawn "$@")
echo "nothing drawn: $plain"
echo "drawn:         $shot"
[ -s "$work/end.png" ] || { echo "same_layout_drawn: no screenshot was written"; exit 1; }
[ -n "$plain" ] && [ "$plain" = "$shot" ]
