#!/usr/bin/env python3
"""Plays a story play script in a real window by mouse clicks (xdotool), each session recorded with
--record, then replays every recording headless and checks it ends where the window ended.

The window's game runs with --probe: between its frames it answers what the driver asks (is this line
fully typed, is Vera standing, where is this object on the canvas) and never changes the game, so each
click is sent when a player would make it and every tap the recording holds came through X and SDL.
The driver follows the script step by step: its waits become questions, its taps clicks; `restart`
closes the app and opens it again on the same save, which starts the next recording. What the script
forces (random draws in the fight and on the study's symbol plate) the driver plays as a player does,
reading what the screen shows.

Run by tools/xvfb_story.sh, which starts Xvfb; see its usage line.
"""
import argparse
import ctypes
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import time

FPS = 60
CANVAS = (1280, 720)
OPS = {"==", "!=", "<", "<=", ">", ">=", "in", "contains"}
# How long a wait may take beyond its own limit before the window is taken to have gone astray: the
# driver starts each wait a few frames after the script would, so a little more is fair.
GRACE_FRAMES = 90
# Longer than a bubble that closes by itself takes to go (8 frames).
BUBBLE_PAUSE_FRAMES = 20


class DriverError(Exception):
    pass


# ---- The script, its includes in place.

def split_words(text):
    """The words of a step as the game's reader splits them: "..." quoted, {a, b} one word."""
    words, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
        elif c == "#":
            break
        elif c == '"':
            j, w = i + 1, ""
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    j += 1
                w += text[j]
                j += 1
            words.append(w)
            i = j + 1
        elif c == "{":
            j = text.find("}", i)
            j = n if j < 0 else j + 1
            words.append(text[i:j])
            i = j
        else:
            j = i
            while j < n and not text[j].isspace():
                j += 1
            words.append(text[i:j])
            i = j
    return words


def strip_comment(text):
    """The line without its comment; a '#' inside quotes stays."""
    quoted = False
    for i, c in enumerate(text):
        if c == '"' and (i == 0 or text[i - 1] != "\\"):
            quoted = not quoted
        elif c == "#" and not quoted:
            return text[:i].rstrip()
    return text.rstrip()


class Step:
    def __init__(self, where, text):
        self.where, self.text = where, text
        words = split_words(text)
        self.verb, self.args = words[0], words[1:]

    def __repr__(self):
        return f"{self.where}: {self.text}"


def read_script(path, out=None):
    out = [] if out is None else out
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            text = strip_comment(line).strip()
            if not text:
                continue
            step = Step(f"{os.path.relpath(path)}:{n}", text)
            if step.verb == "include":
                read_script(os.path.join(os.path.dirname(path), step.args[0]), out)
            else:
                out.append(step)
    return out


# ---- The game in its window.

class XPointer:
    """The mouse, moved and pressed through the X server's test extension as xdotool does, but from
    this process: a click reaches the game in a frame or two instead of an xdotool start's 100 ms."""

    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise OSError("cannot open the display")

    def act(self, at=None, button=None):
        """Moves to screen point `at` (if given), then "down", "up" or "click" (if given)."""
        if at is not None:
            self.xtst.XTestFakeMotionEvent(self.display, -1, int(at[0]), int(at[1]), 0)
        if button in ("down", "click"):
            self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        if button in ("up", "click"):
            self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


class XdotoolPointer:
    """The same through xdotool, where the X libraries cannot be loaded."""

    def act(self, at=None, button=None):
        words = ["mousemove", int(at[0]), int(at[1])] if at is not None else []
        words += {"down": ["mousedown", "1"], "up": ["mouseup", "1"], "click": ["click", "1"]}.get(button, [])
        subprocess.run(["xdotool", *[str(w) for w in words]], check=False)


def make_pointer():
    try:
        return XPointer()
    except OSError:
        return XdotoolPointer()


