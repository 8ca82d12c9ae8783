#!/usr/bin/env bash
# Quits and starts the game again on one save file: the first run plays FIRST, the second SECOND, and
# so on; each run is a new process on the store the one before committed.
# Usage: same_store_twice.sh GAME CONTENT FIRST SECOND [MORE...]
set -euo pipefail
game=$1 content=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$@"; do
    "$game" --headless --content "$content" --store "$work/save.db" --script "$script" --seed 3
done
