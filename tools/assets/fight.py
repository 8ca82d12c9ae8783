"""Fight: the hit-point and armour lines, the attack bar with its zone, marker and colour sample, the
eight answer symbols, the number buttons, the panels and choice buttons, the focus arrow, the blood
overlay, the hearts of the day screen and the two worries Vera fights (look, hit and death frames)."""

import math

from .canvas import Canvas, Img, crop
from .colour import hexc, mix
from .shapes import Capsule, Circle, Ellipse, Inter, Noise, Poly, Ring, Union, lit
from .sheet import render_all, write_sheet

INK = hexc("#2a1f2d")
PAPER = hexc("#fff6e4")
PANEL = hexc("#3b2f45")
PANEL_EDGE = hexc("#a895b8")
WHITE = (1.0, 1.0, 1.0)
HP_RED = hexc("#e0525a")
GOLD = hexc("#f2c879")
STEEL = hexc("#9fb4c8")


def rounded(x0, y0, x1, y1, r):
    return Poly([(x0 + r, y0 + r), (x1 - r, y0 + r), (x1 - r, y1 - r), (x0 + r, y1 - r)], rnd=r)


def star(cx, cy, r_out, r_in, n=5, turn=-math.pi / 2):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = turn + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(pts, rnd=1.2)


# --- lines -------------------------------------------------------------------

def draw_bar():
    """A bar segment 10 px wide: the line's "LineHP" is scaled along x, from its left end."""
    cv = Canvas(10, 26, ss=2)
    cv.paint(Poly([(0, 2), (10, 2), (10, 24), (0, 24)]), WHITE)
    cv.paint(Poly([(0, 4), (10, 4), (10, 9), (0, 9)]), (1.0, 1.0, 1.0), alpha=0.0)
    return Img(cv.image(), (0, 13), 100)


def draw_line_frame():
    cv = Canvas(380, 40, ss=2)
    cv.paint(rounded(3, 3, 377, 37, 10), INK, outline=PAPER, ow=2.5)
    return Img(cv.image(), (10, 20), 100)


def draw_shield(full):
    cv = Canvas(40, 46, ss=3)
    body = Poly([(4, 6), (20, 2), (36, 6), (34, 26), (20, 43), (6, 26)], rnd=1.5)
    if full:
        cv.paint(body, lit(STEEL, body, 0.35), outline=INK, ow=2)
        cv.paint(Poly([(20, 8), (29, 11), (27, 25), (20, 35), (13, 25), (11, 11)], rnd=1), hexc("#d9e6f2"), alpha=0.6)
    else:
        cv.paint(Ring(body, 1.2), PANEL_EDGE, alpha=0.6)
    return Img(cv.image(), (20, 23), 100)


# --- the attack bar ----------------------------------------------------------

def draw_attack_bar():
    cv = Canvas(460, 86, ss=2)
    cv.paint(rounded(4, 8, 456, 82, 22), INK, alpha=0.35)
    cv.paint(rounded(2, 2, 454, 76, 22), PANEL, outline=PANEL_EDGE, ow=3)
    for i in range(1, 12):
        x = 2 + i * 452 / 12
        cv.paint(Capsule(x, 62, x, 70, 1.2), PANEL_EDGE, alpha=0.5)
    return Img(cv.image(), (228, 39), 100)


def draw_zone():
    """White, so the renderer's colour gives each zone its own; 1 unit wide, scaled along x."""
    cv = Canvas(100, 44, ss=2)
    cv.paint(rounded(2, 2, 98, 42, 8), WHITE)
    cv.paint(rounded(6, 5, 94, 14, 4), WHITE, alpha=0.0)
    return Img(cv.image(), (50, 22), 100)