class Window:
    """One session: the game started with --record and --probe, asked questions on its stdin."""

    def __init__(self, args, n, fresh):
        self.n = n
        self.out = args.out
        self.recording = os.path.join(args.out, f"session_{n}.play")
        cmd = [args.game, "--content", args.content, "--store", os.path.join(args.out, "save.db"),
               "--lang", args.lang, "--window", args.window, "--record", self.recording, "--print-hash",
               "--probe", "--speed", str(args.speed)]
        if args.seed:
            cmd += ["--seed", args.seed]
        if fresh:
            cmd.append("--fresh")
        cmd += args.render
        self.err = open(os.path.join(args.out, f"window_{n}.err"), "w")
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err,
                                     text=True, bufsize=1)
        self.lines = queue.Queue()
        self.digest = None
        threading.Thread(target=self._read, daemon=True).start()
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.proc.pid)],
                               capture_output=True, text=True, timeout=60).stdout.split()
        if not found:
            raise DriverError(f"session {n}: no window showed")
        self.id = found[0]
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.id], capture_output=True,
                                  text=True).stdout
        size = {k: int(v) for k, v in re.findall(r"(X|Y|WIDTH|HEIGHT)=(-?\d+)", geometry)}
        w, h = size.get("WIDTH", CANVAS[0]), size.get("HEIGHT", CANVAS[1])
        # The canvas is letterboxed into the window, which lies at (X, Y) on the screen.
        self.scale = min(w / CANVAS[0], h / CANVAS[1])
        self.offset = (size.get("X", 0) + (w - CANVAS[0] * self.scale) / 2,
                       size.get("Y", 0) + (h - CANVAS[1] * self.scale) / 2)
        self.frame = self.events = self.last_event = 0

    def _read(self):
        for line in self.proc.stdout:
            line = line.rstrip("\n")
            if line.startswith("scene state "):
                self.digest = line
            self.lines.put(line)
        self.lines.put(None)

    def alive(self):
        return self.proc.poll() is None

    def ask(self, question, limit=30.0):
        """(ok, text) of one question; the frame counters are kept from its answer."""
        return self.ask_all([question], limit)[0]

    def ask_all(self, questions, limit=30.0):
        """The answers to questions sent together: the game answers them in the same frame."""
        try:
            self.proc.stdin.write("".join(q + "\n" for q in questions))
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise DriverError(f"session {self.n}: the game is gone (asked: {questions[0]})")
        return [self._answer(q, limit) for q in questions]

    def _answer(self, question, limit):
        end = time.monotonic() + limit
        while True:
            try:
                line = self.lines.get(timeout=max(0.01, end - time.monotonic()))
            except queue.Empty:
                raise DriverError(f"session {self.n}: no answer to \"{question}\" in {limit:.0f} s")
            if line is None:
                raise DriverError(f"session {self.n}: the game ended (asked: {question})")
            if not line.startswith("= "):
                continue
            _, frame, events, last, verdict, *rest = line.split(" ", 5) + [""]
            self.frame, self.events, self.last_event = int(frame), int(events), int(last)
            return verdict == "ok", (rest[0] if rest else "")

    def pixel(self, canvas_x, canvas_y):
        return (round(self.offset[0] + canvas_x * self.scale), round(self.offset[1] + canvas_y * self.scale))

    def xdo(self, *words):
        subprocess.run(["xdotool", *[str(w) for w in words]], check=False)

    def close(self):
        """The system asks the game to quit, as closing the app does: the save is written."""
        if self.alive():
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        # What it printed last (the digest) is read before the pipe goes.
        for _ in range(100):
            if self.digest or self.lines.empty() and self.proc.stdout.closed:
                break
            time.sleep(0.01)
        self.err.close()


# ---- Playing the script.

