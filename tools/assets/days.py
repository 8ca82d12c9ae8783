"""Days and items: keys, key holes, the save star, the armchair that ends the day, the inventory
button, panel and slots, the day-number card with its digits, and the covers of the transitions.
Same flat warm palette and soft outlines as the bedroom's props."""

import math

from .canvas import Canvas, Img, crop
from .colour import hexc, mix, shade_of
from .props import Stage, WOOD, draw_wall, grain
from .shapes import Capsule, Circle, Ellipse, Poly, Ring, lit
from .sheet import render_all, write_sheet

BRASS = hexc("#f0c25a")
INK = hexc("#3a2420")
CREAM = hexc("#fbf3e4")
MUSTARD = hexc("#eab25a")


def draw_key(tint):
    cv = Canvas(90, 60, ss=3)
    col = hexc(tint)
    bow = Circle(24, 30, 12)
    cv.paint(Ring(bow, 5.0), lit(col, bow, 0.3), shade_of(col, 0.45), 1.2)
    shaft = Capsule(34, 30, 76, 30, 3.2)
    cv.paint(shaft, lit(col, shaft, 0.25), shade_of(col, 0.45), 1.2)
    for x in (62, 70):
        bit = Poly([(x, 31), (x + 5, 31), (x + 5, 42), (x, 42)], 1.0)
        cv.paint(bit, col, shade_of(col, 0.45), 1.0)
    cv.paint(Ellipse(20, 25, 3, 2), (1, 1, 1), alpha=0.5)
    return Img(cv.image(), (45, 30))


def draw_key_on_floor(tint):
    """The key lying on a tile, seen from above at the floor's angle, with its shadow."""
    cv = Canvas(90, 60, ss=3)
    cv.paint(Ellipse(46, 40, 30, 8), (0.25, 0.14, 0.12), alpha=0.25)
    col = hexc(tint)
    bow = Ellipse(26, 34, 10, 6)
    cv.paint(Ring(bow, 4.0), lit(col, bow, 0.3), shade_of(col, 0.45), 1.2)
    shaft = Capsule(35, 33, 70, 25, 2.6)
    cv.paint(shaft, lit(col, shaft, 0.25), shade_of(col, 0.45), 1.1)
    bit = Poly([(60, 28), (65, 27), (67, 34), (62, 35)], 1.0)
    cv.paint(bit, col, shade_of(col, 0.45), 1.0)
    return Img(cv.image(), (46, 40))


def draw_key_hole(filled):
    cv = Canvas(40, 56, ss=3)
    plate = Poly([(8, 6), (32, 6), (32, 50), (8, 50)], 5.0)
    cv.paint(plate, lit(BRASS, plate, 0.3), shade_of(BRASS, 0.45), 1.2)
    cv.paint(Circle(20, 22, 5.0), INK)
    cv.paint(Poly([(17, 22), (23, 22), (25, 38), (15, 38)], 1.0), INK)
    if filled:
        bow = Circle(20, 24, 9)
        cv.paint(Ring(bow, 3.4), lit(hexc("#d9a441"), bow, 0.3), shade_of(BRASS, 0.4), 1.0)
        cv.paint(Circle(20, 24, 2.5), (1, 0.95, 0.8), alpha=0.8)
    return Img(cv.image(), (20, 28))


