"""Floor tiles: 100 x 100 top diamond, 14 px side faces, pivot at the top centre."""

import math
import random

from .canvas import Canvas, Img
from .colour import clamp01, hexc, mix, scale, shade_of, smooth
from .shapes import Capsule, Circle, Noise, Poly, Ring
from .sheet import render_all, write_sheet


TILE_W, TILE_TOP, TILE_SIDE = 100, 100, 14
DIAG = 70.71  # screen pixels per lattice unit along a diagonal

TILE_KINDS = {
    "wood": dict(side_l="#a0673a", side_r="#7f4f2c"),
    "stone": dict(side_l="#948a7c", side_r="#776e63"),
    "carpet": dict(side_l="#a0673a", side_r="#7f4f2c"),
    "grass": dict(side_l="#8a5d3b", side_r="#6e482e"),
}


def tile_cr(x, y):
    """Frame pixel -> lattice coordinates (column, row) around the tile centre."""
    dx, dy = x - 50.0, y - 50.0
    return (dx - dy) / 100.0, (dx + dy) / 100.0


def edge_light(c, r, col, hi=0.16, lo=0.20, width=3.0):
    """Bevel: upper edges catch light, lower edges fall into shade."""
    d_up = min((r + 0.5), (0.5 - c)) * DIAG
    d_lo = min((c + 0.5), (0.5 - r)) * DIAG
    if d_up < width:
        col = mix(col, (1.0, 0.96, 0.86), hi * (1 - d_up / width))
    if d_lo < width:
        col = mix(col, (0.25, 0.13, 0.12), lo * (1 - d_lo / width))
    # a gentle fall-off from the back corner to the front corner
    return scale(col, 1.04 - 0.06 * (c * -1 + r + 1) / 2)


def wood_fill(variant):
    rnd = random.Random("wood%d" % variant)
    noise = Noise("woodgrain%d" % variant)
    base = hexc("#c98b52")
    planks = 4
    tones = [1.0 + rnd.uniform(-0.07, 0.07) for _ in range(planks)]
    hues = [rnd.uniform(-0.03, 0.03) for _ in range(planks)]
    joints = [rnd.uniform(-0.45, 0.45) if rnd.random() < 0.7 else None for _ in range(planks)]
    knots = [(rnd.uniform(-0.4, 0.4), rnd.randrange(planks)) for _ in range(rnd.randint(0, 2))]

    def f(x, y):
        c, r = tile_cr(x, y)
        u = (r + 0.5) * planks
        k = min(planks - 1, max(0, int(u)))
        fr = u - k
        col = scale(base, tones[k])
        col = (col[0] + hues[k], col[1], col[2] - hues[k])
        shift = k * 1.7 + (0.5 if joints[k] is not None and c > joints[k] else 0.0)
        g = noise.fbm(c * 2.2 + shift, fr * 3.0 + k * 9.1, 3)
        streak = 0.5 + 0.5 * math.sin((fr * 5.0 + g * 4.0) * math.pi)
        col = mix(col, shade_of(col, 0.86), streak * 0.55)
        for kc, kk in knots:
            if kk == k:
                dk = math.hypot((c - kc) * 4.0, (fr - 0.5) * 1.2)
                if dk < 0.35:
                    col = mix(col, shade_of(col, 0.72), (1 - dk / 0.35) * 0.8)
        seam = min(fr, 1 - fr) * DIAG / planks  # px to the plank edge
        if k > 0 or fr > 0.5:
            col = mix(col, shade_of(base, 0.55), (1 - smooth(0.0, 1.3, seam)) * 0.85)
        if joints[k] is not None:
            dj = abs(c - joints[k]) * DIAG
            col = mix(col, shade_of(base, 0.55), (1 - smooth(0.0, 1.1, dj)) * 0.8)
        return edge_light(c, r, col)

    return f


