#!/usr/bin/env bash
# The demo with the untranslated placeholder left in one label wording and one dialogue line fails the
# check with both places named; the demo itself passes. Usage: placeholder_in_demo.sh BINARY CONTENT_DIR
set -euo pipefail
binary=$1 content=$2
"$binary" --check --content "$content" >/dev/null
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$content"/. "$copy"
sed -i 's/"En": "Hall"/"En": "Text in localization"/' "$copy/rooms/Day_1/Hall.json"
nina="$copy/StreamingAssets/Dialoge/Day_1/Hall/Neighbour/Standart/ru_RU.txt"
sed -i '2s/.*/1) Text in localization/' "$nina"
set +e
out=$("$binary" --check --content "$copy" 2>&1)
rc=$?
set -e
echo "$out"
[ "$rc" -eq 2 ] || { echo "expected exit 2, got $rc"; exit 1; }
grep -q 'rooms/Day_1/Hall.json: object "Day_1/Hall/Signs/HallPlate/Label": component "TextLocalisation": field "En": the placeholder' <<<"$out"
grep -q 'Dialoge/Day_1/Hall/Neighbour/Standart/ru_RU.txt:2: the placeholder' <<<"$out"
