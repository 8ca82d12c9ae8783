"""Close-ups, puzzles and menus: the bedroom's picture, the close-up card, the sliding-dot board and
its dots, the sequence buttons and the barrier, the eight symbols and their buttons, the lock plates,
and the icon buttons and panels of the pause menu, the question and the main menu. Same flat warm
palette and soft outlines as the days' items."""

import math

from .canvas import Canvas, Img
from .colour import hexc, mix, shade_of
from .props import WOOD
from .shapes import Capsule, Circle, Ellipse, Poly, Ring, lit
from .sheet import render_all, write_sheet

CREAM = hexc("#fbf3e4")
PAPER = hexc("#f4e2bf")
EDGE = hexc("#c98a45")
INK = hexc("#3a2420")
BRASS = hexc("#f0c25a")
RUST = hexc("#c86b4a")
DOTS = ["#e06c5a", "#eab25a", "#9fc77a", "#5fb3a8", "#6f94d6", "#a07cd0", "#d67fb0", "#8a6a52"]


def rect(x0, y0, x1, y1, rnd=0.0):
    return Poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], rnd)


def star(cx, cy, r0, r1, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r0
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(pts, 1.0)


def draw_picture():
    """The picture on the bedroom wall: a framed night garden."""
    cv = Canvas(90, 76, ss=3)
    cv.paint(rect(6, 8, 88, 74, 4), (0.15, 0.08, 0.06), alpha=0.3)
    frame = rect(2, 2, 84, 68, 4)
    cv.paint(frame, lit(hexc("#b9784a"), frame, 0.3), shade_of(WOOD, 0.5), 1.6)
    cv.paint(rect(10, 10, 76, 60, 2), hexc("#2f3f5c"))
    cv.paint(Circle(60, 22, 7), hexc("#fbe7a8"))
    cv.paint(Ellipse(30, 60, 30, 12), hexc("#4f7a4a"))
    for i in range(3):
        cv.paint(Circle(22 + 14 * i, 40 - 3 * i, 3), hexc(DOTS[i * 2]))
    return Img(cv.image(), (43, 38))


def draw_card(w, h):
    """The close-up card everything is looked at on."""
    cv = Canvas(w, h, ss=2)
    cv.paint(rect(12, 16, w - 2, h - 2, 22), (0.1, 0.05, 0.05), alpha=0.35)
    card = rect(4, 4, w - 10, h - 12, 22)
    cv.paint(card, lit(PAPER, card, 0.12), shade_of(EDGE, 0.8), 4.0)
    cv.paint(rect(22, 22, w - 28, h - 30, 14), mix(PAPER, CREAM, 0.5))
    return Img(cv.image(), (w // 2 - 3, h // 2 - 4))


def draw_board():
    """Three by three sockets, 50 px apart (half a unit)."""
    cv = Canvas(170, 170, ss=3)
    tray = rect(4, 4, 166, 166, 14)
    cv.paint(tray, lit(hexc("#b9784a"), tray, 0.2), shade_of(WOOD, 0.5), 2.0)
    for j in range(3):
        for i in range(3):
            cx, cy = 35 + 50 * i, 35 + 50 * j
            cv.paint(Circle(cx, cy, 20), shade_of(hexc("#8a5a3a"), 0.8))
    return Img(cv.image(), (85, 85))


def draw_target(i):
    cv = Canvas(50, 50, ss=3)
    cv.paint(Ring(Circle(25, 25, 19), 3.0), hexc(DOTS[i]), alpha=0.9)
    return Img(cv.image(), (25, 25))


def draw_dot(i):
    cv = Canvas(44, 44, ss=3)
    cv.paint(Circle(23, 24, 17), (0.1, 0.05, 0.05), alpha=0.3)
    d = Circle(22, 22, 16)
    col = hexc(DOTS[i])
    cv.paint(d, lit(col, d, 0.35), shade_of(col, 0.5), 1.6)
    cv.paint(Ellipse(17, 16, 5, 3), (1, 1, 1), alpha=0.45)
    return Img(cv.image(), (22, 22))


def draw_pip_button(n, down):
    cv = Canvas(76, 76, ss=3)
    off = 3 if down else 0
    if not down:
        cv.paint(rect(8, 10, 72, 74, 12), (0.1, 0.05, 0.05), alpha=0.35)
    face = rect(4 + off, 4 + off, 68 + off, 68 + off, 12)
    col = mix(BRASS, WOOD, 0.3) if down else BRASS
    cv.paint(face, lit(col, face, 0.25), shade_of(WOOD, 0.5), 2.0)
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)]}[n]
    for sx, sy in spots:
        cv.paint(Circle(36 + off + 14 * sx, 36 + off + 14 * sy, 6), INK)
    return Img(cv.image(), (38, 38))


