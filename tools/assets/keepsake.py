"""Grandmother's and grandpa's keepsakes of the later days: the washing on the yard's line, her
watering can and stepping stone, grandpa's gramophone in the study and the sign the symbol plate
leaves. Sounds: the gramophone's waltz (a music loop with the record's crackle), the wind that
blows through the Dream and the study clock's strokes that follow Vera out of the study."""

import math
import random

from .canvas import Canvas, Img
from .colour import hexc, shade_of
from .props import Stage, WOOD, grain
from .shapes import Capsule, Circle, Ellipse, Poly, lit
from .sheet import render_all, write_sheet
from .sounds import RATE, Biquad, note_freq, write_wav

SHADOW = (0.12, 0.1, 0.08)
BRASS = hexc("#f0c25a")
LINEN = hexc("#f4ede0")


def draw_washing_line():
    """Two posts and the rope between them, standing along a row of the yard's floor."""
    st = Stage(200, 330, 40, 300)
    post = shade_of(WOOD, 0.8)
    for c in (0.0, 2.0):
        st.poly3([(c - 0.06, -0.06, 0), (c + 0.06, -0.06, 0), (c + 0.06, 0.06, 0), (c - 0.06, 0.06, 0)],
                 SHADOW, alpha=0.25, rnd=2.0)
        st.box(c - 0.035, c + 0.035, -0.035, 0.035, 0.0, 1.6, post)
    pts = [st.pt(2.0 * k / 20, 0.0, 1.55 - 0.18 * math.sin(math.pi * k / 20)) for k in range(21)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        st.cv.paint(Capsule(x0, y0, x1, y1, 0.8), hexc("#e8dcc4"))
    return st.done()


def draw_sheet():
    """A bed sheet hung over the rope; its pivot is the rope, so it swings from there."""
    cv = Canvas(90, 110, ss=3)
    ox, oy = 45, 8
    top = [(ox - 34, oy - 2), (ox + 34, oy + 2)]
    body = Poly([top[0], top[1], (ox + 31, oy + 92), (ox + 8, oy + 96), (ox - 12, oy + 90), (ox - 32, oy + 94)], 2.0)
    cv.paint(body, lit(LINEN, body, 0.18), shade_of(LINEN, 0.6), 1.0)
    for k in range(5):  # grandmother's blue stripes
        y = oy + 18 + k * 15
        cv.paint(Poly([(ox - 31, y), (ox + 31, y + 1.5), (ox + 31, y + 5), (ox - 31, y + 3.5)]),
                 hexc("#7fa6c9"), alpha=0.8)
    for x in (ox - 26, ox + 26):
        cv.paint(Capsule(x, oy - 5, x, oy + 6, 2.4), shade_of(WOOD, 0.9))
    return Img(cv.image(), (ox, oy))


def draw_shirt():
    """A small red shirt on two pegs, the one the wind tugs at."""
    cv = Canvas(60, 60, ss=3)
    ox, oy = 30, 6
    red = hexc("#c8553d")
    body = Poly([(ox - 20, oy), (ox + 20, oy), (ox + 26, oy + 14), (ox + 16, oy + 18), (ox + 14, oy + 46),
                 (ox - 14, oy + 46), (ox - 16, oy + 18), (ox - 26, oy + 14)], 2.0)
    cv.paint(body, lit(red, body, 0.2), shade_of(red, 0.5), 1.0)
    cv.paint(Poly([(ox - 5, oy), (ox + 5, oy), (ox, oy + 7)]), shade_of(red, 0.6))
    for x in (ox - 15, ox + 15):
        cv.paint(Capsule(x, oy - 4, x, oy + 5, 2.0), shade_of(WOOD, 0.9))
    return Img(cv.image(), (ox, oy))


def draw_watering_can():
    """Grandmother's green watering can, standing on its tile."""
    st = Stage(130, 130, 60, 100)
    green = hexc("#5f9a6a")
    st.poly3([(-0.2, -0.16, 0), (0.2, -0.16, 0), (0.2, 0.16, 0), (-0.2, 0.16, 0)], SHADOW, alpha=0.3, rnd=4.0)
    st.box(-0.16, 0.16, -0.12, 0.12, 0.0, 0.34, green)
    sx, sy = st.pt(-0.16, 0.0, 0.12)
    st.cv.paint(Capsule(sx, sy, sx - 30, sy - 26, 3.0), shade_of(green, 0.85), shade_of(green, 0.45), 0.8)
    st.cv.paint(Ellipse(sx - 31, sy - 27, 5, 3.5), shade_of(green, 0.7), shade_of(green, 0.4), 0.8)
    hx0, hy0 = st.pt(0.16, 0.0, 0.3)
    hx1, hy1 = st.pt(0.0, 0.0, 0.46)
    st.cv.paint(Capsule(hx0, hy0, hx1, hy1, 2.2), shade_of(green, 0.6))
    return st.done()


def draw_slab():
    """Grandmother's flat stepping stone set into the grass, where she stood to water the flowers."""
    st = Stage(90, 60, 45, 30)
    stone = hexc("#b7ad9c")
    st.poly3([(-0.26, -0.2, 0), (0.2, -0.26, 0), (0.27, 0.18, 0), (-0.18, 0.27, 0)], shade_of(stone, 0.55), rnd=8.0)
    st.poly3([(-0.24, -0.2, 0.02), (0.19, -0.24, 0.02), (0.25, 0.16, 0.02), (-0.17, 0.25, 0.02)], stone,
             shade_of(stone, 0.6), 0.8, rnd=8.0)
    return st.done()


def draw_gramophone():
    """Grandpa's gramophone on a low cabinet: the record, the arm on it and the brass horn."""
    st = Stage(180, 300, 90, 260)
    wood = hexc("#7b4a33")
    st.poly3([(-0.3, -0.3, 0), (0.33, -0.3, 0), (0.33, 0.33, 0), (-0.3, 0.33, 0)], SHADOW, alpha=0.25, rnd=3.0)
    st.box(-0.28, 0.28, -0.28, 0.28, 0.0, 0.55, wood, fills={"left": grain(shade_of(wood, 0.84), "gramo", (0, 1), 12.0)})
    st.box(-0.24, 0.24, -0.24, 0.24, 0.55, 0.68, shade_of(wood, 1.1))
    cx, cy = st.pt(0.0, 0.0, 0.69)
    st.cv.paint(Ellipse(cx, cy, 30, 15), hexc("#222026"), hexc("#111014"), 1.0)
    for r in (22, 15):
        st.cv.paint(Ellipse(cx, cy, r, r / 2), hexc("#34303a"), alpha=0.6)
    st.cv.paint(Ellipse(cx, cy, 6, 3), hexc("#c8553d"))
    ax, ay = st.pt(0.2, 0.18, 0.72)
    st.cv.paint(Capsule(ax, ay, cx + 10, cy - 2, 1.6), shade_of(BRASS, 0.8))
    # the horn: a bent neck and a wide flare turned to the room
    nx, ny = st.pt(0.18, -0.18, 0.72)
    mx, my = nx - 6, ny - 60
    st.cv.paint(Capsule(nx, ny, mx, my, 3.0), shade_of(BRASS, 0.75))
    flare = Poly([(mx - 4, my + 4), (mx + 4, my - 4), (mx - 26, my - 70), (mx - 62, my - 34)], 6.0)
    st.cv.paint(flare, lit(BRASS, flare, 0.3), shade_of(BRASS, 0.45), 1.2)
    st.cv.paint(Ellipse(mx - 44, my - 52, 14, 26), shade_of(BRASS, 0.55), shade_of(BRASS, 0.4), 1.0)
    return st.done()


def draw_sign(glow):
    """The sign the solved symbol plate leaves: a ring of the eight symbols' strokes round a star."""
    cv = Canvas(140, 140, ss=3)
    c = 70
    gold = hexc("#ffd86b")
    if glow:
        cv.paint(Circle(c, c, 64), gold, alpha=0.25)
    cv.paint(Circle(c, c, 52), hexc("#3b3140"), gold, 2.5)
    pts = []
    for k in range(16):
        a = -math.pi / 2 + k * math.pi / 8
        rr = 38 if k % 2 == 0 else 16
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    star = Poly(pts)
    cv.paint(star, lit(gold, star, 0.3) if glow else shade_of(gold, 0.8), shade_of(gold, 0.5), 1.0)
    return Img(cv.image(), (c, c))


def make_keepsake(workers):
    jobs = [("washing_line", draw_washing_line, ()), ("sheet", draw_sheet, ()), ("shirt", draw_shirt, ()),
            ("watering_can", draw_watering_can, ()), ("slab", draw_slab, ()), ("gramophone", draw_gramophone, ()),
            ("sign_0", draw_sign, (False,)), ("sign_1", draw_sign, (True,))]
    write_sheet("keepsake", render_all(jobs, workers), [], indexed=True)


def music_study():
    """8 s: grandpa's record, a slow waltz in a small band with the disc's crackle under it."""
    n = int(RATE * 8.0)
    buf = [0.0] * n
    bars = [("F2", ("A3", "C4", "F4")), ("C2", ("G3", "C4", "E4")), ("D2", ("F3", "A3", "D4")),
            ("Bb1", ("F3", "Bb3", "D4"))]
    voices = []
    for k, (bass, chord) in enumerate(bars):
        t0 = k * 2.0
        voices.append((note_freq(bass), t0, 0.5, 0.32, 0.3))
        for j in (1, 2):
            for note in chord:
                voices.append((note_freq(note), t0 + j * 0.667, 0.3, 0.07, 0.2))
    for name, start in (("A4", 0.0), ("C5", 0.667), ("F5", 1.333), ("E5", 2.0), ("G4", 3.333),
                        ("D5", 4.0), ("F5", 5.333), ("D5", 6.0), ("Bb4", 7.333)):
        voices.append((note_freq(name), start, 0.6, 0.12, 0.45))
    for freq, start, dur, amp, decay in voices:
        s0 = int(start * RATE)
        for i in range(int((dur + decay * 4) * RATE)):
            t = i / RATE
            w = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            e = min(1.0, t / 0.01) * (math.exp(-(t - dur) / decay) if t > dur else 1.0)
            buf[(s0 + i) % n] += w * e * amp
    # an old record: the band heard through a narrow horn, and the dust on the disc
    band = Biquad("bp", 900.0, 0.6)
    band.run(buf[-3000:])
    out = band.run(buf)
    rnd = random.Random("record dust")
    for _ in range(90):
        s0 = rnd.randrange(n - 200)
        amp = rnd.uniform(0.05, 0.2)
        for i in range(60):
            out[s0 + i] += amp * rnd.uniform(-1, 1) * math.exp(-i / 12)
    write_wav("music_study", out, loop=True)


def ambient_dream_wind():
    """5 s: one long gust that rises, howls softly and dies away; it is not looped."""
    n = int(RATE * 5.0)
    rnd = random.Random("dream wind")
    raw = [rnd.uniform(-1, 1) for _ in range(n)]
    out = [0.0] * n
    # a band that sweeps up and back down as the gust passes
    for lo, hi, amp in ((300.0, 900.0, 1.0), (700.0, 1600.0, 0.4)):
        chunk = int(RATE * 0.05)
        for s0 in range(0, n, chunk):
            t = s0 / n
            f = lo + (hi - lo) * math.sin(math.pi * t)
            seg = Biquad("bp", f, 3.0).run(raw[max(0, s0 - 400):s0 + chunk])[-min(chunk, n - s0):]
            for i, v in enumerate(seg):
                out[s0 + i] += v * amp
    shaped = [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(out)]
    write_wav("ambient_dream_wind", shaped)


def clock_chime():
    """About 6 s: the study's tall clock strikes four times, each stroke a bell with its hum."""
    n = int(RATE * 6.2)
    out = [0.0] * n
    for k in range(4):
        s0 = int(k * 1.3 * RATE)
        for i in range(n - s0):
            t = i / RATE
            e = math.exp(-t / 0.9) * min(1.0, t / 0.004)
            if t > 0.01 and e < 1e-4:
                break
            v = (math.sin(2 * math.pi * 392.0 * t) + 0.5 * math.sin(2 * math.pi * 784.0 * t) * math.exp(-t / 0.3)
                 + 0.3 * math.sin(2 * math.pi * 1176.0 * t) * math.exp(-t / 0.15))
            out[s0 + i] += v * e
    write_wav("clock_chime", Biquad("lp", 3000.0, 0.7).run(out))


def make_keepsake_sounds():
    music_study()
    ambient_dream_wind()
    clock_chime()
