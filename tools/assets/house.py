"""The living house: the hall's ladder and pillars, the gallery's front, the yard's grass, the
pair pieces and the location cards. Same projection as the props: a lattice step is 50 px
across and 50 px up or down; a world unit is 100 px."""

import math

from .canvas import Canvas, Img, crop
from .colour import hexc, mix, shade_of
from .days import draw_key, draw_key_on_floor
from .props import Stage, WOOD
from .shapes import Capsule, Ellipse, Poly, lit
from .sheet import render_all, write_sheet


def draw_ladder():
    # Leans from the foot's edge (down-right) up to the gallery's edge (up-left); pivot at the cell's centre.
    cv = Canvas(170, 190, ss=3)
    ox, oy = 85, 120
    wood = WOOD
    foot = (ox + 40, oy + 45)
    top = (ox - 40, oy - 55)
    for side in (-11, 11):
        rail = Capsule(foot[0] + side, foot[1], top[0] + side, top[1], 3.2)
        cv.paint(rail, lit(wood, rail, 0.2), shade_of(wood, 0.45), 1.2)
    for k in range(1, 8):
        t = k / 8.0
        x = foot[0] + (top[0] - foot[0]) * t
        y = foot[1] + (top[1] - foot[1]) * t
        cv.paint(Capsule(x - 11, y, x + 11, y, 2.2), shade_of(wood, 0.9), shade_of(wood, 0.4), 1.0)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def draw_gallery_face():
    # The hole cell between the floors, drawn as the gallery's wooden front.
    st = Stage(160, 150, 80, 75)
    plank = hexc("#6d4630")
    st.poly3([(-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0)], plank, shade_of(plank, 0.5), 1.2)
    for k in range(1, 5):
        c = -0.5 + k / 5.0
        st.poly3([(c - 0.01, -0.5, 0), (c + 0.01, -0.5, 0), (c + 0.01, 0.5, 0), (c - 0.01, 0.5, 0)],
                 shade_of(plank, 0.6))
    rail = hexc("#8a5a3c")
    for k in range(5):
        c = -0.5 + k / 4.0
        st.box(c - 0.03, c + 0.03, -0.53, -0.47, 0, 0.45, rail)
    st.box(-0.5, 0.5, -0.53, -0.47, 0.45, 0.5, rail)
    return st.done()


# The pillar's pivot lies this far below its foot: its depth is then set by its z alone, which the
# hall's depth switches flip, instead of by where it stands.
PILLAR_PIVOT_DROP = 800


def draw_pillar():
    st = Stage(120, 330, 60, 300)
    stone = hexc("#cdbfae")
    st.box(-0.12, 0.12, -0.12, 0.12, 0, 0.08, shade_of(stone, 0.9))
    st.box(-0.08, 0.08, -0.08, 0.08, 0.08, 2.3, stone)
    st.box(-0.12, 0.12, -0.12, 0.12, 2.3, 2.38, shade_of(stone, 0.9))
    img = st.done()
    return Img(img.rows, (img.pivot[0], img.pivot[1] + PILLAR_PIVOT_DROP), img.duration)


def draw_grass(frame):
    cv = Canvas(70, 60, ss=3)
    ox, oy = 35, 56
    green = hexc("#5f9e4a")
    lean = math.sin(frame * math.pi / 2) * 6.0
    for k, (dx, h) in enumerate(((-12, 26), (-6, 36), (0, 42), (6, 34), (12, 24), (-2, 30), (3, 38))):
        tip = (ox + dx * 1.4 + lean * h / 40.0, oy - h)
        col = mix(green, hexc("#9cc45a"), (k % 3) / 3.0)
        blade = Poly([(ox + dx - 2.2, oy), (ox + dx + 2.2, oy), tip], 0.6)
        cv.paint(blade, col, shade_of(col, 0.5), 0.8)
    cv.paint(Ellipse(ox, oy, 16, 3.5), (0.2, 0.3, 0.15), alpha=0.3)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv, 150)


def draw_pair_piece(joined):
    st = Stage(160, 130, 80, 65)
    moss = hexc("#8fa86a") if not joined else hexc("#b7c98a")
    half = 0.5 if joined else 0.3
    st.box(-half, half, -0.3, 0.3, -0.12, 0.0, moss)
    return st.done()


def draw_card():
    cv = Canvas(520, 140, ss=2)
    paper = hexc("#f3e6d6")
    body = Poly([(10, 14), (510, 10), (506, 128), (14, 132)], 6.0)
    cv.paint(body, paper, shade_of(paper, 0.55), 2.5)
    inner = Poly([(24, 26), (496, 23), (493, 116), (27, 119)], 4.0)
    cv.paint(inner, mix(paper, hexc("#c9a77a"), 0.15), shade_of(paper, 0.7), 1.2)
    rows, piv = crop(cv.image(), (260, 70), keep=[(260, 70)])
    return Img(rows, piv)


def make_house(workers):
    jobs = [("ladder", draw_ladder, ()), ("gallery_face", draw_gallery_face, ()), ("pillar", draw_pillar, ()),
            ("pair_piece", draw_pair_piece, (False,)), ("pair_joined", draw_pair_piece, (True,)),
            ("card", draw_card, ()),
            # The gallery's key: copper, unlike the two keys of the doors.
            ("key_gallery", draw_key, ("#d9895a",)), ("key_gallery_floor", draw_key_on_floor, ("#d9895a",))]
    jobs += [("grass_%d" % i, draw_grass, (i,)) for i in range(4)]
    write_sheet("house", render_all(jobs, workers), [("grass_sway", "grass_0", "grass_3")], indexed=True)