def stone_fill(variant):
    rnd = random.Random("stone%d" % variant)
    noise = Noise("stonegrain%d" % variant)
    # jittered grid of flagstone centres; a few merged for bigger slabs
    seeds = []
    n = 3
    for i in range(n):
        for j in range(n):
            seeds.append(((i + 0.5) / n - 0.5 + rnd.uniform(-0.1, 0.1),
                          (j + 0.5) / n - 0.5 + rnd.uniform(-0.1, 0.1)))
    for _ in range(variant):
        seeds.pop(rnd.randrange(len(seeds)))
    bases = [mix(hexc("#c2b39d"), hexc(rnd.choice(["#b8a58f", "#c9bfae", "#aea28f", "#bfae94"])),
                 rnd.random()) for _ in seeds]
    mortar = hexc("#7f7263")

    def f(x, y):
        c, r = tile_cr(x, y)
        best = second = 9.0
        bi = 0
        for i, (sc, sr) in enumerate(seeds):
            d = (c - sc) ** 2 + (r - sr) ** 2
            if d < best:
                second, best, bi = best, d, i
            elif d < second:
                second = d
        edge = (math.sqrt(second) - math.sqrt(best)) * DIAG * 0.5
        col = bases[bi]
        g = noise.fbm(c * 9.0, r * 9.0, 3)
        col = scale(col, 0.92 + 0.16 * g)
        if noise.at(c * 40.0 + 3, r * 40.0) > 0.86:
            col = scale(col, 0.9)
        # rounded stone edges: darker towards the mortar
        col = mix(col, shade_of(col, 0.82), (1 - smooth(0.8, 3.0, edge)) * 0.8)
        col = mix(mortar, col, smooth(0.7, 1.4, edge))
        return edge_light(c, r, col)

    return f


def carpet_fill(variant):
    noise = Noise("carpet%d" % variant)
    field = hexc(["#b2443a", "#a93d3c", "#b84c3a"][variant % 3])
    border = hexc("#e0a947")
    deep = hexc("#6e2a35")

    def f(x, y):
        c, r = tile_cr(x, y)
        e = min(0.5 - abs(c), 0.5 - abs(r))  # distance to the tile edge, lattice units
        weave = 0.94 + 0.1 * noise.at(x * 0.9, y * 0.9) + 0.03 * math.sin((c + r) * 160.0)
        col = field
        if e < 0.05:
            col = deep
        elif e < 0.085:
            col = border
        elif e < 0.105:
            col = deep
        else:
            m = max(abs(c), abs(r))
            if variant == 0:  # medallion
                if m < 0.09:
                    col = border
                elif m < 0.13:
                    col = deep
                elif abs(abs(c) + abs(r) - 0.3) < 0.025:
                    col = border
            elif variant == 1:  # little diamonds in a lattice
                u, v = (c * 5.0) % 1.0 - 0.5, (r * 5.0) % 1.0 - 0.5
                if abs(u) + abs(v) < 0.18:
                    col = border
                elif abs(u) + abs(v) < 0.26:
                    col = deep
            else:  # flowers
                for fc, fr in ((-0.18, -0.18), (0.18, 0.18), (0.18, -0.18), (-0.18, 0.18), (0, 0)):
                    d = math.hypot(c - fc, r - fr)
                    ang = math.atan2(r - fr, c - fc)
                    if d < 0.025:
                        col = border
                    elif d < 0.065 + 0.02 * math.cos(ang * 5):
                        col = hexc("#f0d7b0")
        col = scale(col, weave)
        return edge_light(c, r, col, hi=0.1, lo=0.16)

    return f


def grass_fill(variant):
    noise = Noise("grass%d" % variant)
    light, dark = hexc("#86b950"), hexc("#4f8a3c")

    def f(x, y):
        c, r = tile_cr(x, y)
        g = noise.fbm(c * 4.0, r * 4.0, 3)
        col = mix(dark, light, 0.35 + 0.5 * g)
        blades = noise.at(x * 0.55, y * 0.16)  # short vertical strokes
        if blades > 0.62:
            col = mix(col, hexc("#a7d066"), (blades - 0.62) * 2.0)
        elif blades < 0.3:
            col = mix(col, hexc("#3f7434"), (0.3 - blades) * 1.6)
        return edge_light(c, r, col, hi=0.12, lo=0.16)

    return f


