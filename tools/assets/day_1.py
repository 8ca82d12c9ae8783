"""Day_1's own pictures: Vera sitting up on her bed's edge on the first morning and getting up, the
bed made on a later start, a cobweb in the bedroom's corner, the morning light on the floor, and
grandmother's photograph on its little table in the hall."""

import math

from .canvas import Canvas, Img, crop
from .colour import hexc, mix, shade_of
from .props import BED, WOOD, Stage, bed_frame, grain, quilt
from .rig import default_pose
from .shapes import Capsule, Circle, Ellipse, Poly, lit
from .sheet import render_all, write_sheet
from .vera import render_vera


def pose_sit(i):
    """On the bed's edge, feet on the floor: 0 still sleepy, 1 stretching, 2 halfway up."""
    p = default_pose("down")
    if i < 2:
        p["crouch"] = 30.0
        p["feet"] = [(10.0, -3.0), (17.0, 0.5)]
        p["lean"] = 2.0
    if i == 0:
        p["hands"] = [(10.0, -12.0), (8.0, -10.0)]
        p["eyes"] = "half"
        p["mouth"] = "flat"
        p["head_tilt"] = 0.14
        p["head_dy"] = 2.0
    elif i == 1:
        p["hands"] = [(-6.0, -62.0), (8.0, -64.0)]
        p["hand_open"] = [True, True]
        p["arms_over"] = True
        p["eyes"] = "closed"
        p["mouth"] = "o"
        p["head_tilt"] = -0.06
        p["pony"] = -1.5
    else:
        p["crouch"] = 14.0
        p["lean"] = 8.0
        p["feet"] = [(-2.0, -1.5), (8.0, 0.5)]
        p["hands"] = [(6.0, -6.0), (10.0, -8.0)]
        p["mouth"] = "smile"
        p["pony"] = 2.0
    return p


def draw_sit(i):
    return render_vera(pose_sit(i), 400)


def draw_bed_made():
    """The same bed as the morning's, its quilt pulled up smooth over the pillow's foot."""
    st = bed_frame()
    c0, c1, r0, r1 = BED
    st.poly3([(-0.32, -0.88, 0.52), (0.32, -0.88, 0.52), (0.32, -0.62, 0.52), (-0.32, -0.62, 0.52)],
             hexc("#fffaf2"), shade_of(hexc("#f1e6d6"), 0.6), 1.0, rnd=5.0)
    cover = -0.7
    st.box(c0 - 0.02, c1 + 0.02, cover, r1 + 0.02, 0.2, 0.52, hexc("#e9a441"), hexc("#cf8a36"),
           hexc("#b8762f"), fills={"top": quilt(st)})
    # the folded sheet's edge and a neat crease across the quilt
    st.poly3([(c0 - 0.02, cover, 0.52), (c1 + 0.02, cover, 0.52), (c1 + 0.02, cover + 0.16, 0.52),
              (c0 - 0.02, cover + 0.16, 0.52)], hexc("#fffaf2"), hexc("#b9a58a"), 0.9)
    st.box(c0, c1, r1 - 0.02, r1 + 0.06, 0.0, 0.62, WOOD, fills={"right": grain(WOOD, "fb", (1, 0))})
    return st.done()