def draw_metka(ghost):
    cv = Canvas(26, 96, ss=3)
    needle = Poly([(13, 4), (20, 16), (16, 16), (16, 80), (20, 80), (13, 92), (6, 80), (10, 80), (10, 16), (6, 16)], rnd=1)
    if ghost:
        cv.paint(needle, PAPER, alpha=0.45)
    else:
        cv.paint(needle, PAPER, outline=INK, ow=2)
    return Img(cv.image(), (13, 48), 100)


def draw_sample():
    cv = Canvas(70, 70, ss=3)
    cv.paint(Circle(35, 35, 30), WHITE, outline=INK, ow=3)
    return Img(cv.image(), (35, 35), 100)


def draw_sample_ring():
    cv = Canvas(86, 86, ss=3)
    cv.paint(Ring(Circle(43, 43, 36), 3), PAPER)
    return Img(cv.image(), (43, 43), 100)


# --- symbols: each on its own round button, drawn at twice the size it shows -----------------

SYMBOL_INK = hexc("#3a2a4a")


def symbol_shape(kind, c, s):
    if kind == "star":
        return star(c, c, s, s * 0.45)
    if kind == "moon":
        return Inter(Circle(c, c, s * 0.9), Poly([(0, 0), (2 * c, 0), (2 * c, 2 * c), (0, 2 * c)]))
    if kind == "triangle":
        return Poly([(c, c - s), (c + s * 0.95, c + s * 0.7), (c - s * 0.95, c + s * 0.7)], rnd=2)
    if kind == "cross":
        w = s * 0.3
        return Union(Poly([(c - w, c - s), (c + w, c - s), (c + w, c + s), (c - w, c + s)], rnd=1.5),
                     Poly([(c - s, c - w), (c + s, c - w), (c + s, c + w), (c - s, c + w)], rnd=1.5))
    if kind == "diamond":
        return Poly([(c, c - s), (c + s * 0.7, c), (c, c + s), (c - s * 0.7, c)], rnd=2)
    if kind == "ring":
        return Ring(Circle(c, c, s * 0.7), s * 0.2)
    if kind == "heart":
        r = s * 0.45
        return Union(Circle(c - r * 0.95, c - r * 0.4, r), Circle(c + r * 0.95, c - r * 0.4, r),
                     Poly([(c - s * 0.9, c - r * 0.1), (c + s * 0.9, c - r * 0.1), (c, c + s * 0.9)], rnd=1.5))
    # "wave": three rising bars of a sound
    w = s * 0.22
    return Union(Capsule(c - s * 0.6, c + s * 0.5, c - s * 0.6, c + s * 0.1, w),
                 Capsule(c, c + s * 0.5, c, c - s * 0.4, w),
                 Capsule(c + s * 0.6, c + s * 0.5, c + s * 0.6, c - s * 0.8, w))


SYMBOLS = ["star", "moon", "triangle", "cross", "diamond", "ring", "heart", "wave"]


def draw_symbol(kind):
    size = 128
    c = size / 2
    cv = Canvas(size, size, ss=3)
    cv.paint(Circle(c, c + 3, 58), INK, alpha=0.35)
    disc = Circle(c, c, 57)
    cv.paint(disc, lit(PAPER, disc, 0.18), outline=SYMBOL_INK, ow=3.5)
    shape = symbol_shape(kind, c, 34)
    if kind == "moon":
        cv.paint(shape, SYMBOL_INK, clip=None)
        cv.paint(Circle(c + 16, c - 10, 28), PAPER)
    else:
        cv.paint(shape, SYMBOL_INK)
    return Img(cv.image(), (c, c), 100)


# --- buttons and panels ------------------------------------------------------

def draw_button(pressed):
    cv = Canvas(112, 112, ss=3)
    off = 4 if pressed else 0
    if not pressed:
        cv.paint(rounded(8, 12, 108, 110, 22), INK, alpha=0.35)
    body = rounded(4, 4 + off, 104, 104 + off, 22)
    cv.paint(body, GOLD if not pressed else hexc("#8a7a6a"), outline=INK, ow=3)
    return Img(cv.image(), (54, 56), 100)


