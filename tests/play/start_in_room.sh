#!/usr/bin/env bash
# Plays on a copy of the demo content whose Day_1 starts in ROOM instead of the Bedroom: for rooms that
# no door leads to yet. Usage: start_in_room.sh ROOM CONTENT_DIR BINARY ARGS... (the copy is passed on
# as --content).
set -euo pipefail
room=$1 content=$2 binary=$3
shift 3
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$content"/. "$copy"
for file in "$copy"/rooms/Day_1/*.json; do
    if [ "$(basename "$file" .json)" = "$room" ]; then
        sed -i '0,/^  "active": false,$/{/^  "active": false,$/d}' "$file"
    elif ! grep -q '^  "active": false,$' "$file"; then
        sed -i '1s/^{$/{\n  "active": false,/' "$file"
    fi
done
"$binary" --content "$copy" "$@"
