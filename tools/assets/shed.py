"""Day_2's shed: weathered floor boards, plank walls with the doorway to the yard (and the shed's
front as the yard sees it), the cellar pit where the floor has fallen in, the new boards that rise
over it, a low partition with its gate, the switch box on the wall, grandpa's note, the lamp and
the chalkboard with the lock's code, and the lantern at the far end. Sounds: the shed's music loop
and the gate swinging open."""

import math
import random

from .canvas import Canvas, Img, crop
from .colour import clamp01, hexc, mix, scale, shade_of
from .days import DIGITS
from .music import _loop
from .props import Stage, wall_pt
from .shapes import Capsule, Circle, Ellipse, Noise, Poly, Ring, lit, vgrad
from .sheet import render_all, write_sheet
from .sounds import RATE, Biquad, env, note_freq, write_wav
from .tiles import TILE_SIDE, TILE_TOP, TILE_W, edge_light, side_fill, tile_cr

BOARD = hexc("#a98c6a")  # old boards, greyed by years of sun through the gaps
NEW_WOOD = hexc("#dca86c")
PLANK = hexc("#8f6a4c")
SEAM = hexc("#4a3428")
PIT = hexc("#17111a")
CHALK = hexc("#f4efe2")
SLATE = hexc("#2f3a36")
PAPER = hexc("#f1e3c4")
INK = hexc("#3a2420")
BRASS = hexc("#f0c25a")
GLOW = hexc("#ffd978")


def board_fill(base, variant, planks=3, gaps=True):
    rnd = random.Random("shed boards %s %d" % (base, variant))
    noise = Noise("shed grain %d" % variant)
    tones = [1.0 + rnd.uniform(-0.08, 0.08) for _ in range(planks)]

    def f(x, y):
        c, r = tile_cr(x, y)
        u = (c + 0.5) * planks
        k = min(planks - 1, max(0, int(u)))
        fr = u - k
        col = scale(base, tones[k])
        g = noise.fbm(r * 2.0 + k * 3.3, fr * 2.5, 3)
        col = mix(col, shade_of(col, 0.82), 0.5 + 0.5 * math.sin((r * 4.0 + g * 5.0) * math.pi) * 0.6)
        if gaps and (fr < 0.06 or fr > 0.94):
            col = mix(col, SEAM, 0.7)
        # nail heads near the board ends
        for rr in (-0.38, 0.38):
            if abs(r - rr) < 0.025 and abs(fr - 0.5) < 0.05:
                col = shade_of(col, 0.55)
        return edge_light(c, r, col)

    return f


def draw_board_tile(base, variant, side=TILE_SIDE):
    cv = Canvas(TILE_W, TILE_TOP + side, ss=2)
    top = Poly([(50, 0), (100, 50), (50, 100), (0, 50)])
    if side:
        cv.paint(Poly([(0, 50), (50, 100), (50, 100 + side), (0, 50 + side)]), side_fill("wood", True))
        cv.paint(Poly([(50, 100), (100, 50), (100, 50 + side), (50, 100 + side)]), side_fill("wood", False))
    cv.paint(top, board_fill(base, variant))
    return Img(cv.image(), (50, 50))


def draw_pit(variant):
    """A cell where the floor has fallen into the cellar: dark, a broken board far below."""
    cv = Canvas(TILE_W, TILE_TOP, ss=2)
    top = Poly([(50, 0), (100, 50), (50, 100), (0, 50)])
    cv.paint(top, vgrad(shade_of(PIT, 1.3), PIT, 0, 100))
    rnd = random.Random("pit %d" % variant)
    x0, y0 = rnd.uniform(30, 45), rnd.uniform(40, 55)
    cv.paint(Capsule(x0, y0, x0 + 28, y0 + rnd.uniform(-8, 8), 4.0), shade_of(PLANK, 0.35), alpha=0.7)
    return Img(cv.image(), (50, 50))


