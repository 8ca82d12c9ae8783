#!/usr/bin/env bash
# A FIFO as the play script is refused at once, naming it: reading it would wait for a writer forever.
# Usage: refused_scripts.sh GAME CONTENT
set -euo pipefail
game=$1
content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/pipe.play"
script="$work/pipe.play"
status=0
timeout 20 "$game" --headless --content "$content" --script "$script" 2>"$work/err.txt" || status=$?
if [ "$status" -eq 124 ]; then echo "the game waited for the FIFO instead of refusing it"; exit 1; fi
cat "$work/err.txt"
[ "$status" -eq 2 ] && grep -q "$script: not a regular file" "$work/err.txt"