def draw_panel(w, h):
    cv = Canvas(w, h, ss=2)
    cv.paint(rounded(6, 10, w - 2, h - 2, 26), INK, alpha=0.4)
    cv.paint(rounded(3, 3, w - 5, h - 8, 26), PANEL, outline=PANEL_EDGE, ow=3)
    return Img(cv.image(), (w / 2, h / 2), 100)


def icon_sword(cv, c):
    cv.paint(Poly([(c - 4, c - 34), (c + 4, c - 34), (c + 5, c + 12), (c - 5, c + 12)], rnd=1), hexc("#e8eef5"), outline=INK, ow=2)
    cv.paint(Capsule(c - 18, c + 14, c + 18, c + 14, 4.5), GOLD, outline=INK, ow=2)
    cv.paint(Capsule(c, c + 16, c, c + 32, 4), hexc("#7a4f33"), outline=INK, ow=2)


def icon_shield(cv, c):
    body = Poly([(c - 26, c - 26), (c, c - 34), (c + 26, c - 26), (c + 22, c + 8), (c, c + 32), (c - 22, c + 8)], rnd=2)
    cv.paint(body, lit(STEEL, body, 0.35), outline=INK, ow=2.5)


def icon_run(cv, c):
    # Two footprints striding to the right.
    for dx, dy in ((-12, 10), (12, -10)):
        cv.paint(Ellipse(c + dx, c + dy, 9, 14), PAPER, outline=INK, ow=2)
        cv.paint(Circle(c + dx, c + dy - 20, 4), PAPER, outline=INK, ow=1.5)
    cv.paint(Capsule(c + 24, c + 20, c + 34, c + 20, 2), PAPER)


def icon_back(cv, c):
    cv.paint(Poly([(c - 26, c), (c, c - 24), (c, c - 10), (c + 26, c - 10), (c + 26, c + 10), (c, c + 10), (c, c + 24)], rnd=2),
             PAPER, outline=INK, ow=2)


def icon_pips(cv, c, n):
    xs = [c] if n == 1 else ([c - 14, c + 14] if n == 2 else [c - 24, c, c + 24])
    for x in xs:
        cv.paint(star(x, c, 14, 6), hexc("#ffdf8a"), outline=INK, ow=2)


def draw_choice(kind):
    size = 150
    c = size / 2
    cv = Canvas(size, size, ss=2)
    cv.paint(Circle(c, c + 5, 66), INK, alpha=0.35)
    disc = Circle(c, c, 66)
    cv.paint(disc, lit(PANEL, disc, 0.3), outline=PANEL_EDGE, ow=3.5)
    if kind == "attack":
        icon_sword(cv, c)
    elif kind == "defend":
        icon_shield(cv, c)
    elif kind == "run":
        icon_run(cv, c)
    elif kind == "back":
        icon_back(cv, c)
    else:
        icon_pips(cv, c, int(kind[-1]))
    return Img(cv.image(), (c, c), 100)


def draw_run_no():
    size = 150
    c = size / 2
    cv = Canvas(size, size, ss=2)
    disc = Circle(c, c, 66)
    cv.paint(disc, PANEL, outline=PANEL_EDGE, ow=3.5)
    icon_run(cv, c)
    cv.paint(Ring(Circle(c, c, 52), 5), HP_RED)
    cv.paint(Capsule(c - 36, c + 36, c + 36, c - 36, 5), HP_RED)
    return Img(cv.image(), (c, c), 100)


def draw_focus():
    cv = Canvas(64, 56, ss=3)
    arrow = Poly([(8, 6), (56, 6), (32, 50)], rnd=3)
    cv.paint(arrow, GOLD, outline=INK, ow=2.5)
    return Img(cv.image(), (32, 54), 100)