def plank_face(side, H, seed, base=PLANK):
    """Vertical boards in wall coordinates (s along the wall, z up)."""
    rnd = random.Random(seed)
    noise = Noise(seed)
    boards = 3
    tones = [1.0 + rnd.uniform(-0.09, 0.09) for _ in range(boards)]
    k_side = 0.88 if side == "left" else 1.0

    def f(x, y):
        sv = (x + 25.0) / 50.0
        z = ((-50.0 * sv + 25.0 - y) if side == "left" else (50.0 * sv - 25.0 - y)) / 100.0
        u = sv * boards
        k = min(boards - 1, max(0, int(u)))
        fr = u - k
        col = scale(base, tones[k])
        g = noise.fbm(fr * 2.0 + k * 5.1, z * 1.5, 3)
        col = mix(col, shade_of(col, 0.8), 0.5 + 0.5 * math.sin((fr * 3.0 + g * 4.0) * math.pi) * 0.5)
        if fr < 0.05 or fr > 0.95:
            col = mix(col, SEAM, 0.75)
        if z < 0.06 or abs(z - H * 0.5) < 0.03:  # a rail across the boards, and the sill
            col = shade_of(col, 0.8)
        return scale(col, k_side * (0.9 + 0.1 * clamp01(z / H)))

    return f


def draw_plank_wall(side, H=2.0, doorway=None, seed="wall"):
    """A plank wall segment; `doorway` "light" (the yard beyond) or "dark" (the shed's inside)."""
    W, Hh = 110, 60 + int(H * 100) + 60
    ox, oy = 55, Hh - 25
    cv = Canvas(W, Hh, ss=2)

    def P(s, z, back=0.0):
        return wall_pt(side, s, z, ox, oy, back)

    def quad(s0, s1, z0, z1, fill, outline=None, ow=0.0, alpha=1.0):
        cv.paint(Poly([P(s0, z0), P(s1, z0), P(s1, z1), P(s0, z1)]), fill, outline, ow, alpha)

    face = plank_face(side, H, seed + side)
    cv.paint(Poly([P(0, 0), P(1, 0), P(1, H), P(0, H)]), lambda x, y: face(x - ox, y - oy))
    cap = shade_of(PLANK, 0.75)
    cv.paint(Poly([P(0, H), P(1, H), P(1, H, 0.1), P(0, H, 0.1)]), cap, shade_of(cap, 0.6), 0.8)
    if doorway is not None:
        s0, s1, top = 0.2, 0.8, 1.62
        trim = shade_of(PLANK, 0.7)
        quad(s0 - 0.06, s1 + 0.06, 0.0, top + 0.07, trim, shade_of(trim, 0.5), 1.0)
        if doorway == "light":
            quad(s0, s1, 0.0, top, vgrad(hexc("#cfe6a8"), hexc("#8fbf5a"), oy - 170, oy))
            quad(s0 + 0.05, s1 - 0.05, 1.05, top - 0.05, hexc("#e9f3d4"), alpha=0.6)
        else:
            quad(s0, s1, 0.0, top, vgrad(hexc("#1e161c"), hexc("#3a2c2a"), oy - 170, oy))
        # the leaf, swung wide against the wall
        a, b = P(s0, 0.0), P(s0, top)
        dx = 12.0 if side == "left" else -12.0
        leaf = shade_of(PLANK, 1.1)
        cv.paint(Poly([a, b, (b[0] + dx, b[1] - 6), (a[0] + dx, a[1] - 6)]), leaf, shade_of(leaf, 0.5), 0.9)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def draw_fence(state=None, side="right"):
    """The low partition around the pit, along a right- or left-hand edge; `state` draws its gate
    (right-hand only): 0 shut, 1 ajar, 2 wide open."""
    H = 0.8
    W, Hh = 110, 200
    ox, oy = 55, 175
    cv = Canvas(W, Hh, ss=2)

    def P(s, z):
        return wall_pt(side, s, z, ox, oy)

    def quad(s0, s1, z0, z1, fill, outline=None, ow=0.0):
        cv.paint(Poly([P(s0, z0), P(s1, z0), P(s1, z1), P(s0, z1)]), fill, outline, ow)

    post = shade_of(PLANK, 0.7)
    if state is None:
        # Three boards with gaps between them, and a rail along the top: the pit shows through.
        face = plank_face(side, H, "fence" + side, base=hexc("#9a7654"))
        for k in range(3):
            s0, s1 = k / 3.0 + 0.03, (k + 1) / 3.0 - 0.03
            cv.paint(Poly([P(s0, 0), P(s1, 0), P(s1, H - 0.02), P(s0, H - 0.02)]), lambda x, y: face(x - ox, y - oy),
                     shade_of(hexc("#9a7654"), 0.5), 0.8)
        quad(0.0, 1.0, H - 0.06, H + 0.02, post, shade_of(post, 0.5), 0.8)
        return Img(*crop(cv.image(), (ox, oy), keep=[(ox, oy)]))
    for s in (0.0, 0.92):
        quad(s, s + 0.08, 0.0, H + 0.12, post, shade_of(post, 0.5), 0.9)
    leaf = hexc("#b58a5e")
    if state == 0:
        face = plank_face("right", H, "gate", base=leaf)
        cv.paint(Poly([P(0.08, 0.02), P(0.92, 0.02), P(0.92, H - 0.02), P(0.08, H - 0.02)]),
                 lambda x, y: face(x - ox, y - oy), shade_of(leaf, 0.5), 0.9)
        a, b = P(0.12, 0.12), P(0.88, H - 0.12)
        cv.paint(Capsule(a[0], a[1], b[0], b[1], 3.0), shade_of(leaf, 0.75))
        hx, hy = P(0.78, 0.6)
        cv.paint(Ring(Circle(hx, hy, 4.0), 1.6), shade_of(hexc("#5a646c"), 0.9))
    else:
        # the leaf turns on the near post towards the viewer, narrower as it opens
        k = 0.55 if state == 1 else 0.18
        a0, a1 = P(0.08, 0.02), P(0.08, H - 0.02)
        tip = P(0.08 + 0.84 * k, 0.02)
        lift = (1 - k) * 26.0
        b0 = (tip[0] - (1 - k) * 10.0, tip[1] + lift)
        b1 = (b0[0], b0[1] - (a0[1] - a1[1]))
        cv.paint(Poly([a0, b0, b1, a1]), lit(leaf, Poly([a0, b0, b1, a1]), 0.2), shade_of(leaf, 0.5), 0.9)
    return Img(*crop(cv.image(), (ox, oy), keep=[(ox, oy)]))


