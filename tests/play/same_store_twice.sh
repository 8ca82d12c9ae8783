#!/usr/bin/env bash
# Quits and starts the game again on one save file: the first run plays FIRST, the second SECOND.
# Usage: same_store_twice.sh GAME CONTENT FIRST SECOND
set -euo pipefail
game=$1 content=$2 first=$3 second=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --content "$content" --store "$work/save.db" --script "$first" --seed 3
"$game" --headless --content "$content" --store "$work/save.db" --script "$second" --seed 3
