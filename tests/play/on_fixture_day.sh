#!/usr/bin/env bash
# Runs a play script on the demo content with the fixture day in place of Day_1: the demo is copied to a
# scratch folder and tests/fixture/days laid over it. Usage: on_fixture_day.sh GAME CONTENT OVERLAY SCRIPT
set -euo pipefail
game=$1 content=$2 overlay=$3 script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
rm -rf "$work/content/rooms/Day_1"
cp -r "$overlay/." "$work/content/"
"$game" --headless --content "$work/content" --script "$script" --seed 3