def star_shape(cx, cy, r0, r1, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r0
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(pts, 1.5)


def draw_save_star(state):
    """0: waiting, 1: saved here (brighter, with a halo), 2: the flash of saving."""
    cv = Canvas(110, 150, ss=3)
    cv.paint(Ellipse(55, 136, 26, 8), (0.25, 0.14, 0.12), alpha=0.22)
    glow = {0: 0.18, 1: 0.35, 2: 0.7}[state]
    cv.paint(Circle(55, 62, 40 if state == 2 else 30), hexc("#ffe6a0"), alpha=glow)
    body = star_shape(55, 62, 13, 28)
    col = hexc("#f6c65b") if state == 0 else hexc("#ffd76e")
    cv.paint(body, lit(col, body, 0.35), shade_of(col, 0.5), 1.4)
    if state >= 1:
        cv.paint(star_shape(55, 62, 6, 12), hexc("#fff6dc"), alpha=0.9)
    cv.paint(Capsule(55, 96, 55, 132, 2.2), shade_of(WOOD, 0.8), alpha=0.8)
    return Img(cv.image(), (55, 136))


def draw_armchair():
    st = Stage(170, 200, 85, 150)
    fabric = hexc("#c86b4a")
    st.box(-0.32, 0.32, -0.32, 0.32, 0.0, 0.12, WOOD, fills={"left": grain(WOOD, "chair", (1, 0))})
    st.box(-0.3, 0.3, -0.3, 0.3, 0.12, 0.32, fabric)
    st.box(-0.36, 0.36, -0.36, -0.2, 0.12, 0.78, shade_of(fabric, 0.92))
    st.box(-0.36, 0.36, 0.22, 0.36, 0.12, 0.46, shade_of(fabric, 0.95))
    st.poly3([(-0.24, -0.18, 0.33), (0.24, -0.18, 0.33), (0.24, 0.2, 0.33), (-0.24, 0.2, 0.33)],
             mix(fabric, CREAM, 0.3), rnd=6.0)
    # a folded blanket: the day is over when she sits down here
    st.poly3([(-0.1, -0.05, 0.34), (0.2, -0.05, 0.34), (0.2, 0.15, 0.34), (-0.1, 0.15, 0.34)],
             MUSTARD, shade_of(MUSTARD, 0.55), 1.0, rnd=3.0)
    return st.done()


def draw_round_button(icon):
    cv = Canvas(96, 96, ss=3)
    disc = Circle(48, 48, 40)
    cv.paint(Circle(50, 52, 41), (0.15, 0.08, 0.06), alpha=0.3)
    cv.paint(disc, lit(hexc("#f4e2bf"), disc, 0.25), shade_of(hexc("#c98a45"), 0.8), 2.2)
    if icon == "bag":
        bag = Poly([(28, 40), (68, 40), (72, 74), (24, 74)], 6.0)
        cv.paint(bag, lit(hexc("#b9784a"), bag, 0.25), shade_of(WOOD, 0.45), 1.6)
        cv.paint(Ring(Ellipse(48, 38, 11, 9), 3.0), shade_of(WOOD, 0.6))
        cv.paint(Poly([(42, 52), (54, 52), (54, 60), (42, 60)], 2.0), BRASS, shade_of(BRASS, 0.5), 1.0)
    elif icon == "pause":
        for x in (36, 54):
            cv.paint(Poly([(x, 30), (x + 8, 30), (x + 8, 66), (x, 66)], 2.5), shade_of(WOOD, 0.7))
    elif icon == "close":
        cv.paint(Capsule(34, 34, 62, 62, 4.0), shade_of(hexc("#c86b4a"), 0.9))
        cv.paint(Capsule(62, 34, 34, 62, 4.0), shade_of(hexc("#c86b4a"), 0.9))
    return Img(cv.image(), (48, 48))


def draw_panel():
    cv = Canvas(620, 170, ss=2)
    board = Poly([(8, 8), (612, 8), (612, 162), (8, 162)], 18.0)
    cv.paint(Poly([(14, 16), (618, 16), (618, 168), (14, 168)], 18.0), (0.15, 0.08, 0.06), alpha=0.3)
    cv.paint(board, lit(hexc("#f4e2bf"), board, 0.15), shade_of(hexc("#c98a45"), 0.8), 3.0)
    cv.paint(Poly([(24, 22), (596, 22), (596, 148), (24, 148)], 12.0), mix(hexc("#f4e2bf"), MUSTARD, 0.25))
    return Img(cv.image(), (310, 85))


def draw_slot():
    cv = Canvas(110, 110, ss=3)
    cell = Poly([(8, 8), (102, 8), (102, 102), (8, 102)], 12.0)
    cv.paint(cell, mix(CREAM, hexc("#d9bb98"), 0.35), shade_of(hexc("#c98a45"), 0.7), 2.0)
    cv.paint(Poly([(14, 14), (96, 14), (96, 30), (14, 30)], 8.0), (1, 1, 1), alpha=0.25)
    return Img(cv.image(), (55, 55))


# Digits as rounded strokes on a 0..1 box (x right, y down).
DIGITS = {
    0: [((0.2, 0.15), (0.8, 0.15)), ((0.8, 0.15), (0.8, 0.85)), ((0.8, 0.85), (0.2, 0.85)),
        ((0.2, 0.85), (0.2, 0.15))],
    1: [((0.35, 0.28), (0.55, 0.12)), ((0.55, 0.12), (0.55, 0.88))],
    2: [((0.2, 0.3), (0.36, 0.15)), ((0.36, 0.15), (0.66, 0.15)), ((0.66, 0.15), (0.8, 0.3)),
        ((0.8, 0.3), (0.78, 0.45)), ((0.78, 0.45), (0.2, 0.85)), ((0.2, 0.85), (0.82, 0.85))],
    3: [((0.2, 0.15), (0.8, 0.15)), ((0.8, 0.15), (0.5, 0.48)), ((0.5, 0.48), (0.8, 0.62)),
        ((0.8, 0.62), (0.6, 0.86)), ((0.6, 0.86), (0.2, 0.86))],
    4: [((0.65, 0.88), (0.65, 0.12)), ((0.65, 0.12), (0.18, 0.62)), ((0.18, 0.62), (0.85, 0.62))],
    5: [((0.8, 0.14), (0.25, 0.14)), ((0.25, 0.14), (0.22, 0.48)), ((0.22, 0.48), (0.75, 0.5)),
        ((0.75, 0.5), (0.75, 0.85)), ((0.75, 0.85), (0.2, 0.86))],
    6: [((0.75, 0.14), (0.25, 0.4)), ((0.25, 0.4), (0.22, 0.85)), ((0.22, 0.85), (0.78, 0.85)),
        ((0.78, 0.85), (0.78, 0.52)), ((0.78, 0.52), (0.24, 0.52))],
    7: [((0.18, 0.14), (0.82, 0.14)), ((0.82, 0.14), (0.4, 0.88))],
    8: [((0.25, 0.14), (0.75, 0.14)), ((0.75, 0.14), (0.75, 0.48)), ((0.75, 0.48), (0.25, 0.48)),
        ((0.25, 0.48), (0.25, 0.14)), ((0.22, 0.48), (0.22, 0.86)), ((0.22, 0.86), (0.78, 0.86)),
        ((0.78, 0.86), (0.78, 0.48))],
    9: [((0.76, 0.48), (0.24, 0.48)), ((0.24, 0.48), (0.24, 0.14)), ((0.24, 0.14), (0.76, 0.14)),
        ((0.76, 0.14), (0.76, 0.52)), ((0.76, 0.52), (0.3, 0.86))],
}


def draw_digit(d):
    w, h = 100, 150
    cv = Canvas(w, h, ss=3)
    for (x0, y0), (x1, y1) in DIGITS[d]:
        cv.paint(Capsule(6 + x0 * 88, 6 + y0 * 138, 6 + x1 * 88, 6 + y1 * 138, 11.0), shade_of(WOOD, 0.5))
    for (x0, y0), (x1, y1) in DIGITS[d]:
        cv.paint(Capsule(x0 * 88 + 2, y0 * 138 + 2, x1 * 88 + 2, y1 * 138 + 2, 9.0), MUSTARD)
    return Img(cv.image(), (w // 2, h // 2))


def draw_card():
    """The card behind the day's number: a page of a calendar."""
    cv = Canvas(360, 420, ss=2)
    cv.paint(Poly([(26, 34), (346, 34), (346, 410), (26, 410)], 20.0), (0.1, 0.05, 0.05), alpha=0.35)
    page = Poly([(18, 20), (338, 20), (338, 396), (18, 396)], 20.0)
    cv.paint(page, lit(CREAM, page, 0.12), shade_of(hexc("#c98a45"), 0.8), 3.0)
    cv.paint(Poly([(18, 20), (338, 20), (338, 90), (18, 90)], 20.0), hexc("#c86b4a"))
    for x in (90, 266):
        cv.paint(Ring(Circle(x, 30, 12), 4.0), shade_of(WOOD, 0.55))
    return Img(cv.image(), (178, 208))


def draw_cover(colour):
    cv = Canvas(32, 32, ss=1)
    cv.paint(Poly([(0, 0), (32, 0), (32, 32), (0, 32)]), hexc(colour))
    return Img(cv.image(), (16, 16))


def make_days(workers):
    jobs = [("key_door", draw_key, ("#f0c25a",)), ("key_hall", draw_key, ("#9fc7d8",)),
            ("key_big", draw_key, ("#d9825e",)),
            ("key_door_floor", draw_key_on_floor, ("#f0c25a",)),
            ("key_hall_floor", draw_key_on_floor, ("#9fc7d8",)),
            ("key_hole_0", draw_key_hole, (False,)), ("key_hole_1", draw_key_hole, (True,)),
            ("armchair", draw_armchair, ()),
            ("button_bag", draw_round_button, ("bag",)), ("button_pause", draw_round_button, ("pause",)),
            ("button_close", draw_round_button, ("close",)),
            ("panel", draw_panel, ()), ("slot", draw_slot, ()), ("card", draw_card, ()),
            ("cover_white", draw_cover, ("#fff8ec",)), ("cover_dark", draw_cover, ("#1c1418",))]
    jobs += [("star_%d" % i, draw_save_star, (i,)) for i in range(3)]
    jobs += [("digit_%d" % d, draw_digit, (d,)) for d in range(10)]
    jobs += [("door_%s_%d" % (side, state), draw_wall, (side, state)) for side in ("left", "right")
             for state in range(3)]
    write_sheet("days", render_all(jobs, workers), [])