def draw_check_button(down):
    cv = Canvas(96, 76, ss=3)
    off = 3 if down else 0
    if not down:
        cv.paint(rect(8, 10, 92, 74, 14), (0.1, 0.05, 0.05), alpha=0.35)
    face = rect(4 + off, 4 + off, 88 + off, 68 + off, 14)
    col = mix(hexc("#9fc77a"), WOOD, 0.3) if down else hexc("#9fc77a")
    cv.paint(face, lit(col, face, 0.25), shade_of(WOOD, 0.5), 2.0)
    cv.paint(Capsule(30 + off, 38 + off, 42 + off, 50 + off, 5.0), INK)
    cv.paint(Capsule(42 + off, 50 + off, 64 + off, 24 + off, 5.0), INK)
    return Img(cv.image(), (48, 38))


def draw_barrier(open_):
    """A slatted gate across a doorway, standing on the floor (pivot at its foot)."""
    cv = Canvas(110, 150, ss=2)
    for x in (10, 92):
        post = rect(x, 10, x + 10, 146, 3)
        cv.paint(post, lit(hexc("#8a5a3a"), post, 0.2), shade_of(WOOD, 0.5), 1.4)
    if not open_:
        for k in range(4):
            y = 30 + 28 * k
            bar = rect(18, y, 94, y + 14, 4)
            cv.paint(bar, lit(hexc("#b9784a"), bar, 0.2), shade_of(WOOD, 0.5), 1.4)
    return Img(cv.image(), (55, 140))


