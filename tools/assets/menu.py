"""The main menu: the house at night seen from the garden gate, the plate under the game's name, a
dimming veil for the pause panel behind its question, and the menu's own click and start sounds."""

import math
import random

from .canvas import Canvas, Img
from .colour import hexc, mix, shade_of
from .props import WOOD
from .shapes import Capsule, Circle, Ellipse, Poly, lit
from .sheet import render_all, write_sheet
from .sounds import RATE, Biquad, env, write_wav

SKY_TOP = hexc("#141328")
SKY_LOW = hexc("#43304f")
LAMP = hexc("#ffd35c")
PAPER = hexc("#f4e2bf")
EDGE = hexc("#c98a45")


def draw_night():
    """Wider and calmer than the opening's picture: the house far off, one lit window, the path to it."""
    W, H = 640, 360
    cv = Canvas(W, H, ss=1)
    rnd = random.Random("menu-night")
    cv.paint(Poly([(0, 0), (W, 0), (W, H), (0, H)]), lambda x, y: mix(SKY_TOP, SKY_LOW, min(1.0, y / (H * 0.8))))
    for _ in range(110):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H * 0.62), rnd.uniform(0.4, 1.4)
        cv.paint(Circle(x, y, r), hexc("#fff3cf"), alpha=rnd.uniform(0.35, 0.85))
    moon = Circle(96, 70, 26)
    cv.paint(moon, lit(hexc("#fbf3e4"), moon, 0.2))
    cv.paint(Circle(108, 63, 23), SKY_TOP, alpha=0.92)
    far = Poly([(0, 262), (120, 240), (260, 252), (420, 232), (640, 250), (640, 360), (0, 360)], 10.0)
    cv.paint(far, hexc("#232b33"))
    near = Poly([(0, 300), (200, 284), (430, 296), (640, 282), (640, 360), (0, 360)], 10.0)
    cv.paint(near, hexc("#1b231f"))
    wall = hexc("#3b3040")
    cx, base = 536, 262
    cv.paint(Poly([(cx - 62, base), (cx + 62, base), (cx + 62, base - 58), (cx - 62, base - 58)]), wall)
    cv.paint(Poly([(cx - 74, base - 55), (cx, base - 104), (cx + 74, base - 55)]), shade_of(wall, 0.7))
    cv.paint(Poly([(cx + 30, base - 80), (cx + 44, base - 80), (cx + 44, base - 100), (cx + 30, base - 100)]),
             shade_of(wall, 0.8))
    for k, x in enumerate((cx - 44, cx + 22)):
        glass = LAMP if k == 0 else hexc("#2a2436")
        cv.paint(Poly([(x, base - 44), (x + 20, base - 44), (x + 20, base - 22), (x, base - 22)], 1.5), glass)
    cv.paint(Ellipse(cx - 34, base - 33, 30, 22), LAMP, alpha=0.16)
    cv.paint(Poly([(cx - 10, base), (cx + 10, base), (cx + 10, base - 30), (cx - 10, base - 30)], 1.5),
             shade_of(WOOD, 0.5))
    # The path from the gate to the door, narrowing into the distance.
    cv.paint(Poly([(cx - 8, base), (cx + 8, base), (560, H), (450, H)], 6.0), hexc("#4b4348"), alpha=0.8)
    for x in range(0, W, 22):
        h = 26 + 6 * math.sin(x * 0.3)
        cv.paint(Capsule(x + 6, H - 4, x + 6, H - h, 2.2), hexc("#2c2226"))
    cv.paint(Capsule(0, H - 18, W, H - 18, 2.0), hexc("#2c2226"))
    return Img(cv.image(), (W // 2, H // 2))


def draw_title_plate():
    """A soft dark band that carries the name over the sky."""
    W, H = 900, 190
    cv = Canvas(W, H, ss=2)
    band = Ellipse(W / 2, H / 2, W / 2 - 6, H / 2 - 8)
    cv.paint(band, hexc("#141328"), alpha=0.55)
    cv.paint(Capsule(150, H - 38, W - 150, H - 38, 1.6), EDGE, alpha=0.9)
    for x in (130, W - 130):
        cv.paint(Circle(x, H - 38, 5), PAPER)
    return Img(cv.image(), (W // 2, H // 2))


def draw_veil():
    """One flat pixel of dark, stretched over the screen behind a question."""
    cv = Canvas(4, 4, ss=1)
    cv.paint(Poly([(0, 0), (4, 0), (4, 4), (0, 4)]), hexc("#120e18"))
    return Img(cv.image(), (2, 2))


def make_menu(workers):
    jobs = [("night", draw_night, ()), ("title", draw_title_plate, ()), ("veil", draw_veil, ())]
    write_sheet("menu", render_all(jobs, workers), [])


def knock(name, freqs, length):
    """A wooden knock: a short noise burst over two damped tones."""
    rnd = random.Random(name)
    n = int(RATE * length)
    noise = Biquad("bp", 1500.0, 1.2).run([rnd.uniform(-1, 1) for _ in range(n)])
    out = []
    for i in range(n):
        t = i / RATE
        v = 0.5 * noise[i] * env(t, 0.001, 0.008)
        for k, f in enumerate(freqs):
            v += math.sin(2 * math.pi * f * t) * env(t, 0.002, 0.04 / (k + 1))
        out.append(v)
    write_wav(name, out)


def make_menu_sounds():
    knock("menu_click", [660.0, 990.0], 0.12)
    # The start: a rising pair, like a door let open.
    n = int(RATE * 0.7)
    out = [0.0] * n
    for k, f in enumerate((392.0, 587.33)):
        start = int(RATE * 0.12 * k)
        for i in range(start, n):
            t = (i - start) / RATE
            out[i] += (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t)) * env(t, 0.01, 0.22)
    write_wav("menu_start", out)