def draw_blood():
    """A red vignette, drawn small: the scene scales it over the whole screen."""
    w, h = 178, 100
    cv = Canvas(w, h, ss=1)

    def fill(x, y):
        return hexc("#b3122a")
    # Rings of falling alpha towards the middle.
    for k in range(10):
        t = k / 10
        inner = Ellipse(w / 2, h / 2, w * (0.62 - t * 0.05), h * (0.62 - t * 0.05))
        outer = Poly([(0, 0), (w, 0), (w, h), (0, h)])
        cv.paint(Inter(outer, _Outside(inner)), fill, alpha=0.07)
    return Img(cv.image(), (w / 2, h / 2), 100)


class _Outside:
    def __init__(self, shape):
        self.s = shape

    def sdf(self, x, y):
        return -self.s.sdf(x, y)

    def bbox(self):
        return (-1e4, -1e4, 1e4, 1e4)


def draw_heart(lost):
    cv = Canvas(46, 42, ss=3)
    shape = Union(Circle(15, 15, 11), Circle(31, 15, 11), Poly([(5, 19), (41, 19), (23, 38)], rnd=2))
    if lost:
        cv.paint(Ring(shape, 1.3), hexc("#e6d6cf"), alpha=0.7)
    else:
        cv.paint(shape, lit(HP_RED, shape, 0.3), outline=INK, ow=2)
        cv.paint(Ellipse(14, 12, 5, 3.5), WHITE, alpha=0.55)
    return Img(cv.image(), (23, 21), 100)


# --- the enemies -------------------------------------------------------------

def worry(frame, kind):
    """A round, bristling worry with two wide eyes. kind: look (breathing), hit (squashed, eyes
    shut), death (melting down)."""
    w, h = 240, 260
    cv = Canvas(w, h, ss=2)
    noise = Noise(11)
    cx, cy = w / 2, 150
    squash = {"look": 1 + 0.04 * math.sin(frame * 2 * math.pi / 3), "hit": 0.82, "death": 1 - 0.22 * frame}[kind]
    r = 78 * (1.0 if kind != "death" else 1 - 0.12 * frame)
    pts = []
    for k in range(28):
        a = k * 2 * math.pi / 28
        spike = 1.0 + (0.22 if k % 2 == 0 else 0.0) + 0.08 * noise.at(k * 0.7, frame * 0.5)
        pts.append((cx + math.cos(a) * r * spike, cy + math.sin(a) * r * spike * squash))
    body = Poly(pts, rnd=3)
    base = hexc("#4a3b6b") if kind != "hit" else hexc("#7a4a7b")
    alpha = 1.0 if kind != "death" else max(0.15, 1 - 0.25 * frame)
    cv.paint(Ellipse(cx, 240, 84, 14), INK, alpha=0.35 * alpha)
    cv.paint(body, lit(base, body, 0.35), outline=INK, ow=3, alpha=alpha)
    ey = cy - 12 * squash
    if kind == "hit":
        for dx in (-26, 26):
            cv.paint(Capsule(cx + dx - 12, ey - 6, cx + dx + 12, ey + 6, 3.5), PAPER, alpha=alpha)
    else:
        look = 0 if kind == "death" else (frame - 1) * 4
        for dx in (-26, 26):
            cv.paint(Ellipse(cx + dx, ey, 17, 21 * (0.5 if kind == "death" else 1)), PAPER, alpha=alpha)
            cv.paint(Circle(cx + dx + look, ey + 4, 7), INK, alpha=alpha)
        cv.paint(Capsule(cx - 14, cy + 30, cx + 14, cy + 34, 3), INK, alpha=alpha)
    rows, pivot = crop(cv.image(), (cx, 240), keep=[(cx, 240)])
    return Img(rows, pivot, 100)


