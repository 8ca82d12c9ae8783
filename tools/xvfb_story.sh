#!/usr/bin/env bash
# Plays the whole story in a real window under Xvfb by mouse clicks (xdotool) while the game records
# it with --record, then replays the recording headless and checks that both reach the end card with
# the same scene digest.
#
# Where and when to click comes from the story's play script run headless first with trace_pointer:
# each tap's canvas pixel and frame, and the log lines in between, which the window's own log must
# show before the next click (so a slow window is waited for, never clicked ahead of). What a player
# reads off the screen and a script forces (the symbol to find on the study's plate, the fight's
# answers and the moment the marker crosses its zone) the driver reads from the window's log as it
# plays, since its random draws are its own.
#
# Usage: tools/xvfb_story.sh [en|ru [OUT_DIR [BINARY [CONTENT_DIR]]]]   (defaults: en, build/xvfb_story,
# build/src/app/mindrooms, content). Keeps the recording, the trace and the logs in OUT_DIR.
# Exit 0 when the window reached the end card and the replay ended in the same digest.
set -euo pipefail
cd "$(dirname "$0")/.."
lang=${1:-en}
out=$(realpath -m "${2:-build/xvfb_story}")
game=$(realpath "${3:-build/src/app/mindrooms}")
content=$(realpath "${4:-content}")
seed=${XVFB_STORY_SEED:-11}
story=tests/play/story_$lang.play
[ -f "$story" ] || { echo "xvfb_story: no $story"; exit 64; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "xvfb_story: $tool is not installed (apt-get install xvfb xdotool)"; exit 3; }
done
rm -rf "$out"
mkdir -p "$out"

# 1. The story as one script without its expectations and pictures, tracing every pointer event.
python3 - "$story" "$out/trace.play" <<'PY'
import os, re, sys
src, dst = sys.argv[1:3]
out = []
def read(path):
    for line in open(path, encoding="utf-8").read().split("\n"):
        s = line.strip()
        if s.startswith("include "):
            read(os.path.join(os.path.dirname(path), s.split(None, 1)[1]))
        elif s.startswith(("expect_", "screenshot ")):
            continue
        else:
            out.append(line)
read(src)
# Tracing starts before the first step that plays.
first = next(i for i, l in enumerate(out) if l.strip() and not l.strip().startswith("#")
             and not re.match(r"(seed|language|set_store|force_random)\b", l.strip()))
out.insert(first, "trace_pointer")
open(dst, "w", encoding="utf-8").write("\n".join(out) + "\n")
PY
if ! "$game" --headless --content "$content" --script "$out/trace.play" --seed "$seed" >"$out/trace.txt" 2>"$out/trace.log"; then
  echo "xvfb_story: the traced story did not hold headless"; tail -5 "$out/trace.log"; exit 1
fi
echo "trace: $(grep -c '^pointer .* press ' "$out/trace.txt") presses over $(tail -1 "$out/trace.txt" | cut -d' ' -f2) frames"

# 2. A display nobody else uses on a shared machine, and the game in a window on it.
display=""
for n in $(seq $((100 + $$ % 500)) 700); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
export XDG_DATA_HOME="$out/user"
mkdir -p "$XDG_DATA_HOME"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

start=$(date +%s)
# 3. The clicks.
status=0
python3 - "$out" "$game" "$content" "$lang" "$seed" <<'PY' || status=$?
import json, os, re, signal, subprocess, sys, time

out, game, content, lang, seed = sys.argv[1:6]
trace_file = os.path.join(out, "trace.txt")
log_file = os.path.join(out, "mindrooms.log")
SYNC_LIMIT = 20.0    # seconds a log line may take to show in the window


def xdo(*args):
    subprocess.run(["xdotool", *args], check=False)


def move(x, y):
    xdo("mousemove", "--window", session["window"], str(int(round(x))), str(int(round(y))))


def click(x, y):
    move(x, y)
    xdo("click", "1")


