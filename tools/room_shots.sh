#!/usr/bin/env bash
# One picture of every room of every day, and of every speech bubble and choice of each room's
# talkers (their first branch, first option at each choice), in Russian and English: the whole game to
# look over in a minute. Rooms come from the day files' room lists and talkers from the dialogue
# folders, so rooms added later are pictured without editing this.
# Usage: tools/room_shots.sh [OUT_DIR [BINARY [CONTENT_DIR]]]   (defaults: build/room_shots,
# build/src/app/mindrooms, content). Exit 1 when a room could not be pictured.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/room_shots}")
binary=$(realpath "${2:-build/src/app/mindrooms}")
content=$(realpath "${3:-content}")
mkdir -p "$out"
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
[ -n "${ROOM_SHOTS_KEEP:-}" ] && trap - EXIT && echo "scripts in $scripts"

# Each script starts on a save that continues in its room (as a player reopening the app there and
# tapping play on the main menu).
python3 - "$content" "$out" "$scripts" <<'PY'
import json, os, re, sys

content, out, scripts = sys.argv[1:4]
days_dir = os.path.join(content, "days")
dialogues = os.path.join(content, "StreamingAssets", "Dialoge")
LANGS = {"ru": "ru_RU", "en": "en_US"}


def day_key(name):
    m = re.search(r"(\d+)$", name)
    return (int(m.group(1)) if m else 1 << 30, name)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def opening(lang, day, room):
    return ["language " + lang, "set_store SavedDayName " + quoted(day), "set_store SavedRoomName " + quoted(room),
            "wait_until_active /MainMenu/Buttons/PlayButton 2", "tap /MainMenu/Buttons/PlayButton",
            "wait_until Character isActive true 10", "wait 0.5"]


def branch_lines(day, room, talker, branch, code):
    path = os.path.join(dialogues, day, room, talker, branch, code + ".txt")
    try:
        with open(path, encoding="utf-8") as f:
            return [line for line in f.read().split("\n") if line.strip()]
    except OSError:
        return []


def talk_steps(day, room, talker, code, shot):
    """Taps through the first branch: a shot of each typed bubble, of each choice, option 1 taken."""
    steps = ["walk_to name:%s 30" % talker, "wait_until SayText Appearance true 10"]
    branch, seen, n = "Standart", set(), 0
    while branch and branch not in seen and n < 40:
        seen.add(branch)
        lines = branch_lines(day, room, talker, branch, code)
        branch = None
        for i, line in enumerate(lines):
            n += 1
            if line.startswith("S)"):
                steps += ["wait 0.6", "screenshot " + quoted(shot(n)), "choose 1"]
                first = line[2:].split("/")[0]
                m = re.search(r"\{(\w+)\}", first)
                branch = m.group(1) if m else None
                if branch:
                    steps += ["wait_until SayText Appearance true 3"]
                break
            steps += ["wait_until SayText Appearance false 20", "wait 0.3", "screenshot " + quoted(shot(n))]
            steps += ["tap tag:SayPanel"]
            if i + 1 < len(lines) and not lines[i + 1].startswith("S)"):
                steps += ["wait_until SayText Appearance true 3"]
    return steps


jobs = []
for day_file in sorted((f for f in os.listdir(days_dir) if f.endswith(".json")), key=day_key):
    with open(os.path.join(days_dir, day_file), encoding="utf-8") as f:
        day_json = json.load(f)
    day = day_json.get("name", day_file[:-5])
    for room in day_json.get("rooms", []):
        talkers = sorted(os.listdir(os.path.join(dialogues, day, room))) if os.path.isdir(
            os.path.join(dialogues, day, room)) else []
        for lang, code in LANGS.items():
            stem = "%s_%s" % (day, room)
            jobs.append(("%s_%s" % (stem, lang), opening(lang, day, room) +
                         ["screenshot " + quoted(os.path.join(out, "%s_%s.png" % (stem, lang)))]))
            for talker in talkers:
                def shot(n, t=talker):
                    return os.path.join(out, "%s_%s_%02d_%s.png" % (stem, t, n, lang))
                jobs.append(("%s_%s_%s" % (stem, talker, lang),
                             opening(lang, day, room) + talk_steps(day, room, talker, code, shot)))
for name, steps in jobs:
    with open(os.path.join(scripts, name + ".play"), "w", encoding="utf-8") as f:
        f.write("\n".join(steps) + "\n")
PY

# A talk whose file takes another way than option 1 ends its script early: the shots so far stay.
# A room's own picture must be written.
failed=0
run() {
    "$binary" --headless --content "$content" --script "$1" --seed 1 >"${1%.play}.out" 2>&1 || true
}
export -f run
export binary content
ls "$scripts"/*.play | xargs -P "${JOBS:-4}" -I{} bash -c 'run {}'
for script in "$scripts"/*.play; do
    name=$(basename "$script" .play)
    if [[ $name =~ _(ru|en)$ ]] && ! grep -q '^walk_to' "$script"; then
        if [ ! -s "$out/$name.png" ]; then
            echo "room_shots: no picture of ${name}:" >&2
            tail -3 "${script%.play}.out" >&2
            failed=1
        fi
    fi
done
echo "room_shots: $(ls "$out"/*.png | wc -l) pictures in $out"
exit $failed