def draw_switch_box():
    """The switch box on the left wall: four brass buttons in a row and a green one below."""
    W, Hh = 110, 200
    ox, oy = 55, 175
    cv = Canvas(W, Hh, ss=3)

    def P(s, z):
        return wall_pt("left", s, z, ox, oy, -0.02)

    box = Poly([P(0.22, 0.95), P(0.78, 0.95), P(0.78, 1.45), P(0.22, 1.45)], 1.0)
    cv.paint(box, lit(hexc("#6f7f76"), box, 0.25), shade_of(hexc("#3f4a44"), 0.8), 1.2)
    for i in range(4):
        x, y = P(0.3 + 0.135 * i, 1.28)
        cv.paint(Circle(x, y, 4.2), lit(BRASS, Circle(x, y, 4.2), 0.3), shade_of(BRASS, 0.5), 0.8)
    x, y = P(0.5, 1.08)
    cv.paint(Ellipse(x, y, 7, 4.2, -0.45), hexc("#9fc77a"), shade_of(hexc("#6f9a52"), 0.6), 0.8)
    return Img(*crop(cv.image(), (ox, oy), keep=[(ox, oy)]))


def draw_note():
    """Grandpa's note pinned to the left wall, two lines of pips on it."""
    W, Hh = 110, 200
    ox, oy = 55, 175
    cv = Canvas(W, Hh, ss=3)

    def P(s, z):
        return wall_pt("left", s, z, ox, oy, -0.02)

    page = Poly([P(0.25, 0.9), P(0.75, 0.92), P(0.74, 1.42), P(0.26, 1.4)], 1.0)
    cv.paint(page, lit(PAPER, page, 0.15), shade_of(hexc("#c98a45"), 0.7), 1.0)
    for row, n in ((1.3, 7), (1.12, 6)):
        for i in range(n):
            x, y = P(0.31 + 0.065 * i, row)
            cv.paint(Circle(x, y, 1.6), INK, alpha=0.8)
    x, y = P(0.5, 1.42)
    cv.paint(Circle(x, y, 2.6), hexc("#d8643e"))
    return Img(*crop(cv.image(), (ox, oy), keep=[(ox, oy)]))