# The timeline of the headless run.
events = []
for line in open(trace_file, encoding="utf-8", errors="replace"):
    line = line.rstrip("\n")
    if line.startswith("pointer "):
        _, f, phase, wx, wy, px, py, path = line.split(" ", 7)
        events.append({"kind": "pointer", "frame": int(f), "phase": phase, "world": (float(wx), float(wy)),
                       "px": (float(px), float(py)), "path": path})
    elif line.startswith("restart "):
        events.append({"kind": "restart", "frame": int(line.split()[1])})
    elif line.startswith("log "):
        _, f, text = (line.split(" ", 2) + [""])[:3]
        events.append({"kind": "log", "frame": int(f), "text": text})


def is_fight(path):
    return path.startswith("Fight") and "(Clone)" in path.split("/")[0]


# The fight camera's mapping from world to canvas pixels, fitted on the fight's taps.
def fit(pairs):
    n = len(pairs)
    mx = sum(p[0] for p in pairs) / n
    my = sum(p[1] for p in pairs) / n
    var = sum((p[0] - mx) ** 2 for p in pairs)
    a = sum((p[0] - mx) * (p[1] - my) for p in pairs) / var if var else 0.0
    return a, my - a * mx


fight_taps = [e for e in events if e["kind"] == "pointer" and is_fight(e["path"])]
fx = fit([(e["world"][0], e["px"][0]) for e in fight_taps]) if fight_taps else (0, 0)
fy = fit([(e["world"][1], e["px"][1]) for e in fight_taps]) if fight_taps else (0, 0)


def fight_pixel(wx, wy):
    return fx[0] * wx + fx[1], fy[0] * wy + fy[1]


def first_tap(pattern):
    for e in events:
        if e["kind"] == "pointer" and e["phase"] == "press" and re.search(pattern, e["path"]):
            return e
    return None


# Where a tap on the needed symbol lands relative to where the log places it, per fighter.
answer_offset = {}
last_needed = None
for e in events:
    if e["kind"] == "log" and e["text"].startswith("NeededSumbol "):
        m = re.match(r"NeededSumbol (\d) at (\S+) (\S+)", e["text"])
        last_needed = (float(m.group(2)), float(m.group(3)))
    elif e["kind"] == "pointer" and e["phase"] == "press" and e["path"].endswith("/NeededSumbol") and last_needed:
        fighter = re.search(r"(Fighter_\d)", e["path"]).group(1)
        answer_offset.setdefault(fighter, (e["world"][0] - last_needed[0], e["world"][1] - last_needed[1]))

# The study's plate: which button carries which symbol, and where the buttons are.
study = json.load(open(os.path.join(content, "rooms", "Day_3", "Study.json"), encoding="utf-8"))
button_symbol, symbols = {}, []


def walk(o):
    global symbols
    for c in o.get("components", []):
        if c.get("class") == "Puzzle_3":
            symbols = c["fields"]["Symbols"]
    if re.fullmatch(r"Button_\d", o.get("name", "")):
        for child in o.get("children", []):
            for c in child.get("components", []):
                if c.get("class") == "SpriteRenderer":
                    button_symbol[int(o["name"][-1])] = c["fields"].get("sprite")
    for child in o.get("children", []):
        walk(child)


walk(study)
button_px = {}
for e in events:
    m = re.search(r"Symbols/LookObj/Board/Grid/Row/Button_(\d)$", e["path"]) if e["kind"] == "pointer" else None
    if m:
        button_px[int(m.group(1))] = e["px"]
if len(button_px) >= 2:
    known = sorted(button_px)
    (i0, (x0, y0)), (i1, (x1, y1)) = (known[0], button_px[known[0]]), (known[-1], button_px[known[-1]])
    step = ((x1 - x0) / (i1 - i0), (y1 - y0) / (i1 - i0))
    for i in range(len(button_symbol)):
        button_px.setdefault(i, (x0 + step[0] * (i - i0), y0 + step[1] * (i - i0)))