class Player:
    """Follows the script: what only looks or waits goes into the window game's plan, which it follows
    frame by frame; each tap waits for the plan before it, then is clicked."""

    def __init__(self, args):
        self.args = args
        self.win = None
        self.sessions = 0
        self.within = ""
        self.plan = []  # plan items not yet sent
        self.warnings = []
        self.clicks = 0
        self.forced = False  # the headless script forced random draws not yet past
        self.digests = []
        self.mouse = make_pointer()

    # -- sessions
    def launch(self):
        self.sessions += 1
        self.win = Window(self.args, self.sessions, fresh=self.sessions == 1)
        if self.within:
            self.plan.append(f"check restart within {self.within}")

    def close(self):
        if self.win:
            self.win.close()
            self.digests.append(self.win.digest)

    # -- the plan
    def follow(self, what="the plan", then=None):
        """Sends the plan and waits until the game has followed it to its end; tells the differences.
        `then`, a question, is asked along with each look, and its answer from the frame the plan was
        done at is returned (a tap's point saves a round trip)."""
        if self.plan:
            for item, (ok, text) in zip(self.plan, self.win.ask_all(["plan " + item for item in self.plan])):
                if not ok:
                    raise DriverError(f"the window refused the plan item \"{item}\": {text}")
            self.plan = []
        wall_end = time.monotonic() + 120
        while True:
            answers = self.win.ask_all(["planned"] + ([then] if then else []))
            ok, text = answers[0]
            if ok:
                break
            if text.startswith("failed "):
                self.tell_differences()
                raise DriverError(text[len("failed "):])
            if time.monotonic() > wall_end or not self.win.alive():
                raise DriverError(f"{what}: the window did not get there ({text})")
        if int(text.split()[1]) > 0:
            self.tell_differences()
        return answers[1] if then else None

    def tell_differences(self):
        while True:
            ok, text = self.win.ask("differed")
            if not ok:
                return
            if self.forced:
                text += " (the headless script forced random draws here)"
            self.warnings.append(text)
            print("  window differs:", text, flush=True)

    def check_now(self, line):
        return self.win.ask("check " + line)

    def warn(self, step, text):
        message = f"{step.where}: {step.text}: {text}"
        self.warnings.append(message)
        print("  window differs:", message, flush=True)

    # -- the pointer
    def point(self, line, step, tries_frames=60):
        """Canvas point of an input step once the plan is done, asked until the object shows (at most
        `tries_frames`)."""
        ok, text = self.follow(str(step), then="point " + line)
        start = self.win.frame
        while True:
            if not ok:
                ok, text = self.win.ask("point " + line)
            if ok:
                x, y = map(float, text.split()[:2])
                return x, y
            if self.win.frame - start > tries_frames:
                raise DriverError(f"{step}: nowhere to tap in the window ({text})")
            ok = False

    def xdo_at(self, p, button=None):
        self.mouse.act(self.win.pixel(*p) if p is not None else None, button)

    def click(self, p, step, wait=True):
        """A click once the plan before it is done; what comes next in the plan starts at the frame
        that took its release."""
        if self.plan:
            self.follow(str(step))
        before = self.win.events
        self.xdo_at(p, "click")
        self.clicks += 1
        self.plan.append(f"events {before + 2}")
        if wait:
            self.follow(str(step))

    def press(self, p, step):
        if self.plan:
            self.follow(str(step))
        before = self.win.events
        self.xdo_at(p, "down")
        self.clicks += 1
        self.plan.append(f"events {before + 1}")

    def release(self, p, step):
        self.follow(str(step))
        before = self.win.events
        self.xdo_at(p, "up")
        self.plan.append(f"events {before + 1}")

    # -- the steps
    def run(self, steps):
        self.launch()
        i = 0
        while i < len(steps):
            step = steps[i]
            if step.verb == "within" and fight_block(step):
                i = self.fight(steps, i)
                continue
            if is_plate_tap(step) and self.forced:
                self.plate_tap(steps, i)
                i += 1
                continue
            self.step(step)
            if self.args.verbose and self.win.alive():
                print(f"  [{self.win.frame}] {step}", flush=True)
            i += 1
        try:
            self.follow("the end")
        except DriverError as error:
            # The last press closes the game from the end card, maybe before the plan's last check:
            # its answers stop as it goes, a moment before the process has gone.
            try:
                self.win.proc.wait(10)
            except subprocess.TimeoutExpired:
                raise error from None
        # The window goes by itself.
        for _ in range(300):
            if not self.win.alive():
                break
            time.sleep(0.05)
        ended = not self.win.alive()
        self.close()
        return ended

    @staticmethod
    def limit_frames(step, at, default=10.0):
        limit = default
        if len(step.args) > at:
            try:
                limit = float(step.args[at])
            except ValueError:
                pass
        return round(limit * FPS) + GRACE_FRAMES

    @staticmethod
    def where(step):
        return step.where.replace(" ", "_")

    def step(self, step):
        v, a = step.verb, step.args
        if v in ("seed", "language", "trace_pointer", "note", "screenshot"):
            return
        if v == "set_store":
            self.warn(step, "a window cannot be given a stored value; left out")
            return
        if v == "force_random":
            self.forced = True
            return
        if v == "within":
            self.within = a[0] if a else ""
            self.plan.append(f"check {self.where(step)} {step.text}")
            return
        if v == "restart":
            self.follow(str(step))
            self.close()
            self.launch()
            return
        if v == "wait":
            self.plan.append(f"frames {max(1, round(float(a[0]) * FPS))}")
            return
        if v == "wait_frames":
            self.plan.append(f"frames {int(float(a[0]))}")
            return
        if v == "wait_until":
            at = 4 if len(a) > 2 and a[2] in OPS else 3
            self.plan.append(f"wait {self.limit_frames(step, at)} {self.where(step)} {step.text}")
            return
        if v in ("wait_until_active", "wait_log"):
            self.plan.append(f"wait {self.limit_frames(step, 1)} {self.where(step)} {step.text}")
            if v == "wait_log":
                self.forced = False
            return
        if v.startswith("expect_"):
            self.plan.append(f"check {self.where(step)} {step.text}")
            return
        if v in ("tap", "tap_at", "choose"):
            bubble = bool(a) and a[0] == "tag:SayPanel"
            if bubble:
                # Some bubbles close by themselves a few frames after their line is typed out (one
                # leading into a dream, or out of it): a player's finger comes later than that, and
                # a tap there then lands on what lies below. So the bubble is looked at a moment
                # after its line is typed, as a player reads it, and tapped only if it stays.
                self.plan.append(f"frames {BUBBLE_PAUSE_FRAMES}")
                if not self.follow(str(step), then="check expect_count tag:SayPanel > 0")[0]:
                    self.warn(step, "the speech bubble closed by itself; no tap needed")
                    return
            self.click(self.point(step.text, step), step, wait=False)
            # The draws a script forces are for the tap that follows them (the plate's come with each).
            self.forced = False
            return
        if v == "walk_to":
            self.plan.append(f"wait {3 * FPS} {self.where(step)} wait_until Character isActive true")
            self.click(self.point(step.text, step), step, wait=False)
            self.plan.append(f"walk {self.limit_frames(step, 1, 30.0)} {self.where(step)}")
            return
        if v == "long_press":
            self.press(self.point(step.text, step), step)
            self.plan.append(f"frames {round(0.6 * FPS)}")
            self.release(None, step)
            return
        if v == "press":
            self.press(self.point(step.text, step), step)
            return
        if v == "drag":
            self.follow(str(step))
            before = self.win.events
            self.xdo_at(self.point(step.text, step))
            self.plan.append(f"events {before + 1}")
            return
        if v == "release":
            self.follow(str(step))
            self.release(self.point(step.text, step) if a else None, step)
            return
        if v == "back":
            self.follow(str(step))
            self.win.xdo("key", "--window", self.win.id, "Escape")
            self.plan.append("frames 2")
            return
        self.warn(step, "a window cannot do this; left out")

    # -- the study's symbol plate: the button that carries the symbol shown
    def plate_tap(self, steps, i):
        step = steps[i]
        self.follow(str(step))
        row = step.args[0].rsplit("/", 1)[0]
        # The script's intent: a right tap is followed by a score to check before the next tap, a
        # wrong one by none.
        right = False
        for later in steps[i + 1:]:
            if later.verb in ("tap", "tap_at", "walk_to", "choose", "press", "long_press"):
                break
            if later.verb == "expect_class_field" and later.args[:2] == ["Puzzle_3", "Score"]:
                right = True
        # The symbol to find, as the game says it: the check fails and tells what it saw.
        _, seen = self.check_now("expect_class_field Puzzle_3 NeededSumbol == null")
        m = re.search(r'saw "([^"]+)"', seen)
        if not m:
            raise DriverError(f"{step}: the plate shows no symbol ({seen})")
        choice = None
        for k in range(16):
            button = f"{row}/Button_{k}"
            if not self.win.ask(f"object {self.full(button)}")[0]:
                break
            carries, _ = self.check_now(f'expect_field {button}/Symbol SpriteRenderer sprite "{m.group(1)}"')
            if carries == right:
                choice = button
                break
        if choice is None:
            raise DriverError(f"{step}: no button on the plate to tap ({'right' if right else 'wrong'})")
        self.click(self.point(f"tap {choice}", step), step, wait=False)

    def full(self, path):
        if path.startswith(("tag:", "name:")):
            return path
        if path.startswith("/"):
            return path[1:]
        return f"{self.within}/{path}" if self.within else path

    # -- a fight, played as a player plays it
    def fight(self, steps, i):
        arena = steps[i].args[0]
        end = i + 1
        while end < len(steps) and not (steps[end].verb == "within" and not fight_block(steps[end])):
            end += 1
        block = steps[i:end]
        if not any(s.verb == "wait_until" and s.args[:3] == ["FightSystem", "isWin", "true"] for s in block):
            raise DriverError(f"{steps[i]}: only a fight to win is played in a window")
        self.follow(str(steps[i]))
        self.within = ""
        self.check_now("within")
        fighters = []
        for k in range(1, 8):
            if not self.win.ask(f"object {arena}/Fighter_{k}")[0]:
                break
            fighters.append(f"{arena}/Fighter_{k}")
        level = self.args.fight_level
        seen = {}  # fighter: the frame its symbols showed, None once answered
        rounds = misses = 0
        wall_end = time.monotonic() + 300
        symbols = [f"{f}/FighterAttakPanel/NeededSumbol" for f in fighters]
        while True:
            if time.monotonic() > wall_end:
                raise DriverError(f"{steps[i]}: the fight did not end in 5 minutes")
            # One look a frame at all a player watches: won, Vera's hearts, the buttons, each worry's symbols.
            looks = self.win.ask_all(["check wait_until FightSystem isWin true",
                                      "check expect_class_field Character HP > 0",
                                      f"check wait_until_active {arena}/StandartButtons"] +
                                     [f"check wait_until_active {s}" for s in symbols])
            if looks[0][0]:
                break
            if not looks[1][0]:
                raise DriverError(f"{steps[i]}: Vera lost the fight ({looks[1][1]})")
            if looks[2][0]:
                rounds += 1
                self.click(self.point(f"tap {arena}/StandartButtons/Attack", steps[i]), steps[i])
                self.click(self.point(f"tap {arena}/AttakLevels/Level_{level}", steps[i]), steps[i])
                if not self.strike(arena, fighters, steps[i]):
                    misses += 1
                    if misses >= 2 and level > 1:
                        level -= 1
                        misses = 0
                continue
            for f, symbol, (shown, _) in zip(fighters, symbols, looks[3:]):
                if not shown:
                    seen.pop(f, None)
                    continue
                if f not in seen:
                    seen[f] = self.win.frame
                elif seen[f] is not None and self.win.frame >= seen[f] + round(0.4 * FPS):
                    # A player reads the symbols a moment, then taps the one asked for.
                    ok, text = self.win.ask(f"point tap {symbol}")
                    if ok:
                        shown_for = self.win.frame - seen[f]
                        self.click(tuple(map(float, text.split()[:2])), steps[i])
                        seen[f] = None
                        if self.args.verbose:
                            print(f"  answered {f.rsplit('/', 1)[1]} {shown_for} frames after its symbols showed",
                                  flush=True)
        print(f"  fight won by clicks: {rounds} attacks (level {level} at the end)", flush=True)
        self.within = ""
        return end

    def hp(self, fighters):
        """The fighters' hit points added up, as the game has them."""
        total = 0
        for (_, text) in self.win.ask_all([f"check expect_field {f} Fighter HP == -1" for f in fighters]):
            m = re.search(r"saw (-?\d+)", text)
            total += int(m.group(1)) if m else 0
        return total

    def strike(self, arena, fighters, step):
        """Presses the attack panel so that the game takes it when the marker is in the middle of its
        zone: the moment is worked out on the wall's clock from the marker's last places, less the time
        a click takes to reach the game (learned as the fight goes). True on a hit."""
        panel = f"{arena}/AttakPanel"
        self.follow(str(step))
        hp_before = self.hp(fighters)
        at = self.point(f"tap {panel}", step)
        samples = []  # (wall time, frame, marker x)
        wall_end = time.monotonic() + 8
        while time.monotonic() < wall_end:
            (ok, marker), (ok2, zone) = self.win.ask_all([f"object {panel}/AttakMetka", f"object {panel}/AttakZone"])
            now, f = time.monotonic(), self.win.frame
            if not (ok and ok2) or (samples and samples[-1][1] == f):
                continue
            mx, zx = float(marker.split()[0]), float(zone.split()[0])
            samples = (samples + [(now, f, mx)])[-6:]
            if len(samples) < 3:
                continue
            (t0, f0, x0), (t1, f1, x1) = samples[0], samples[-1]
            v = (x1 - x0) / (f1 - f0)
            if v <= 1e-4 or samples[-2][2] >= x1:
                samples = samples[-1:]
                continue  # going back, or a new pass began: wait for one towards the zone
            rate = (f1 - f0) / (t1 - t0)  # frames a wall second
            due = t1 + ((zx - x1) / v - self.args.latency) / rate
            if due - now > 0.25:
                continue  # a later look tells the moment better
            if due < now:
                samples = []
                continue  # too late for this pass
            time.sleep(max(0.0, due - time.monotonic()))
            sent = time.monotonic()
            before = self.win.events
            self.xdo_at(at, "click")
            self.clicks += 1
            self.plan.append(f"events {before + 2}")
            self.follow(str(step))
            # How many frames the click took to reach the game, from the frame the game was at.
            lag = (self.win.last_event - 1) - (f1 + (sent - t1) * rate)
            self.args.latency = 0.6 * self.args.latency + 0.4 * max(0.0, lag)
            hit = self.hp(fighters) < hp_before
            if self.args.verbose:
                print(f"  strike: marker {x1:.2f} zone {zx:.2f}, {v:.3f}/frame, {rate:.0f} frames/s, "
                      f"lag {lag:.1f} frames: {'hit' if hit else 'miss'}", flush=True)
            return hit
        raise DriverError(f"{step}: the attack marker never came to its zone")