def draw_chalkboard(lit_up):
    """The chalkboard on the right wall; in the lamp's light the lock's code shows on it."""
    W, Hh = 110, 200
    ox, oy = 55, 175
    cv = Canvas(W, Hh, ss=3)

    def P(s, z):
        return wall_pt("right", s, z, ox, oy, -0.02)

    frame = Poly([P(0.1, 0.85), P(0.9, 0.85), P(0.9, 1.5), P(0.1, 1.5)])
    cv.paint(frame, shade_of(PLANK, 0.9), shade_of(PLANK, 0.5), 1.0)
    slate = Poly([P(0.15, 0.9), P(0.85, 0.9), P(0.85, 1.45), P(0.15, 1.45)])
    cv.paint(slate, SLATE if lit_up else shade_of(SLATE, 0.45))
    if lit_up:
        for k, d in enumerate((7, 3, 6, 2)):
            s0, w = 0.19 + 0.165 * k, 0.13
            for (x0, y0), (x1, y1) in DIGITS[d]:
                a = P(s0 + x0 * w, 1.4 - y0 * 0.42)
                b = P(s0 + x1 * w, 1.4 - y1 * 0.42)
                cv.paint(Capsule(a[0], a[1], b[0], b[1], 1.6), CHALK, alpha=0.9)
    else:
        for k in range(4):  # smudges nobody can read in the dark
            x, y = P(0.25 + 0.17 * k, 1.18)
            cv.paint(Ellipse(x, y, 4.0, 2.5, 0.4), CHALK, alpha=0.12)
    return Img(*crop(cv.image(), (ox, oy), keep=[(ox, oy)]))


def draw_lamp(on):
    """A bulb on its cord under the roof; pivot at the top of the cord."""
    cv = Canvas(90, 150, ss=3)
    cv.paint(Capsule(45, 0, 45, 96, 1.0), shade_of(INK, 0.9))
    shade = Poly([(30, 110), (60, 110), (52, 94), (38, 94)], 2.0)
    if on:
        cv.paint(Circle(45, 114, 40), GLOW, alpha=0.22)
        cv.paint(Circle(45, 114, 22), GLOW, alpha=0.35)
    bulb = Circle(45, 116, 8)
    cv.paint(bulb, GLOW if on else hexc("#cfc6b4"), shade_of(hexc("#8a7a5a"), 0.8), 0.9)
    cv.paint(shade, lit(hexc("#5f8a6a"), shade, 0.3), shade_of(hexc("#3f5a46"), 0.8), 1.0)
    return Img(cv.image(), (45, 0))