def draw_cobweb():
    """A grey web spun in the corner where the two back walls meet the ceiling; the pivot is that
    corner, so the web hangs from it."""
    cv = Canvas(120, 110, ss=3)
    ox, oy = 60, 6
    silk = hexc("#d9d3e0")
    rays = [math.radians(a) for a in (8, 38, 62, 90, 118, 142, 172)]
    lengths = [52, 70, 86, 96, 86, 70, 52]
    for a, ln in zip(rays, lengths):
        cv.paint(Capsule(ox, oy, ox + math.cos(a) * ln, oy + math.sin(a) * ln * 0.95, 0.55), silk,
                 alpha=0.85)
    for k in range(1, 6):
        f = k / 5.5
        pts = [(ox + math.cos(a) * ln * f, oy + math.sin(a) * ln * f * 0.95 + 2.5 * k)
               for a, ln in zip(rays, lengths)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            # each thread sags a little between two rays
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + 2.0
            cv.paint(Capsule(x0, y0, mx, my, 0.45), silk, alpha=0.75)
            cv.paint(Capsule(mx, my, x1, y1, 0.45), silk, alpha=0.75)
    # a dusty tuft and a small spider who has long since moved out
    cv.paint(Ellipse(ox, oy + 6, 9, 5), hexc("#c9c2cf"), alpha=0.6)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def draw_morning_light():
    """The first morning's sun through the window: a warm patch lying on the floor."""
    st = Stage(260, 140, 130, 70, ss=2)
    sun = hexc("#ffc45c")
    st.poly3([(-0.9, -0.5, 0), (0.9, -0.2, 0), (0.9, 0.5, 0), (-0.9, 0.2, 0)], sun, alpha=0.3, rnd=8.0)
    st.poly3([(-0.6, -0.3, 0), (0.6, -0.1, 0), (0.6, 0.3, 0), (-0.6, 0.1, 0)], hexc("#ffe49a"), alpha=0.3,
             rnd=8.0)
    return st.done()


def draw_photo_table():
    """A round side table with grandmother's photograph in a standing frame: Rosa and a small Vera in
    the garden."""
    cv = Canvas(110, 170, ss=3)
    ox, oy = 55, 160
    wood = shade_of(WOOD, 0.95)
    cv.paint(Ellipse(ox, oy, 22, 7), (0.25, 0.14, 0.12), alpha=0.25)
    leg = Poly([(ox - 4, oy - 62), (ox + 4, oy - 62), (ox + 6, oy - 2), (ox - 6, oy - 2)], 1.5)
    cv.paint(leg, lit(wood, leg, 0.25), shade_of(wood, 0.45), 1.1)
    foot = Ellipse(ox, oy - 3, 16, 5)
    cv.paint(foot, lit(wood, foot, 0.2), shade_of(wood, 0.45), 1.1)
    side = Poly([(ox - 30, oy - 70), (ox + 30, oy - 70), (ox + 30, oy - 64), (ox - 30, oy - 64)], 3.0)
    cv.paint(side, shade_of(wood, 0.75), shade_of(wood, 0.45), 1.1)
    top = Ellipse(ox, oy - 70, 30, 10)
    cv.paint(top, lit(mix(wood, (1, 1, 1), 0.1), top, 0.2), shade_of(wood, 0.45), 1.2)
    # the frame leans back a little on its stand
    fx0, fx1, fy0, fy1 = ox - 19, ox + 17, oy - 126, oy - 74
    frame = Poly([(fx0 + 3, fy0), (fx1 + 3, fy0 + 2), (fx1, fy1), (fx0, fy1 - 2)], 1.0)
    gold = hexc("#c79a4a")
    cv.paint(frame, lit(gold, frame, 0.3), shade_of(gold, 0.45), 1.2)
    inner = Poly([(fx0 + 7, fy0 + 6), (fx1 - 3, fy0 + 8), (fx1 - 5, fy1 - 5), (fx0 + 5, fy1 - 7)])
    cv.paint(inner, lambda x, y: mix(hexc("#f9d9a2"), hexc("#bfe0ee"), max(0.0, min(1.0, (oy - 100 - y) / 20))))
    hill = Poly([(fx0 + 5, fy1 - 16), (ox - 2, fy1 - 22), (fx1 - 4, fy1 - 17), (fx1 - 5, fy1 - 5),
                 (fx0 + 5, fy1 - 7)], 2.0)
    cv.paint(hill, hexc("#7fae62"))
    # Rosa, tall, and a small Vera holding her hand
    cv.paint(Capsule(ox - 6, fy1 - 30, ox - 6, fy1 - 14, 3.2), hexc("#8a5a7a"))
    cv.paint(Circle(ox - 6, fy1 - 34, 3.2), hexc("#e8e2dc"), hexc("#6b5d57"), 0.6)
    cv.paint(Capsule(ox + 3, fy1 - 21, ox + 3, fy1 - 13, 2.4), hexc("#3f9c90"))
    cv.paint(Circle(ox + 3, fy1 - 24, 2.6), hexc("#a4472c"))
    cv.paint(Circle(fx1 - 9, fy0 + 13, 3.5), hexc("#fff3cf"), alpha=0.9)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def make_day_1(workers):
    jobs = [("vera_sit_%d" % i, draw_sit, (i,)) for i in range(3)]
    jobs += [("bed_made", draw_bed_made, ()), ("cobweb", draw_cobweb, ()),
             ("morning_light", draw_morning_light, ()), ("photo_table", draw_photo_table, ())]
    write_sheet("day_1", render_all(jobs, workers), [("vera_sit", "vera_sit_0", "vera_sit_2")], indexed=True)