def side_fill(kind, left):
    k = TILE_KINDS[kind]
    base = hexc(k["side_l"] if left else k["side_r"])
    noise = Noise("side" + kind)

    def f(x, y):
        # y of the top edge of the side face at this x
        top = 50 + (x if left else 100 - x)
        t = y - top
        col = base
        if kind == "grass":
            lip = 3.0 + 1.6 * math.sin(x * 0.9) + 1.2 * math.sin(x * 2.3)
            if t < lip:
                col = hexc("#5f9a40" if left else "#4c7f35")
            else:
                col = scale(col, 0.9 + 0.2 * noise.at(x * 0.3, y * 0.5))
        elif kind == "carpet":
            if t < 3.5:
                col = hexc("#8e3332" if left else "#732a2f")
            elif abs(t - 9) < 0.6:
                col = shade_of(col, 0.8)
        elif kind == "wood":
            if abs(t - 7) < 0.6:
                col = shade_of(col, 0.8)
        else:
            if abs(((x * 0.6 + (3 if left else 0)) % 20) - 10) < 0.6:
                col = shade_of(col, 0.85)
            col = scale(col, 0.93 + 0.12 * noise.at(x * 0.4, y * 0.4))
        # darker towards the bottom
        return scale(col, 1.0 - 0.25 * clamp01(t / 14.0))

    return f


def draw_tile(kind, variant):
    cv = Canvas(TILE_W, TILE_TOP + TILE_SIDE, ss=2)
    top = Poly([(50, 0), (100, 50), (50, 100), (0, 50)])
    left = Poly([(0, 50), (50, 100), (50, 100 + TILE_SIDE), (0, 50 + TILE_SIDE)])
    right = Poly([(50, 100), (100, 50), (100, 50 + TILE_SIDE), (50, 100 + TILE_SIDE)])
    cv.paint(left, side_fill(kind, True))
    cv.paint(right, side_fill(kind, False))
    fill = {"wood": wood_fill, "stone": stone_fill, "carpet": carpet_fill, "grass": grass_fill}[kind]
    cv.paint(top, fill(variant))
    if kind == "grass":
        rnd = random.Random("flowers%d" % variant)
        tufts = [(rnd.uniform(-0.35, 0.35), rnd.uniform(-0.35, 0.35)) for _ in range(5 + variant * 2)]
        for c, r in tufts:
            x, y = 50 + 50 * (c + r), 50 + 50 * (r - c)
            for k in range(3):
                a = -math.pi / 2 + (k - 1) * 0.45
                cv.paint(Capsule(x + (k - 1) * 1.5, y, x + (k - 1) * 1.5 + math.cos(a) * 6,
                                 y + math.sin(a) * 6, 1.1, 0.3), hexc("#a9d46a"))
        for i in range(variant):
            c, r = rnd.uniform(-0.3, 0.3), rnd.uniform(-0.3, 0.3)
            x, y = 50 + 50 * (c + r), 50 + 50 * (r - c)
            petal = hexc(rnd.choice(["#fff4e0", "#ffd35c", "#f7a6b9"]))
            for k in range(5):
                a = k * 2 * math.pi / 5
                cv.paint(Circle(x + math.cos(a) * 2.2, y + math.sin(a) * 1.8, 1.7), petal)
            cv.paint(Circle(x, y, 1.2), hexc("#e8a23a"))
    return Img(cv.image(), (50, 50))


def draw_tile_highlight():
    cv = Canvas(TILE_W, TILE_TOP, ss=2)
    top = Poly([(50, 0), (100, 50), (50, 100), (0, 50)])
    inner = Poly([(50, 5), (95, 50), (50, 95), (5, 50)])
    glow = hexc("#fff1c9")

    def soft(x, y):
        return glow

    cv.paint(top, soft, alpha=0.16)
    cv.paint(Ring(inner, 1.6), glow, alpha=0.85)
    cv.paint(Ring(Poly([(50, 9), (91, 50), (50, 91), (9, 50)]), 0.8), glow, alpha=0.35)
    return Img(cv.image(), (50, 50))


def make_tiles(workers):
    jobs = []
    for kind in ("wood", "stone", "carpet", "grass"):
        for v in range(3):
            jobs.append(("%s_%d" % (kind, v), draw_tile, (kind, v)))
    jobs.append(("tile_highlight", draw_tile_highlight, ()))
    frames = render_all(jobs, workers)
    write_sheet("tiles", frames, [], indexed=True)