def draw_lantern():
    """Grandpa's lantern on an upturned crate, standing on the floor."""
    st = Stage(130, 200, 65, 150)
    crate = hexc("#b58a5e")
    st.poly3([(-0.3, -0.3, 0), (0.3, -0.3, 0), (0.3, 0.3, 0), (-0.3, 0.3, 0)], (0.1, 0.06, 0.05), alpha=0.3, rnd=3)
    st.box(-0.26, 0.26, -0.26, 0.26, 0.0, 0.34, crate)
    glass = hexc("#ffe7a8")
    bx, by = st.pt(0, 0, 0.34)
    cv = st.cv
    cv.paint(Circle(bx, by - 24, 26), GLOW, alpha=0.25)
    cv.paint(Poly([(bx - 10, by), (bx + 10, by), (bx + 8, by - 6), (bx - 8, by - 6)]), shade_of(INK, 1.2))
    body = Poly([(bx - 9, by - 6), (bx + 9, by - 6), (bx + 7, by - 34), (bx - 7, by - 34)], 2.0)
    cv.paint(body, lit(glass, body, 0.3), shade_of(hexc("#5a646c"), 0.8), 1.2)
    cv.paint(Ellipse(bx, by - 18, 3, 6), hexc("#ff9a3c"))
    cv.paint(Poly([(bx - 9, by - 34), (bx + 9, by - 34), (bx, by - 44)], 1.0), shade_of(INK, 1.2))
    cv.paint(Ring(Ellipse(bx, by - 48, 5, 4), 1.4), shade_of(INK, 1.4))
    return st.done()


def make_shed(workers):
    jobs = [("floor_%d" % v, draw_board_tile, (BOARD, v)) for v in range(3)]
    jobs += [("plank_%d" % v, draw_board_tile, (NEW_WOOD, v + 3, 10)) for v in range(2)]
    jobs += [("pit_%d" % v, draw_pit, (v,)) for v in range(2)]
    jobs += [("wall_left", draw_plank_wall, ("left",)), ("wall_right", draw_plank_wall, ("right",)),
             ("door_left", draw_plank_wall, ("left", 2.0, "light")),
             ("front_door", draw_plank_wall, ("left", 2.0, "dark", "front")),
             ("front_wall", draw_plank_wall, ("left", 2.0, None, "front")),
             ("fence", draw_fence, ()), ("fence_front", draw_fence, (None, "left")),
             ("gate_0", draw_fence, (0,)), ("gate_1", draw_fence, (1,)),
             ("gate_2", draw_fence, (2,)), ("switch_box", draw_switch_box, ()), ("note", draw_note, ()),
             ("board_dark", draw_chalkboard, (False,)), ("board_lit", draw_chalkboard, (True,)),
             ("lamp_off", draw_lamp, (False,)), ("lamp_on", draw_lamp, (True,)), ("lantern", draw_lantern, ())]
    write_sheet("shed", render_all(jobs, workers), [], indexed=True)


def music_shed():
    """6 s: a slow music-box figure over a warm drone; dust in the light through the boards."""
    voices = []
    for k, chord in enumerate((("G2", "D3", "B3"), ("E2", "B2", "G3"))):
        for note in chord:
            voices.append((note_freq(note), k * 3.0, 3.0, 0.13, "pad", 0.6, 0.8))
    line = (("D5", 0.0), ("B4", 0.5), ("G4", 1.0), ("B4", 1.5), ("A4", 2.25), ("E5", 3.0), ("D5", 3.5),
            ("B4", 4.0), ("G4", 4.75), ("A4", 5.25))
    for name, start in line:
        voices.append((note_freq(name), start, 0.15, 0.09, "sine", 0.005, 0.45))
    _loop(6.0, voices, 2200.0, "music_shed")


def gate_creak():
    """The gate's old hinge: a slow rising squeak and a soft knock as it swings against the post."""
    n = int(RATE * 0.9)
    rnd = random.Random("gate")
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 520.0 + 260.0 * t + 30.0 * math.sin(2 * math.pi * 11 * t)
        phase += 2 * math.pi * f / RATE
        squeak = (math.sin(phase) + 0.3 * math.sin(2.02 * phase)) * env(t, 0.05, 0.25) * (t < 0.6)
        knock = 0.0
        if t > 0.62:
            tk = t - 0.62
            knock = math.sin(2 * math.pi * 110 * tk) * env(tk, 0.003, 0.06) + rnd.uniform(-0.3, 0.3) * env(tk, 0.001, 0.02)
        out.append(squeak * 0.5 + knock)
    write_wav("gate_open", Biquad("lp", 3000.0, 0.7).run(out))


def make_shed_sounds():
    music_shed()
    gate_creak()