def fight_block(step):
    return bool(step.args) and re.match(r"/?Fight\w*\(Clone\)/Camera/FightArena", step.args[0]) is not None


def is_plate_tap(step):
    return step.verb == "tap" and re.search(r"/Board/Grid/Row/Button_\d+$", step.args[0] if step.args else "")


# ---- Replays.

def replay(args, n):
    recording = os.path.join(args.out, f"session_{n}.play")
    log = os.path.join(args.out, f"replay_{n}.log")
    with open(log, "w") as err:
        out = subprocess.run([args.game, "--headless", "--content", args.content, "--script", recording,
                              "--print-hash", "--verbose"], stdout=subprocess.PIPE, stderr=err, text=True).stdout
    digest = next((l for l in out.splitlines() if l.startswith("scene state ")), None)
    closed = any(re.fullmatch(r"(\[\w+\] )?Exit", l.rstrip()) for l in open(log, encoding="utf-8", errors="replace"))
    return digest, closed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--lang", default="en")
    ap.add_argument("--script", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--seed", default="11")
    ap.add_argument("--window", default="1280x720")
    ap.add_argument("--speed", type=float, default=1.0, help="the window's game time per real second")
    ap.add_argument("--fight-level", type=int, default=1)
    ap.add_argument("--latency", type=float, default=2.0, help="frames a click takes to reach the game")
    ap.add_argument("--verbose", action="store_true", help="print each step with the window's frame")
    ap.add_argument("--render", default="", help="extra flags for the game, e.g. --software")
    args = ap.parse_args()
    args.render = args.render.split()
    steps = read_script(args.script)
    player = Player(args)
    started = time.monotonic()
    cpu_before = os.times()
    ended, failure = False, None
    try:
        ended = player.run(steps)
    except DriverError as e:
        failure = str(e)
        player.close()
    window_seconds = time.monotonic() - started
    print(f"window: {player.sessions} sessions, {player.clicks} clicks, {window_seconds:.0f} s")
    if failure:
        print("xvfb_story: " + failure)
        return 1
    replays_ok = True
    for n in range(1, player.sessions + 1):
        digest, closed = replay(args, n)
        recorded = player.digests[n - 1] if n - 1 < len(player.digests) else None
        same = digest is not None and digest == recorded
        replays_ok &= same
        taps = sum(1 for l in open(os.path.join(args.out, f"session_{n}.play")) if l.startswith("tap_at"))
        print(f"session {n}: {taps} taps; window {recorded or 'no digest'}; replay {digest or 'no digest'}"
              f"{'' if same else '  DIFFERENT'}{'; closed from the end card' if closed else ''}")
        if n == player.sessions and not closed:
            replays_ok = False
            print("xvfb_story: the last replay did not close from the end card")
    cpu = os.times()
    cpu_seconds = (cpu.children_user + cpu.children_system) - (cpu_before.children_user + cpu_before.children_system)
    print(f"summary: {player.sessions} sessions, {player.clicks} clicks, {window_seconds:.0f} s in the window, "
          f"end card {'reached' if ended else 'NOT reached'}, replays {'matched' if replays_ok else 'DID NOT match'}, "
          f"{len(player.warnings)} expectations differed, {cpu_seconds:.0f} s CPU of the games")
    return 0 if ended and replays_ok else 1


if __name__ == "__main__":
    sys.exit(main())
