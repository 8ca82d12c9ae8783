#!/usr/bin/env bash
# Runs the game twice with the same arguments and fails unless both runs end in the same scene digest.
set -euo pipefail
first=$("$@" --print-hash 2>/dev/null | grep '^scene state')
second=$("$@" --print-hash 2>/dev/null | grep '^scene state')
echo "first:  $first"
echo "second: $second"
[ -n "$first" ] && [ "$first" = "$second" ]
