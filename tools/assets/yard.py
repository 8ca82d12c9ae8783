"""The yard's hazards and the opening cut scene: spikes, a sliding saw, hidden spikes with the crack
that gives them away, a floor button, a barrier stone, the rail cart that carries Vera over the ditch,
the bench that ends the day, the nettles that sting, the blood marks a sting leaves on the next
steps, and the night pictures of the opening. Sounds: the hit, the saw, the
spikes showing and hiding, the barrier sinking and the cart's lever."""

import math
import random

from .canvas import Canvas, Img
from .colour import hexc, mix, shade_of
from .props import Stage, WOOD, grain
from .shapes import Capsule, Circle, Ellipse, Poly, Ring, lit
from .sheet import render_all, write_sheet
from .sounds import RATE, Biquad, env, write_wav

STEEL = hexc("#b8c2c8")
RUST = hexc("#a4553a")
STONE = hexc("#9c9386")
MOSS = hexc("#6f8f4a")
SHADOW = (0.12, 0.1, 0.08)


def spike(st, c, r, h, col):
    """One spike standing on the floor point (c, r), h high."""
    bx, by = st.pt(c, r)
    tip = (bx, by - h)
    left = Poly([(bx - 5, by), tip, (bx, by + 2)])
    right = Poly([(bx, by + 2), tip, (bx + 5, by)])
    st.cv.paint(left, col, shade_of(col, 0.45), 0.8)
    st.cv.paint(right, shade_of(col, 0.75), shade_of(col, 0.45), 0.8)