# The window's log, read as it grows: each line with the moment the driver first saw it.
class WindowLog:
    def __init__(self, path):
        self.path, self.lines, self.buf, self.fh = path, [], "", None

    def poll(self):
        if self.fh is None:
            if not os.path.exists(self.path):
                return
            self.fh = open(self.path, encoding="utf-8", errors="replace")
        chunk = self.fh.read()
        if chunk:
            now = time.monotonic()
            self.buf += chunk
            *done, self.buf = self.buf.split("\n")
            for d in done:
                self.lines.append((now, d[len("[warning] "):] if d.startswith("[warning] ") else d))

    def wait_for(self, test, start, limit):
        """Index of the first line at or after `start` that passes `test`, or None after `limit` s."""
        end = time.monotonic() + limit
        i = start
        while True:
            self.poll()
            while i < len(self.lines):
                if test(self.lines[i][1]):
                    return i
                i += 1
            if time.monotonic() > end or not alive():
                return None
            time.sleep(0.005)


# The game in its window: started on a fresh save, and after each of the story's restarts started
# again on the same save (the app closed and reopened), each session recording its own script.
session = {"proc": None, "window": None, "n": 0}
# The GPU path (Mesa under Xvfb) keeps up with 60 frames a second where the software one may not.
render = os.environ.get("XVFB_STORY_RENDER", "").split()


def launch():
    session["n"] += 1
    n = session["n"]
    args = [game, "--content", content, "--store", os.path.join(out, "save.db"), "--seed", seed, "--lang", lang,
            "--window", "1280x720", *render, "--record", os.path.join(out, "session_%d.play" % n), "--print-hash"]
    if n == 1:
        args.append("--fresh")
    session["proc"] = subprocess.Popen(args, stdout=open(os.path.join(out, "window_%d.txt" % n), "w"),
                                       stderr=open(os.path.join(out, "window_%d.err" % n), "w"))
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(session["proc"].pid)],
                           capture_output=True, text=True, timeout=60).stdout.split()
    session["window"] = found[0] if found else None


def close():
    """The system asks the game to quit, as closing the app does: the save is written."""
    proc = session["proc"]
    if proc and proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def alive():
    return session["proc"] is not None and session["proc"].poll() is None