def draw_symbol(k, size=64):
    cv = Canvas(size, size, ss=3)
    s = size / 64.0
    c = size / 2
    col = INK
    if k == 0:
        cv.paint(star(c, c, 10 * s, 24 * s), col)
    elif k == 1:
        cv.paint(Circle(c, c, 22 * s), col)
        cv.paint(Circle(c + 10 * s, c - 6 * s, 18 * s), (0, 0, 0, 0) if False else PAPER)
    elif k == 2:
        cv.paint(Poly([(c, 8 * s), (56 * s, 54 * s), (8 * s, 54 * s)], 2.0), col)
    elif k == 3:
        cv.paint(Capsule(c, 10 * s, c, 54 * s, 6 * s), col)
        cv.paint(Capsule(14 * s, 26 * s, 50 * s, 26 * s, 6 * s), col)
    elif k == 4:
        cv.paint(Ring(Circle(c, c, 20 * s), 6 * s), col)
        cv.paint(Circle(c, c, 5 * s), col)
    elif k == 5:
        cv.paint(Circle(22 * s, 24 * s, 12 * s), col)
        cv.paint(Circle(42 * s, 24 * s, 12 * s), col)
        cv.paint(Poly([(11 * s, 30 * s), (53 * s, 30 * s), (c, 56 * s)], 2.0), col)
    elif k == 6:
        cv.paint(Capsule(14 * s, 14 * s, 50 * s, 50 * s, 7 * s), col)
        cv.paint(Capsule(14 * s, 50 * s, 50 * s, 14 * s, 7 * s), col)
        cv.paint(Capsule(c, 8 * s, c, 20 * s, 3 * s), col)
    else:
        cv.paint(Poly([(c, 8 * s), (54 * s, c), (c, 56 * s), (10 * s, c)], 2.0), col)
        cv.paint(Poly([(c, 20 * s), (42 * s, c), (c, 44 * s), (22 * s, c)], 1.0), PAPER)
    return Img(cv.image(), (size // 2, size // 2))


def draw_symbol_button():
    cv = Canvas(84, 84, ss=3)
    cv.paint(rect(8, 10, 80, 82, 14), (0.1, 0.05, 0.05), alpha=0.3)
    face = rect(4, 4, 76, 76, 14)
    cv.paint(face, lit(CREAM, face, 0.2), shade_of(EDGE, 0.8), 2.0)
    return Img(cv.image(), (40, 40))


def draw_flash():
    """The plate the flashing symbol is shown on."""
    cv = Canvas(130, 130, ss=3)
    cv.paint(Circle(65, 65, 60), hexc("#fff8ec"), shade_of(BRASS, 0.6), 3.0)
    cv.paint(Ring(Circle(65, 65, 52), 2.0), BRASS)
    return Img(cv.image(), (65, 65))


def draw_lock_plate(wheels):
    w = 40 + 90 * wheels
    cv = Canvas(w, 170, ss=2)
    cv.paint(rect(10, 12, w - 2, 168, 16), (0.1, 0.05, 0.05), alpha=0.35)
    plate = rect(4, 4, w - 8, 160, 16)
    cv.paint(plate, lit(hexc("#9aa6ae"), plate, 0.3), shade_of(hexc("#5a646c"), 0.8), 3.0)
    for i in range(wheels):
        x = 20 + 90 * i
        cv.paint(rect(x + 4, 20, x + 80, 144, 10), shade_of(WOOD, 0.35))
    return Img(cv.image(), (w // 2 - 4, 82))


def draw_lock_small(wheels):
    """The lock as it hangs in the room, tapped to look at it."""
    cv = Canvas(20 + 14 * wheels, 34, ss=3)
    w = 20 + 14 * wheels
    cv.paint(Ring(Ellipse(w / 2, 10, 8, 8), 3.0), shade_of(hexc("#5a646c"), 0.9))
    body = rect(3, 10, w - 3, 32, 4)
    cv.paint(body, lit(hexc("#9aa6ae"), body, 0.3), shade_of(hexc("#5a646c"), 0.8), 1.2)
    for i in range(wheels):
        cv.paint(rect(8 + 14 * i, 15, 18 + 14 * i, 27, 2), shade_of(WOOD, 0.35))
    return Img(cv.image(), (w // 2, 30))


def draw_panel_box(w, h, tint):
    cv = Canvas(w, h, ss=2)
    cv.paint(rect(12, 16, w - 2, h - 2, 24), (0.1, 0.05, 0.05), alpha=0.35)
    board = rect(4, 4, w - 10, h - 12, 24)
    cv.paint(board, lit(hexc(tint), board, 0.12), shade_of(EDGE, 0.8), 4.0)
    return Img(cv.image(), (w // 2 - 3, h // 2 - 4))


def draw_icon_button(icon, down=False):
    cv = Canvas(110, 110, ss=3)
    disc = Circle(55, 55, 46)
    if not down:
        cv.paint(Circle(57, 60, 47), (0.15, 0.08, 0.06), alpha=0.3)
    col = mix(PAPER, EDGE, 0.35) if down else PAPER
    cv.paint(disc, lit(col, disc, 0.25), shade_of(EDGE, 0.8), 2.4)
    ink = shade_of(WOOD, 0.7)
    if icon == "play":
        cv.paint(Poly([(42, 32), (78, 55), (42, 78)], 4.0), hexc("#6f9a52"))
    elif icon == "info":
        cv.paint(Circle(55, 34, 6), ink)
        cv.paint(Capsule(55, 50, 55, 78, 6), ink)
    elif icon == "link":
        cv.paint(Ring(Ellipse(44, 62, 14, 9, -0.7), 4.0), ink)
        cv.paint(Ring(Ellipse(66, 48, 14, 9, -0.7), 4.0), ink)
    elif icon == "replay":
        cv.paint(Ring(Circle(55, 57, 22), 6.0), ink, clip=Poly([(55, 57), (20, 10), (110, 10), (110, 110),
                                                                  (0, 110), (0, 57)]))
        cv.paint(Poly([(26, 32), (46, 44), (26, 56)], 2.0), ink)
    elif icon == "exit":
        cv.paint(rect(34, 28, 66, 84, 3), shade_of(WOOD, 0.9))
        cv.paint(Circle(60, 58, 3), BRASS)
        cv.paint(Capsule(70, 56, 86, 56, 4), RUST)
        cv.paint(Poly([(82, 46), (94, 56), (82, 66)], 1.5), RUST)
    elif icon == "event":
        cv.paint(star(55, 56, 12, 28), BRASS, shade_of(BRASS, 0.5), 1.5)
    elif icon == "yes":
        cv.paint(Capsule(34, 56, 48, 72, 6.0), hexc("#6f9a52"))
        cv.paint(Capsule(48, 72, 78, 38, 6.0), hexc("#6f9a52"))
    elif icon == "no":
        cv.paint(Capsule(36, 36, 74, 74, 6.0), RUST)
        cv.paint(Capsule(74, 36, 36, 74, 6.0), RUST)
    return Img(cv.image(), (55, 55))


def make_puzzles(workers):
    jobs = [("picture", draw_picture, ()), ("card", draw_card, (520, 520)), ("board", draw_board, ()),
            ("check", draw_check_button, (False,)), ("check_down", draw_check_button, (True,)),
            ("barrier_0", draw_barrier, (False,)), ("barrier_1", draw_barrier, (True,)),
            ("symbol_button", draw_symbol_button, ()), ("flash", draw_flash, ()),
            ("lock_plate_3", draw_lock_plate, (3,)), ("lock_plate_4", draw_lock_plate, (4,)),
            ("lock_3", draw_lock_small, (3,)), ("lock_4", draw_lock_small, (4,)),
            ("menu_panel", draw_panel_box, (760, 300, "#f4e2bf")),
            ("info_panel", draw_panel_box, (820, 460, "#fbf3e4")),
            ("question_panel", draw_panel_box, (700, 330, "#fbf3e4")),
            ("title_panel", draw_panel_box, (900, 520, "#f4e2bf"))]
    jobs += [("dot_%d" % i, draw_dot, (i,)) for i in range(8)]
    jobs += [("target_%d" % i, draw_target, (i,)) for i in range(8)]
    jobs += [("pips_%d" % n, draw_pip_button, (n, False)) for n in range(1, 5)]
    jobs += [("pips_%d_down" % n, draw_pip_button, (n, True)) for n in range(1, 5)]
    jobs += [("symbol_%d" % k, draw_symbol, (k,)) for k in range(8)]
    icons = ("play", "info", "link", "replay", "exit", "event", "yes", "no")
    jobs += [("icon_%s" % i, draw_icon_button, (i,)) for i in icons]
    jobs += [("icon_%s_down" % i, draw_icon_button, (i, True)) for i in icons]
    write_sheet("puzzles", render_all(jobs, workers), [])