def doubt(frame, kind):
    """A tall wavering shadow with one eye and long arms."""
    w, h = 220, 320
    cv = Canvas(w, h, ss=2)
    cx = w / 2
    sway = {"look": 6 * math.sin(frame * 2 * math.pi / 3), "hit": -14, "death": 0}[kind]
    shrink = 1.0 if kind != "death" else 1 - 0.2 * frame
    top = 300 - 250 * shrink
    alpha = 1.0 if kind != "death" else max(0.15, 1 - 0.25 * frame)
    body = Poly([(cx - 40, 300), (cx - 52 + sway * 0.3, 200), (cx - 34 + sway, top + 40), (cx + sway, top),
                 (cx + 34 + sway, top + 40), (cx + 52 + sway * 0.3, 200), (cx + 40, 300)], rnd=10)
    base = hexc("#2f3b57") if kind != "hit" else hexc("#5a4a78")
    cv.paint(Ellipse(cx, 300, 70, 12), INK, alpha=0.35 * alpha)
    for side in (-1, 1):
        hand_y = 190 + (20 if kind == "hit" else 0) - 12 * side * math.sin(frame)
        cv.paint(Capsule(cx + side * 40 + sway * 0.5, top + 90, cx + side * 78, hand_y * shrink + 300 * (1 - shrink), 8),
                 base, outline=INK, ow=2.5, alpha=alpha)
    cv.paint(body, lit(base, body, 0.35), outline=INK, ow=3, alpha=alpha)
    ey = top + 58
    if kind == "hit":
        cv.paint(Capsule(cx + sway - 16, ey, cx + sway + 16, ey, 4), hexc("#ffd36b"), alpha=alpha)
    else:
        cv.paint(Ellipse(cx + sway, ey, 22, 16 * (0.4 if kind == "death" else 1)), hexc("#ffd36b"), outline=INK, ow=2, alpha=alpha)
        cv.paint(Circle(cx + sway + (frame - 1) * 3, ey + 2, 6), INK, alpha=alpha)
    rows, pivot = crop(cv.image(), (cx, 300), keep=[(cx, 300)])
    return Img(rows, pivot, 100)


def make_fight(workers):
    jobs = [
        ("bar", draw_bar, ()), ("line_frame", draw_line_frame, ()),
        ("shield", draw_shield, (True,)), ("shield_empty", draw_shield, (False,)),
        ("attack_bar", draw_attack_bar, ()), ("zone", draw_zone, ()),
        ("metka", draw_metka, (False,)), ("metka_stop", draw_metka, (True,)),
        ("sample", draw_sample, ()), ("sample_ring", draw_sample_ring, ()),
        ("button", draw_button, (False,)), ("button_down", draw_button, (True,)),
        ("panel_wide", draw_panel, (520, 230)), ("panel_small", draw_panel, (420, 200)),
        ("choice_attack", draw_choice, ("attack",)), ("choice_defend", draw_choice, ("defend",)),
        ("choice_run", draw_choice, ("run",)), ("choice_back", draw_choice, ("back",)),
        ("choice_level_1", draw_choice, ("level_1",)), ("choice_level_2", draw_choice, ("level_2",)),
        ("choice_level_3", draw_choice, ("level_3",)), ("run_no", draw_run_no, ()),
        ("focus", draw_focus, ()), ("blood", draw_blood, ()),
        ("heart", draw_heart, (False,)), ("heart_lost", draw_heart, (True,)),
    ]
    jobs += [("sym_" + k, draw_symbol, (k,)) for k in SYMBOLS]
    for name, fn in (("worry", worry), ("doubt", doubt)):
        jobs += [("%s_look_%d" % (name, i), fn, (i, "look")) for i in range(3)]
        jobs += [("%s_hit_%d" % (name, i), fn, (i, "hit")) for i in range(2)]
        jobs += [("%s_death_%d" % (name, i), fn, (i, "death")) for i in range(4)]
    tags = [("worry_look", "worry_look_0", "worry_look_2"), ("doubt_look", "doubt_look_0", "doubt_look_2")]
    write_sheet("fight", render_all(jobs, workers), tags)
