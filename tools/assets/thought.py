"""Thought spaces: the dreamlike floors of Memory and the Dream, the passage circle, the portals'
inner look and the masks it shows through, the shadow that waits in Memory and the seeker with his
lantern in the Dream."""

import math
import random

from .canvas import Canvas, Img, crop
from .colour import hexc, mix, scale, shade_of, smooth
from .shapes import Capsule, Circle, Ellipse, Noise, Poly, Ring
from .sheet import render_all, write_sheet
from .tiles import TILE_SIDE, TILE_TOP, TILE_W, tile_cr

FLOORS = {
    # top colour, glow colour, side left, side right
    "memory": ("#6f5a9e", "#d9c8ff", "#4b3a73", "#3a2c5c"),
    "dream": ("#2f4f86", "#bfe3ff", "#22365e", "#19294a"),
}


def dream_floor(kind, variant):
    """A soft, cloudy tile with a few specks of light, as if lit from inside."""
    top_c, glow_c, side_l, side_r = (hexc(c) for c in FLOORS[kind])
    noise = Noise("%s%d" % (kind, variant))
    rnd = random.Random("%s-specks%d" % (kind, variant))
    specks = [(rnd.uniform(-0.4, 0.4), rnd.uniform(-0.4, 0.4), rnd.uniform(0.8, 1.8)) for _ in range(4 + variant)]
    cv = Canvas(TILE_W, TILE_TOP + TILE_SIDE, ss=2)

    def side(col):
        def f(x, y):
            t = min(1.0, max(0.0, (y - 50.0) / (50.0 + TILE_SIDE)))
            return mix(col, scale(col, 0.6), t)
        return f

    def top(x, y):
        c, r = tile_cr(x, y)
        cloud = noise.fbm(c * 2.6 + 3.0, r * 2.6 + 7.0, 3)
        col = mix(top_c, glow_c, 0.12 + 0.3 * max(0.0, cloud))
        edge = min(0.5 - abs(c), 0.5 - abs(r))
        col = mix(col, glow_c, (1 - smooth(0.0, 0.06, edge)) * 0.45)
        for sc, sr, sz in specks:
            d = math.hypot((c - sc) * 100, (r - sr) * 100)
            if d < sz * 2.5:
                col = mix(col, (1.0, 1.0, 1.0), (1 - d / (sz * 2.5)) * 0.8)
        return col

    cv.paint(Poly([(0, 50), (50, 100), (50, 100 + TILE_SIDE), (0, 50 + TILE_SIDE)]), side(side_l), alpha=0.85)
    cv.paint(Poly([(50, 100), (100, 50), (100, 50 + TILE_SIDE), (50, 100 + TILE_SIDE)]), side(side_r), alpha=0.85)
    cv.paint(Poly([(50, 0), (100, 50), (50, 100), (0, 50)]), top)
    return Img(cv.image(), (50, 50))