try:
    launch()
    wlog = WindowLog(log_file)
    cursor = 0

    # Lines the two runs share in the same order: a step's own lines, not those that carry random draws
    # or belong to the headless run alone.
    def syncable(text):
        return bool(text) and not text.startswith(
            ("Screenshot", "Play script", "AttakZone", "NeededSumbol", "OP ", "EndAttak", "HotspotReveal"))


    def fight(start_cursor):
        """Wins the fight the window shows: attack at level 1, timed from the zone's place, answer every
        enemy attack with the needed symbol. Returns the log cursor after "FightExit"."""
        attack = first_tap(r"StandartButtons/Attack$")["px"]
        level = first_tap(r"AttakLevels/Level_1$")["px"]
        panel = first_tap(r"/AttakPanel$")["px"]
        cur = start_cursor
        deadline = time.monotonic() + 300
        speed = 4.0 / 1.1  # the level-1 marker's sweep, units per second, from -2
        while time.monotonic() < deadline:
            wlog.poll()
            end = next((i for i in range(cur, len(wlog.lines)) if wlog.lines[i][1] == "FightExit"), None)
            if end is not None:
                return end + 1
            if any("Das ist End" in t for _, t in wlog.lines[cur:]):
                print("xvfb_story: Vera lost the fight")
                return None
            click(*attack)
            time.sleep(0.5)
            click(*level)
            z = wlog.wait_for(lambda t: t.startswith("AttakZone "), cur, 3)
            if z is None:
                time.sleep(1.0)
                continue
            # Two passes of the marker: the first tells how fast the window really plays (a pass is 2.2 s
            # of game time), the second is the one to stop in its zone's middle.
            z2 = wlog.wait_for(lambda t: t.startswith("AttakZone "), z + 1, 6)
            if z2 is None:
                cur = z + 1
                continue
            period = wlog.lines[z2][0] - wlog.lines[z][0]
            seen, text = wlog.lines[z2]
            cur = z2 + 1
            x = float(text.split()[1])
            at = seen + ((x + 2.0) / speed - 0.02) * period / 2.2
            time.sleep(max(0.0, at - time.monotonic()))
            click(*panel)
            # The enemies answer in turn; each attack shows its symbol row until the last has ended.
            quiet_since = time.monotonic()
            while time.monotonic() - quiet_since < 2.5:
                wlog.poll()
                hit = next((i for i in range(cur, len(wlog.lines))
                            if wlog.lines[i][1].startswith(("NeededSumbol ", "FightExit"))), None)
                if hit is None:
                    time.sleep(0.02)
                    continue
                cur = hit
                seen, text = wlog.lines[hit]
                if text == "FightExit":
                    break
                cur = hit + 1
                m = re.match(r"NeededSumbol (\d) at (\S+) (\S+)", text)
                # Whose panel: the fighters attack in order, the first living one first.
                wx, wy = float(m.group(2)), float(m.group(3))
                best = None
                for name, (dx, dy) in answer_offset.items():
                    px = fight_pixel(wx + dx, wy + dy)
                    best = best or px
                    if abs(dx) + abs(dy) < 1.0:
                        best = px
                time.sleep(max(0.0, seen + 0.45 - time.monotonic()))
                click(*best)
                quiet_since = time.monotonic()
            time.sleep(0.6)
        print("xvfb_story: the fight did not end")
        return None


    class FrameClock:
        """When the next click is due: as many frames after the last shared moment (a click sent, or a
        log line the window showed) as headless had, at the pace the window really plays. The pace is
        read from the window's recording (written as it plays: each click with its frame), so a window
        that runs slow is waited for."""

        MARGIN = 20  # frames

        def __init__(self, path, start_frame):
            self.path, self.rates, self.events = path, [], 0
            first = wlog.wait_for(lambda t: True, 0, 60)
            began = wlog.lines[first][0] if first is not None else time.monotonic()
            # A wider margin before the session's first click.
            self.anchor = (began, start_frame - 30)

        def _read(self):
            frames, marks = 0, []
            try:
                text = open(self.path, encoding="utf-8").read()
            except OSError:
                return []
            for line in text.split("\n"):
                word = line.split(" ", 1)[0]
                if word == "wait_frames":
                    frames += int(line.split()[1])
                elif word in ("tap_at", "press", "release", "drag"):
                    marks.append(frames)
                    frames += 2 if word == "tap_at" else 1
            return marks

        def sent(self, wall, headless_frame, wait=True):
            """A click sent at `wall`: waits until the recording shows it, which is when the window played
            it, and notes the window's pace. A press held down is written only with the next event."""
            self.anchor = (wall, headless_frame)
            end = time.monotonic() + (2.0 if wait else 0.0)
            while time.monotonic() < end:
                marks = self._read()
                if len(marks) > self.events:
                    self.events = len(marks)
                    now = time.monotonic()
                    self.anchor = (now, headless_frame)
                    self.rates.append((now, marks[-1]))
                    return
                time.sleep(0.005)

        def seen(self, wall, headless_frame):
            if headless_frame >= self.anchor[1]:
                self.anchor = (max(wall, self.anchor[0]), headless_frame)

        def rate(self):
            """The window's frames per wall second, as a share of 60: the slowest of its last stretches
            between clicks (at most 1; a window only ever falls behind the wall's clock)."""
            shares = []
            t1, w1 = None, None
            for t0, w0 in reversed(self.rates):
                if t1 is not None and t1 - t0 >= 1.5:
                    shares.append((w1 - w0) / ((t1 - t0) * 60.0))
                    t1, w1 = t0, w0
                    if len(shares) == 3:
                        break
                elif t1 is None:
                    t1, w1 = t0, w0
            return min(1.0, max(0.3, min(shares))) if shares else 0.8

        def due(self, headless_frame):
            t, h = self.anchor
            return t + (headless_frame - h + self.MARGIN) / (60.0 * self.rate())

        def skip_recorded(self):
            self.events = len(self._read())

    i = 0
    played = 0
    clock = FrameClock(os.path.join(out, "session_1.play"), 0)
    while i < len(events):
        if not alive():
            break
        e = events[i]
        if e["kind"] == "restart":
            close()
            # Kept aside first, so the next session's log is never mistaken for this one's.
            os.replace(log_file, os.path.join(out, "session_%d.log" % session["n"]))
            launch()
            wlog, cursor = WindowLog(log_file), 0
            clock = FrameClock(os.path.join(out, "session_%d.play" % session["n"]), e["frame"])
            i += 1
            continue
        if e["kind"] == "log":
            # A line the window must have shown before the next click.
            if syncable(e["text"]):
                found = wlog.wait_for(lambda t, want=e["text"]: t == want, cursor, SYNC_LIMIT)
                if found is None:
                    print(f"xvfb_story: the window never logged \"{e['text']}\" (headless frame {e['frame']}); going on")
                else:
                    cursor = found + 1
                    clock.seen(wlog.lines[found][0], e["frame"])
            i += 1
            continue
        if is_fight(e["path"]):
            cursor = fight(cursor)
            if cursor is None:
                sys.exit(1)
            # Past the headless fight, on its timeline again from its end.
            while i < len(events) and not (events[i]["kind"] == "log" and events[i]["text"] == "FightExit"):
                i += 1
            clock.skip_recorded()
            clock.seen(wlog.lines[cursor - 1][0], events[i]["frame"] if i < len(events) else 0)
            i += 1
            continue
        time.sleep(max(0.0, clock.due(e["frame"]) - time.monotonic()))
        x, y = e["px"]
        if re.search(r"Symbols/LookObj/Board/Grid/Row/Button_\d$", e["path"]) and e["phase"] == "press":
            # The plate shows the symbol to find: the button carrying it.
            op = next((int(t.split()[1]) for _, t in reversed(wlog.lines) if t.startswith("OP ")), None)
            want = symbols[op] if op is not None and op < len(symbols) else None
            b = next((b for b, sym in button_symbol.items() if sym == want), None)
            x, y = button_px.get(b, e["px"])
        nxt = events[i + 1] if i + 1 < len(events) else None
        sent = time.monotonic()
        held = False
        if e["phase"] == "press" and nxt and nxt["kind"] == "pointer" and nxt["phase"] == "release" \
                and nxt["frame"] == e["frame"] + 1 and nxt["px"] == e["px"]:
            click(x, y)
            i += 2
        elif e["phase"] == "press":
            move(x, y)
            xdo("mousedown", "1")
            held = True
            i += 1
        elif e["phase"] == "move":
            move(x, y)
            i += 1
        else:
            move(x, y)
            xdo("mouseup", "1")
            i += 1
        played += 1
        if alive():
            clock.sent(sent, e["frame"], wait=not held)

    # The last press closes the game from the end card.
    for _ in range(100):
        if not alive():
            break
        time.sleep(0.1)
    xdo("mouseup", "1")
    print(f"driver: {played} pointer actions in {session['n']} sessions")
    if alive():
        close()
        sys.exit(2)
    open(os.path.join(out, "sessions"), "w").write(str(session["n"]))
finally:
    close()
PY
echo "window: $(( $(date +%s) - start )) s"

# 4. What each window session played, replayed headless on the save it began with: the same digest,
# and the last session closes the game from the end card.
[ "$status" -eq 0 ] || { echo "xvfb_story: the driver stopped ($status)"; exit 1; }
sessions=$(cat "$out/sessions")
ok=1
for n in $(seq "$sessions"); do
  recorded=$(grep '^scene state' "$out/window_$n.txt" || true)
  replayed=$("$game" --headless --content "$content" --script "$out/session_$n.play" --print-hash --verbose \
    2>"$out/replay_$n.log" | grep '^scene state' || true)
  echo "session $n: $(grep -c '^tap_at' "$out/session_$n.play" || true) taps; window $recorded; replay $replayed"
  [ -n "$recorded" ] && [ "$recorded" = "$replayed" ] || ok=0
done
grep -q 'Exit$' "$out/mindrooms.log" || { echo "xvfb_story: the window never closed from the end card"; ok=0; }
grep -q 'Exit$' "$out/replay_$sessions.log" || { echo "xvfb_story: the replay never closed from the end card"; ok=0; }
[ "$ok" -eq 1 ]