def draw_spikes(height=1.0, hidden=False):
    """A rusty plate of spikes on one tile; `height` 0 leaves only the holes of the hidden kind."""
    st = Stage(120, 130, 60, 80)
    plate = [(-0.36, -0.36, 0), (0.36, -0.36, 0), (0.36, 0.36, 0), (-0.36, 0.36, 0)]
    if hidden:
        # The give-away: a hairline crack and a ring of holes in the grass.
        for c, r in ((-0.2, -0.2), (0.2, -0.2), (0.0, 0.0), (-0.2, 0.2), (0.2, 0.2)):
            x, y = st.pt(c, r)
            st.cv.paint(Ellipse(x, y, 3.2, 1.6), SHADOW, alpha=0.55)
        pts = [st.pt(-0.3, 0.05), st.pt(-0.1, -0.05), st.pt(0.05, 0.1), st.pt(0.3, -0.02)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            st.cv.paint(Capsule(x0, y0, x1, y1, 0.7), SHADOW, alpha=0.6)
    else:
        st.poly3(plate, RUST, shade_of(RUST, 0.5), 1.0, rnd=3.0)
    if height > 0:
        for c, r in ((-0.2, -0.2), (0.2, -0.2), (0.0, 0.0), (-0.2, 0.2), (0.2, 0.2)):
            spike(st, c, r, 34 * height, STEEL)
    return st.done()


def draw_saw(angle):
    """A round saw blade on an axle, seen from the side; `angle` turns its teeth."""
    cv = Canvas(90, 110, ss=3)
    ox, oy = 45, 100
    cv.paint(Ellipse(ox, oy, 22, 6), SHADOW, alpha=0.3)
    cx, cy = ox, oy - 40
    teeth = []
    for k in range(24):
        a = angle + k * math.pi / 12
        rr = 33 if k % 2 == 0 else 27
        teeth.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    blade = Poly(teeth)
    cv.paint(blade, lit(STEEL, blade, 0.35), shade_of(STEEL, 0.45), 1.0)
    cv.paint(Ring(Circle(cx, cy, 20), 1.2), shade_of(STEEL, 0.7))
    cv.paint(Circle(cx, cy, 7), RUST, shade_of(RUST, 0.5), 1.0)
    cv.paint(Poly([(cx - 4, cy), (cx + 4, cy), (cx + 6, oy), (cx - 6, oy)], 1.0), shade_of(WOOD, 0.6))
    return Img(cv.image(), (ox, oy))


def draw_slot():
    """The groove the saw runs in: a dark cut across the tile and into the grass beside it."""
    st = Stage(160, 120, 80, 60)
    st.poly3([(-0.06, -0.9, 0), (0.06, -0.9, 0), (0.06, 0.3, 0), (-0.06, 0.3, 0)], SHADOW, alpha=0.6, rnd=2.0)
    return st.done()


def draw_button(pressed):
    st = Stage(110, 90, 55, 55)
    st.poly3([(-0.26, -0.26, 0), (0.26, -0.26, 0), (0.26, 0.26, 0), (-0.26, 0.26, 0)], STONE,
             shade_of(STONE, 0.5), 1.0, rnd=3.0)
    top = hexc("#d8643e") if not pressed else hexc("#8fbf5a")
    z = 0.02 if pressed else 0.08
    st.box(-0.16, 0.16, -0.16, 0.16, 0.0, z, top)
    return st.done()


def draw_barrier(z_top):
    """A block of mossy stone across the way, sunk into the ground down to `z_top`."""
    st = Stage(150, 190, 75, 130)
    st.poly3([(-0.45, -0.3, 0), (0.45, -0.3, 0), (0.45, 0.3, 0), (-0.45, 0.3, 0)], SHADOW, alpha=0.25, rnd=3.0)
    if z_top > 0.02:
        st.box(-0.4, 0.4, -0.25, 0.25, 0.0, z_top, STONE,
               fills={"left": grain(shade_of(STONE, 0.84), "stone", (0.2, 1.0), 4.0)})
        st.poly3([(-0.4, -0.25, z_top), (0.0, -0.25, z_top), (0.0, 0.0, z_top), (-0.4, 0.0, z_top)], MOSS, alpha=0.7)
    return st.done()


def draw_cart():
    """A flat rail cart two cells long along the rails; the lever stands on its front cell, Vera on the
    one behind it."""
    st = Stage(230, 200, 115, 90)
    deck = hexc("#c9925e")
    st.poly3([(-1.45, -0.45, 0.0), (0.45, -0.45, 0.0), (0.45, 0.45, 0.0), (-1.45, 0.45, 0.0)], SHADOW,
             alpha=0.3, rnd=4.0)
    for c in (-1.2, 0.2):
        for r in (-0.3, 0.3):
            x, y = st.pt(c, r, 0.05)
            st.cv.paint(Circle(x, y, 7), hexc("#4a3a34"), shade_of(hexc("#4a3a34"), 0.5), 1.0)
    st.box(-1.42, 0.42, -0.42, 0.42, 0.06, 0.14, deck,
           fills={"top": grain(deck, "cart", (0.7, 0.7)), "left": shade_of(deck, 0.8)})
    bx, by = st.pt(0.0, 0.0, 0.14)
    st.cv.paint(Capsule(bx, by, bx + 10, by - 46, 2.6), shade_of(STEEL, 0.6))
    knob = Circle(bx + 10, by - 48, 6)
    st.cv.paint(knob, lit(hexc("#d8643e"), knob, 0.3), shade_of(hexc("#d8643e"), 0.45), 1.0)
    return st.done()


def draw_rails():
    """Two rails over the ditch, from the cart's cell three cells on."""
    st = Stage(300, 240, 60, 190)
    for k in range(10):
        c = 0.15 + k * 0.3
        st.poly3([(c - 0.05, -0.42, -0.01), (c + 0.05, -0.42, -0.01), (c + 0.05, 0.42, -0.01),
                  (c - 0.05, 0.42, -0.01)], shade_of(WOOD, 0.6))
    for r in (-0.3, 0.3):
        st.poly3([(0, r - 0.03, 0), (3.0, r - 0.03, 0), (3.0, r + 0.03, 0), (0, r + 0.03, 0)], shade_of(STEEL, 0.7))
    return st.done()


def draw_bench():
    st = Stage(170, 170, 85, 120)
    seat = hexc("#7aa0b8")
    st.poly3([(-0.4, -0.2, 0), (0.45, -0.2, 0), (0.45, 0.3, 0), (-0.4, 0.3, 0)], SHADOW, alpha=0.25, rnd=3.0)
    for c in (-0.32, 0.32):
        st.box(c - 0.04, c + 0.04, 0.1, 0.18, 0.0, 0.28, shade_of(seat, 0.7))
    st.box(-0.38, 0.38, -0.18, 0.22, 0.28, 0.34, seat)
    st.box(-0.38, 0.38, -0.2, -0.14, 0.34, 0.7, seat)
    return st.done()


def night_sky(w, h, seed):
    rnd = random.Random(seed)
    top, bottom = hexc("#1c1a34"), hexc("#4a3556")
    stars = [(rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(0.6, 1.6)) for _ in range(60)]
    return top, bottom, stars


def draw_begin(frame):
    """The opening: the house at night under the moon; frame 1 has a lit window."""
    W, H = 640, 360
    cv = Canvas(W, H, ss=1)
    top, bottom, stars = night_sky(W, H, "begin")
    cv.paint(Poly([(0, 0), (W, 0), (W, H), (0, H)]), lambda x, y: mix(top, bottom, y / H))
    for x, y, r in stars:
        cv.paint(Circle(x, y, r), hexc("#fff3cf"), alpha=0.7)
    moon = Circle(500, 80, 34)
    cv.paint(moon, lit(hexc("#fbf3e4"), moon, 0.2))
    cv.paint(Circle(514, 72, 30), top, alpha=0.9)
    hill = Poly([(0, 280), (160, 250), (360, 262), (640, 240), (640, 360), (0, 360)], 8.0)
    cv.paint(hill, hexc("#24302a"))
    wall = hexc("#3b3040")
    cv.paint(Poly([(230, 270), (410, 270), (410, 180), (230, 180)]), wall)
    cv.paint(Poly([(214, 184), (320, 112), (426, 184)]), shade_of(wall, 0.7))
    cv.paint(Poly([(360, 140), (382, 140), (382, 108), (360, 108)]), shade_of(wall, 0.8))
    window = hexc("#ffd35c") if frame == 1 else hexc("#2a2436")
    for x in (258, 352):
        cv.paint(Poly([(x, 206), (x + 30, 206), (x + 30, 240), (x, 240)], 2.0), window)
    cv.paint(Poly([(305, 270), (335, 270), (335, 226), (305, 226)], 2.0), shade_of(WOOD, 0.5))
    if frame == 1:
        cv.paint(Ellipse(273, 223, 40, 30), hexc("#ffd35c"), alpha=0.15)
    return Img(cv.image(), (W // 2, H // 2))


def draw_nettles():
    """A clump of nettles on one tile: pointed leaves in pairs up a few stalks."""
    st = Stage(130, 150, 65, 95)
    cv = st.cv
    st.poly3([(-0.35, -0.35, 0), (0.35, -0.35, 0), (0.35, 0.35, 0), (-0.35, 0.35, 0)], SHADOW, alpha=0.22, rnd=4.0)
    leaf = hexc("#4f7a34")
    rnd = random.Random("nettles")
    for c, r, h in ((-0.18, -0.1, 58), (0.15, -0.2, 70), (0.0, 0.12, 50), (0.22, 0.16, 44), (-0.2, 0.22, 38)):
        bx, by = st.pt(c, r)
        cv.paint(Capsule(bx, by, bx + rnd.uniform(-3, 3), by - h, 1.4, 0.8), shade_of(leaf, 0.6))
        for k in range(4):
            t = 0.3 + 0.2 * k
            y = by - h * t
            for side in (-1, 1):
                tip = (bx + side * (13 - 2 * k), y - 6)
                blade = Poly([(bx, y), (bx + side * (6 - k), y + 3), tip, (bx + side * (3 - k * 0.5), y - 7)], 1.0)
                cv.paint(blade, mix(leaf, hexc("#9cc46a"), 0.1 * k), shade_of(leaf, 0.45), 0.6)
        cv.paint(Circle(bx, by - h, 2.0), hexc("#d9e7a8"))
    return st.done()


def draw_blut(size):
    """A blood mark left on the floor: a drop and a few specks, larger with a fresher wound."""
    st = Stage(70, 50, 35, 25)
    rnd = random.Random("blut%d" % size)
    red = hexc("#8e1b1b")
    s = 0.05 + 0.03 * size
    st.poly3([(-s, -s * 0.7, 0), (s * 0.8, -s, 0), (s, s * 0.6, 0), (-s * 0.6, s, 0)], red, shade_of(red, 0.6), 0.6,
             alpha=0.85, rnd=3.0)
    for _ in range(size + 1):
        c, r = rnd.uniform(-0.22, 0.22), rnd.uniform(-0.22, 0.22)
        x, y = st.pt(c, r)
        st.cv.paint(Ellipse(x, y, 2.0 + rnd.uniform(0, 1.5), 1.2), red, alpha=0.8)
    return st.done()


def make_yard(workers):
    jobs = [("spikes", draw_spikes, ()), ("hidden_0", draw_spikes, (0.0, True)),
            ("hidden_1", draw_spikes, (0.5, True)), ("hidden_2", draw_spikes, (1.0, True))]
    jobs += [("saw_%d" % k, draw_saw, (k * math.pi / 24,)) for k in range(4)]
    jobs += [("slot", draw_slot, ()), ("button_0", draw_button, (False,)), ("button_1", draw_button, (True,)),
             ("barrier_0", draw_barrier, (0.6,)), ("barrier_1", draw_barrier, (0.3,)),
             ("barrier_2", draw_barrier, (0.0,)), ("cart", draw_cart, ()), ("rails", draw_rails, ()),
             ("bench", draw_bench, ()), ("begin_0", draw_begin, (0,)), ("begin_1", draw_begin, (1,)),
             ("nettles", draw_nettles, ()), ("blut_1", draw_blut, (1,)), ("blut_2", draw_blut, (2,)),
             ("blut_3", draw_blut, (3,))]
    write_sheet("yard", render_all(jobs, workers), [("saw", "saw_0", "saw_3")], indexed=True)


def noise_burst(name, length, freq, q, decay, thump=0.0):
    rnd = random.Random(name)
    n = int(RATE * length)
    noise = Biquad("bp", freq, q).run([rnd.uniform(-1, 1) for _ in range(n)])
    out = []
    for i in range(n):
        t = i / RATE
        v = noise[i] * env(t, 0.002, decay)
        if thump:
            v += thump * math.sin(2 * math.pi * 90 * t) * env(t, 0.004, 0.08)
        out.append(v)
    write_wav(name, out)


def whirr(name, length, f0, f1):
    n = int(RATE * length)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * t / length
        phase += 2 * math.pi * f / RATE
        out.append((math.sin(phase) + 0.4 * math.sin(3 * phase)) * math.sin(math.pi * t / length))
    write_wav(name, Biquad("lp", 2400.0, 0.7).run(out))


def make_yard_sounds():
    noise_burst("trap_hit", 0.35, 900.0, 1.2, 0.09, thump=0.9)
    whirr("saw_1", 0.5, 420.0, 620.0)
    whirr("saw_2", 0.5, 620.0, 420.0)
    noise_burst("spikes_up", 0.18, 3000.0, 2.0, 0.03)
    noise_burst("spikes_down", 0.22, 1800.0, 2.0, 0.05)
    noise_burst("barrier_open", 1.0, 220.0, 0.8, 0.4, thump=0.5)