def disc(size):
    """A white disc, the circle's fill and its mask: opaque to its anti-aliased edge."""
    cv = Canvas(size, size, ss=2)
    cv.paint(Circle(size / 2.0, size / 2.0, size / 2.0 - 1.5), (1.0, 1.0, 1.0))
    return Img(cv.image(), (size // 2, size // 2))


def oval(w, h):
    """A white oval, the window a portal's inner look shows through."""
    cv = Canvas(w, h, ss=2)
    cv.paint(Ellipse(w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 1), (1.0, 1.0, 1.0))
    return Img(cv.image(), (w // 2, h // 2))


def swirl(turn):
    """The inner look of a portal: bands of light winding into the middle."""
    W = H = 120
    cv = Canvas(W, H, ss=2)
    deep, light = hexc("#3b2a6e"), hexc("#e9dcff")
    cv.paint(Circle(60, 60, 59), deep)
    for arm in range(3):
        for k in range(26):
            t = k / 26.0
            a = turn + arm * 2 * math.pi / 3 + t * 3.4 * math.pi
            rr = 56 * (1 - t)
            x, y = 60 + math.cos(a) * rr, 60 + math.sin(a) * rr
            cv.paint(Circle(x, y, 2.5 + 5 * (1 - t)), mix(light, hexc("#9fd8ff"), t), alpha=0.35 + 0.4 * t)
    cv.paint(Circle(60, 60, 8), (1.0, 0.98, 0.9), alpha=0.9)
    return Img(cv.image(), (60, 60))


def mirror():
    """The way back out of Memory: a tall oval frame standing on the floor."""
    W, H = 90, 170
    cv = Canvas(W, H, ss=2)
    ox, oy = 45, 164
    cv.paint(Ellipse(ox, oy, 26, 6), (0.1, 0.05, 0.2), alpha=0.35)
    gold = hexc("#e8c77a")
    cv.paint(Capsule(ox, oy - 4, ox, oy - 30, 4.5, 3.0), shade_of(gold, 0.7), shade_of(gold, 0.4), 1.0)
    frame = Ellipse(ox, oy - 92, 38, 62)
    cv.paint(Ring(frame, 5.0), gold, shade_of(gold, 0.45), 1.2)
    cv.paint(Ring(Ellipse(ox, oy - 92, 31, 55), 1.2), mix(gold, (1, 1, 1), 0.4))
    for k in range(6):
        a = -math.pi / 2 + (k - 2.5) * 0.5
        cv.paint(Circle(ox + math.cos(a) * 40, oy - 92 + math.sin(a) * 64, 2.2), hexc("#fff2c8"))
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def shadow(frame):
    """Vera's worry: her own shape in smoke, a little taller, two pale eyes."""
    W, H = 90, 190
    cv = Canvas(W, H, ss=2)
    ox, oy = 45, 184
    sway = (frame - 0.5) * 3.0
    smoke = hexc("#1b1426")
    cv.paint(Ellipse(ox, oy, 22, 6), (0.05, 0.02, 0.1), alpha=0.45)
    body = Poly([(ox - 20, oy - 4), (ox + 20, oy - 4), (ox + 14 + sway, oy - 90), (ox + 17 + sway, oy - 120),
                 (ox - 17 + sway, oy - 120), (ox - 14 + sway, oy - 90)], 8.0)
    cv.paint(body, smoke, hexc("#4a3a6a"), 1.5, alpha=0.92)
    for k in range(5):
        cv.paint(Circle(ox - 16 + k * 8, oy - 6 - (k % 2) * 4, 7), smoke, alpha=0.6)
    head = Circle(ox + sway * 1.2, oy - 140, 20)
    cv.paint(head, smoke, hexc("#4a3a6a"), 1.5, alpha=0.95)
    cv.paint(Poly([(ox - 19 + sway, oy - 142), (ox + 19 + sway, oy - 142), (ox + 24 + sway, oy - 96),
                   (ox - 24 + sway, oy - 96)], 6.0), smoke, alpha=0.85)
    for ex in (-7, 7):
        cv.paint(Ellipse(ox + ex + sway * 1.2, oy - 142, 3.2, 2.0), hexc("#e8e2ff"))
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv, 500)


def seeker(frame):
    """The Dream's seeker: a hooded figure in a long coat, his lantern low (0) or held up (1)."""
    W, H = 110, 200
    cv = Canvas(W, H, ss=2)
    ox, oy = 50, 194
    coat, lining = hexc("#3c4f7c"), hexc("#7f95c8")
    warm = hexc("#ffd27a")
    cv.paint(Ellipse(ox, oy, 22, 6), (0.04, 0.05, 0.12), alpha=0.45)
    body = Poly([(ox - 22, oy - 4), (ox + 22, oy - 4), (ox + 15, oy - 100), (ox - 15, oy - 100)], 6.0)
    cv.paint(body, coat, shade_of(coat, 0.5), 1.4)
    cv.paint(Poly([(ox - 3, oy - 6), (ox + 3, oy - 6), (ox + 2, oy - 96), (ox - 2, oy - 96)]), lining, alpha=0.5)
    hood = Poly([(ox - 19, oy - 96), (ox + 19, oy - 96), (ox + 14, oy - 140), (ox, oy - 156), (ox - 14, oy - 140)], 7.0)
    cv.paint(hood, coat, shade_of(coat, 0.5), 1.4)
    cv.paint(Ellipse(ox + 2, oy - 120, 9, 12), (0.05, 0.05, 0.1))
    for ex in (-3, 5):
        cv.paint(Circle(ox + ex, oy - 122, 1.4), warm)
    # The arm and the lantern hanging from it.
    hx, hy = (ox + 30, oy - 62) if frame == 0 else (ox + 34, oy - 140)
    cv.paint(Capsule(ox + 12, oy - 92, hx, hy + (8 if frame == 0 else 10), 4.5, 3.5), coat, shade_of(coat, 0.5), 1.0)
    lx, ly = hx, hy + 22
    cv.paint(Circle(lx, ly, 30 if frame else 22), warm, alpha=0.12)
    cv.paint(Capsule(hx, hy + 8, lx, ly - 9, 0.8), shade_of(warm, 0.4))
    cv.paint(Poly([(lx - 7, ly - 9), (lx + 7, ly - 9), (lx + 8, ly + 9), (lx - 8, ly + 9)], 1.5), warm,
             shade_of(warm, 0.35), 1.2)
    cv.paint(Circle(lx, ly, 3.5), (1.0, 0.98, 0.85))
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def make_thought(workers):
    jobs = []
    for kind in FLOORS:
        for v in range(3):
            jobs.append(("%s_%d" % (kind, v), dream_floor, (kind, v)))
    jobs += [("circle", disc, (256,)), ("window", oval, (44, 56)), ("mirror_window", oval, (60, 108)),
             ("swirl_0", swirl, (0.0,)), ("swirl_1", swirl, (2 * math.pi / 9,)),
             ("swirl_2", swirl, (4 * math.pi / 9,)), ("mirror", mirror, ()),
             ("shadow_0", shadow, (0,)), ("shadow_1", shadow, (1,)), ("seeker_0", seeker, (0,)),
             ("seeker_1", seeker, (1,))]
    write_sheet("thought", render_all(jobs, workers), [("swirl", "swirl_0", "swirl_2"),
                                                       ("shadow", "shadow_0", "shadow_1")])
