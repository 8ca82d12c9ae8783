"""Props. Floor coordinates (c, r, z) in lattice units project as
x = 50 (c + r), y = 50 (r - c) - 100 z: a tile is c, r in [-0.5, 0.5]."""

import math

from .canvas import Canvas, Img, crop
from .colour import clamp01, hexc, mix, scale, shade_of, smooth
from .rig import Fig, default_pose, draw_head_front, draw_vera
from .shapes import Capsule, Circle, Ellipse, Noise, Poly, Ring, lit, vgrad
from .sheet import render_all, write_sheet


def iso(c, r, z=0.0):
    return (50.0 * (c + r), 50.0 * (r - c) - 100.0 * z)


class Stage:
    """A prop canvas with its pivot at `origin` (floor contact point)."""

    def __init__(self, w, h, ox, oy, ss=2):
        self.cv = Canvas(w, h, ss)
        self.ox, self.oy = ox, oy

    def pt(self, c, r, z=0.0):
        x, y = iso(c, r, z)
        return (self.ox + x, self.oy + y)

    def poly3(self, pts, fill, outline=None, ow=0.0, alpha=1.0, rnd=0.0):
        self.cv.paint(Poly([self.pt(*p) for p in pts], rnd), fill, outline, ow, alpha)

    def box(self, c0, c1, r0, r1, z0, z1, top, left=None, right=None, ow=1.0, fills=None):
        """Visible faces of a box: top, the c = c0 face and the r = r1 face."""
        left = left or shade_of(top, 0.84)
        right = right or shade_of(top, 0.7)
        fills = fills or {}
        self.poly3([(c0, r0, z0), (c0, r1, z0), (c0, r1, z1), (c0, r0, z1)], fills.get("left", left),
                   shade_of(left, 0.45), ow)
        self.poly3([(c0, r1, z0), (c1, r1, z0), (c1, r1, z1), (c0, r1, z1)], fills.get("right", right),
                   shade_of(right, 0.45), ow)
        self.poly3([(c0, r0, z1), (c1, r0, z1), (c1, r1, z1), (c0, r1, z1)], fills.get("top", top),
                   shade_of(top, 0.5), ow)

    def done(self, duration=100):
        rows, piv = crop(self.cv.image(), (self.ox, self.oy), keep=[(self.ox, self.oy)])
        return Img(rows, piv, duration)


WOOD = hexc("#b9784a")


def grain(base, seed, axis, freq=9.0):
    noise = Noise(seed)

    def f(x, y):
        u = x * axis[0] + y * axis[1]
        v = -x * axis[1] + y * axis[0]
        g = noise.fbm(u * 0.02, v * 0.25, 2)
        return mix(base, shade_of(base, 0.85), 0.5 + 0.5 * math.sin(g * freq))

    return f


def quilt(st):
    """Blanket top: mustard and cream squares with stitched seams."""
    a, b = hexc("#eab25a"), hexc("#f4e2bf")
    seam = hexc("#c98a45")

    def f(x, y):
        dx, dy = x - st.ox, y - st.oy
        c, r = (dx - dy) / 100.0, (dx + dy) / 100.0
        u, v = c * 7.0 + 10, r * 7.0 + 10
        col = a if (int(u) + int(v)) % 2 == 0 else b
        fu, fv = u % 1.0, v % 1.0
        if min(fu, 1 - fu, fv, 1 - fv) < 0.08:
            col = mix(col, seam, 0.45)
        return col

    return f


BED = (-0.45, 0.45, -0.95, 0.95)  # the bed's columns and rows on its stage


def bed_frame():
    """The bed's stage with its headboard against the back, frame and mattress: what every bed look shares."""
    st = Stage(240, 300, 120, 200)
    c0, c1, r0, r1 = BED
    st.box(c0, c1, r0 - 0.06, r0 + 0.02, 0.0, 0.95, WOOD, fills={"right": grain(WOOD, "hb", (1, 0))})
    st.poly3([(c0, r0 + 0.02, 0.95), (c1, r0 + 0.02, 0.95), (c1, r0 - 0.06, 0.95), (c0, r0 - 0.06, 0.95)],
             mix(WOOD, (1, 1, 1), 0.15))
    st.box(c0, c1, r0, r1, 0.06, 0.3, WOOD, fills={"left": grain(shade_of(WOOD, 0.84), "bf", (1, 0.2))})
    st.box(c0 + 0.03, c1 - 0.03, r0 + 0.03, r1 - 0.02, 0.3, 0.44, hexc("#fbf3e4"))
    return st


def draw_bed(state):
    st = bed_frame()
    c0, c1, r0, r1 = BED
    # pillow: a soft rounded slab
    st.poly3([(-0.32, -0.88, 0.47), (0.32, -0.88, 0.47), (0.32, -0.58, 0.47), (-0.32, -0.58, 0.47)],
             hexc("#f1e6d6"), rnd=6.0)
    st.poly3([(-0.32, -0.88, 0.52), (0.32, -0.88, 0.52), (0.32, -0.58, 0.52), (-0.32, -0.58, 0.52)],
             hexc("#fffaf2"), shade_of(hexc("#f1e6d6"), 0.6), 1.0, rnd=5.0)
    if state in (0, 1):
        hx, hy = st.pt(0.02, -0.7, 0.6)
        f = Fig(st.cv, hx, hy + 1, -0.5, 0, 0, (0, 0), k=0.85)
        pose = default_pose("down")
        pose["eyes"] = "closed" if state == 0 else "open"
        pose["mouth"] = "flat" if state == 0 else "o"
        draw_head_front(f, 0, 0, pose, 4.0)
    elif state == 2:  # sitting up
        bx, by = st.pt(0.0, -0.45, 0.42)
        f = Fig(st.cv, bx, by + 42, 0, 0, 0, (0, -45), k=0.95)
        pose = default_pose("down")
        pose["mouth"] = "open"
        pose["hands"] = [(6.0, -6.0), (4.0, -4.0)]
        pose["feet"] = [(30.0, 0.0), (34.0, 0.0)]
        draw_vera(f, pose)
    cover = -0.5 if state < 3 else 0.1
    st.box(c0 - 0.02, c1 + 0.02, cover, r1 + 0.02, 0.2, 0.5, hexc("#e9a441"), hexc("#cf8a36"),
           hexc("#b8762f"), fills={"top": quilt(st)})
    # turned-down sheet edge
    st.poly3([(c0 - 0.02, cover, 0.5), (c1 + 0.02, cover, 0.5), (c1 + 0.02, cover + 0.12, 0.5),
              (c0 - 0.02, cover + 0.12, 0.5)], hexc("#fffaf2"), hexc("#b9a58a"), 0.9)
    st.box(c0, c1, r1 - 0.02, r1 + 0.06, 0.0, 0.62, WOOD, fills={"right": grain(WOOD, "fb", (1, 0))})
    return st.done(300)


def wall_fill(side, H, door=None):
    """Wallpaper, panelling and skirting in wall coordinates (s along, z up)."""
    paper, stripe = hexc("#f2dcc0"), hexc("#e8cba9")
    panel, rail = hexc("#a5b48e"), hexc("#8b6a4a")
    k = 0.9 if side == "left" else 1.0

    def f(x, y):
        sv = (x + 25.0) / 50.0
        z = ((-50.0 * sv + 25.0 - y) if side == "left" else (50.0 * sv - 25.0 - y)) / 100.0
        if z < 0.07:
            col = shade_of(rail, 0.85)
        elif z < 0.62:
            col = panel
            u = (sv * 4.0) % 1.0
            if u < 0.06 or u > 0.94:
                col = shade_of(panel, 0.82)
            elif z < 0.13 or z > 0.56:
                col = mix(panel, (1, 1, 1), 0.08)
        elif z < 0.68:
            col = rail if z > 0.64 else mix(rail, (1, 0.9, 0.8), 0.25)
        elif z > H - 0.08:
            col = mix(paper, (1, 1, 1), 0.3)
        else:
            u = (sv * 8.0) % 1.0
            col = stripe if 0.42 < u < 0.58 else paper
            if abs(u - 0.5) < 0.03:
                col = mix(stripe, hexc("#d9a6a0"), 0.35)
        # soft shade towards the floor and the top
        col = scale(col, k * (0.93 + 0.07 * smooth(0.0, 0.9, z)))
        return col

    return f


def wall_pt(side, s, z, ox, oy, back=0.0):
    """Screen point of wall coordinates, relative to the pivot at (ox, oy)."""
    if side == "left":
        x, y = iso(s - 0.5, -0.5 - back, z)
        return (ox + x + 25.0, oy + y + 25.0)
    x, y = iso(0.5 + back, s - 0.5, z)
    return (ox + x - 25.0, oy + y + 25.0)


def draw_wall(side, door=None, picture=False, H=2.0):
    W, Hh = 110, 260
    ox, oy = 55, 235
    cv = Canvas(W, Hh, ss=2)

    def P(s, z, back=0.0):
        return wall_pt(side, s, z, ox, oy, back)

    def quad(s0, s1, z0, z1, fill, outline=None, ow=0.0, alpha=1.0, back=0.0):
        cv.paint(Poly([P(s0, z0, back), P(s1, z0, back), P(s1, z1, back), P(s0, z1, back)]), fill,
                 outline, ow, alpha)

    if not picture:
        face = wall_fill(side, H)
        cv.paint(Poly([P(0, 0), P(1, 0), P(1, H), P(0, H)]), lambda x, y: face(x - ox, y - oy))
        # top of the wall (its thickness) and a thin line where it meets the floor
        cap = hexc("#d9bb98")
        cv.paint(Poly([P(0, H), P(1, H), P(1, H, 0.12), P(0, H, 0.12)]), cap, shade_of(cap, 0.6), 0.8)
        quad(0, 1, 0.0, 0.012, shade_of(hexc("#5b3a2a"), 0.9))
    if door is not None:
        s0, s1, top = 0.2, 0.8, 1.62
        trim = hexc("#7d4c2e")
        quad(s0 - 0.05, s1 + 0.05, 0.0, top + 0.06, trim, shade_of(trim, 0.5), 1.0)
        if door == 0:
            leaf = hexc("#b5703f")
            quad(s0, s1, 0.0, top, grain(leaf, "door", (0.7, -0.7), 6.0), shade_of(leaf, 0.5), 0.9)
            for z0, z1 in ((0.18, 0.72), (0.9, 1.45)):
                quad(s0 + 0.08, s1 - 0.08, z0, z1, shade_of(leaf, 0.88), shade_of(leaf, 0.6), 0.8)
                quad(s0 + 0.11, s1 - 0.11, z0 + 0.04, z1 - 0.04, mix(leaf, (1, 0.9, 0.75), 0.12))
            kx, ky = P(s1 - 0.09, 0.8)
            brass = hexc("#f0c25a")
            cv.paint(Circle(kx, ky, 3.3), lit(brass, Circle(kx, ky, 3.3), 0.3), shade_of(brass, 0.45), 0.9)
            hx, hy = P(s1 - 0.09, 0.68)
            cv.paint(Ellipse(hx, hy, 1.2, 2.2), hexc("#3a2420"))
        else:
            inside = vgrad(hexc("#2a1c22"), hexc("#4a3438"), oy - 170, oy)
            quad(s0, s1, 0.0, top, inside)
            # light from the hall beyond, and the leaf swung open into it
            quad(s0 + 0.1, s1, 0.0, 0.02, hexc("#f4d59a"), alpha=0.7)
            leaf = hexc("#a66535")
            a, b = P(s0, 0.0), P(s0, top)
            swing = 14.0 if door == 1 else 6.0  # 2: still swinging open
            dx = swing if side == "left" else -swing
            cv.paint(Poly([a, b, (b[0] + dx, b[1] - (6 if side == "left" else 6)),
                           (a[0] + dx, a[1] - 6)]), leaf, shade_of(leaf, 0.5), 0.9)
    if picture:
        s0, s1, z0, z1 = 0.2, 0.8, 1.0, 1.48
        gold = hexc("#d9a441")
        # shadow, frame, canvas
        cv.paint(Poly([P(s0 + 0.02, z0 - 0.03), P(s1 + 0.03, z0 - 0.03), P(s1 + 0.03, z1 - 0.02),
                       P(s0 + 0.02, z1 - 0.02)]), (0.25, 0.14, 0.12), alpha=0.25)
        quad(s0, s1, z0, z1, gold, shade_of(gold, 0.45), 1.0)
        scene = landscape()

        def art(x, y):
            sv = (x - ox + 25.0) / 50.0
            z = ((-50.0 * sv + 25.0 - (y - oy)) if side == "left" else (50.0 * sv - 25.0 - (y - oy))) / 100.0
            return scene((sv - s0 - 0.05) / (s1 - s0 - 0.1), 1 - (z - z0 - 0.05) / (z1 - z0 - 0.1))

        quad(s0 + 0.05, s1 - 0.05, z0 + 0.05, z1 - 0.05, art, shade_of(gold, 0.55), 0.7)
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def landscape():
    """The painting: evening hills with a sun and a little house; u, v in [0, 1]."""
    sky_t, sky_b = hexc("#f7c58c"), hexc("#fbe7c4")
    sun = hexc("#fff3d6")

    def f(u, v):
        u, v = clamp01(u), clamp01(v)
        col = mix(sky_t, sky_b, v / 0.6)
        if math.hypot(u - 0.68, (v - 0.36) * 0.8) < 0.11:
            col = sun
        h1 = 0.58 + 0.08 * math.sin(u * 5.0 + 1.0)
        h2 = 0.72 + 0.06 * math.sin(u * 7.0 + 3.0)
        if v > h1:
            col = hexc("#8fae6a")
        if 0.2 < u < 0.32 and 0.5 < v < h1 + 0.02:
            col = hexc("#e9e0d0") if v > 0.55 else hexc("#b4553e")
            if v < 0.55 and abs(u - 0.26) > (v - 0.5) * 1.2:
                col = mix(sky_t, sky_b, v / 0.6) if v <= h1 else hexc("#8fae6a")
        if v > h2:
            col = hexc("#6f9457")
        if v > 0.88:
            col = hexc("#5d7f4b")
        return col

    return f


def draw_picture_closeup():
    """The same painting seen up close, flat, for the close look."""
    W, H = 260, 200
    cv = Canvas(W, H, ss=2)
    gold, dark = hexc("#d9a441"), hexc("#9b6a2a")
    frame = Poly([(6, 6), (W - 6, 6), (W - 6, H - 6), (6, H - 6)], 4.0)
    cv.paint(frame, lit(gold, frame, 0.3), shade_of(gold, 0.4), 1.5)
    cv.paint(Ring(Poly([(16, 16), (W - 16, 16), (W - 16, H - 16), (16, H - 16)]), 1.5), dark)
    scene = landscape()
    cv.paint(Poly([(22, 22), (W - 22, 22), (W - 22, H - 22), (22, H - 22)]),
             lambda x, y: scene((x - 22) / (W - 44), (y - 22) / (H - 44)), shade_of(gold, 0.5), 1.0)
    return Img(cv.image(), (W // 2, H // 2))


def draw_flower_pot():
    cv = Canvas(80, 110, ss=3)
    ox, oy = 40, 104
    clay = hexc("#d0744a")
    body = Poly([(ox - 15, oy - 34), (ox + 15, oy - 34), (ox + 11, oy), (ox - 11, oy)], 2.0)
    cv.paint(Ellipse(ox, oy, 15, 4.5), (0.25, 0.14, 0.12), alpha=0.25)
    leaf_c = hexc("#5e9e48")
    for ang, ln, dx in ((-2.3, 26, -4), (-0.8, 24, 4), (-1.9, 30, -1), (-1.2, 29, 2), (-2.7, 20, -6),
                        (-0.4, 19, 6)):
        x0, y0 = ox + dx, oy - 38
        x1, y1 = x0 + math.cos(ang) * ln, y0 + math.sin(ang) * ln
        leaf = Ellipse((x0 + x1) / 2, (y0 + y1) / 2, ln / 2, 5.0, ang)
        cv.paint(leaf, lit(leaf_c, leaf, 0.25), shade_of(leaf_c, 0.45), 1.1)
        cv.paint(Capsule(x0, y0, x1 * 0.8 + x0 * 0.2, y1 * 0.8 + y0 * 0.2, 0.5), shade_of(leaf_c, 0.7))
    for fx, fy, col in ((ox - 13, oy - 64, "#f48fa6"), (ox + 12, oy - 66, "#ffd35c"),
                        (ox - 1, oy - 76, "#f7b3c4")):
        petal = hexc(col)
        cv.paint(Capsule(ox + (fx - ox) * 0.3, oy - 38, fx, fy + 4, 1.0), hexc("#4f8a3c"))
        for k in range(5):
            a = k * 2 * math.pi / 5 - math.pi / 2
            pe = Ellipse(fx + math.cos(a) * 4.2, fy + math.sin(a) * 4.2, 3.6, 2.8, a)
            cv.paint(pe, lit(petal, pe, 0.2), shade_of(petal, 0.5), 0.9)
        cv.paint(Circle(fx, fy, 2.4), hexc("#e8903a"), shade_of(hexc("#e8903a"), 0.5), 0.8)
    cv.paint(body, lit(clay, body, 0.25), shade_of(clay, 0.45), 1.2)
    rim = Poly([(ox - 17, oy - 40), (ox + 17, oy - 40), (ox + 17, oy - 33), (ox - 17, oy - 33)], 1.5)
    cv.paint(rim, lit(mix(clay, (1, 0.9, 0.8), 0.12), rim, 0.2), shade_of(clay, 0.45), 1.2)
    cv.paint(Ellipse(ox, oy - 40, 14, 2.2), hexc("#5a3a2a"))
    rows, piv = crop(cv.image(), (ox, oy), keep=[(ox, oy)])
    return Img(rows, piv)


def draw_box(state):
    st = Stage(130, 130, 65, 90)
    c0, c1, r0, r1 = -0.24, 0.24, -0.32, 0.32
    zb, zl = 0.26, 0.34
    st.poly3([(c0, r0, 0), (c1 + 0.05, r0, 0), (c1 + 0.05, r1 + 0.05, 0), (c0, r1 + 0.05, 0)],
             (0.25, 0.14, 0.12), alpha=0.22, rnd=2.0)
    wood = hexc("#c07a44")
    lid = mix(wood, (1, 0.9, 0.8), 0.1)
    if state == 1:  # lid thrown back on its hinges, inside towards us
        inner = shade_of(wood, 0.72)
        st.poly3([(c1, r0, zb), (c1, r1, zb), (c1 + 0.1, r1, zb + 0.45), (c1 + 0.1, r0, zb + 0.45)],
                 inner, shade_of(inner, 0.5), 1.0)
        st.poly3([(c1 + 0.1, r1, zb + 0.45), (c1 + 0.1, r0, zb + 0.45), (c1 + 0.18, r0, zb + 0.43),
                  (c1 + 0.18, r1, zb + 0.43)], lid, shade_of(lid, 0.5), 1.0)
    st.box(c0, c1, r0, r1, 0.0, zb, wood, fills={"left": grain(shade_of(wood, 0.84), "box", (0.7, 0.7))})
    band = hexc("#6f5a4a")
    for rr in (r0 + 0.09, r1 - 0.09):
        st.poly3([(c0, rr - 0.025, 0.01), (c0, rr + 0.025, 0.01), (c0, rr + 0.025, zb),
                  (c0, rr - 0.025, zb)], band)
    if state == 0:
        st.box(c0 - 0.01, c1 + 0.01, r0 - 0.01, r1 + 0.01, zb, zl, lid)
        for rr in (r0 + 0.09, r1 - 0.09):
            st.poly3([(c0 - 0.01, rr - 0.025, zb), (c0 - 0.01, rr + 0.025, zb), (c0 - 0.01, rr + 0.025, zl),
                      (c0 - 0.01, rr - 0.025, zl)], band)
        lx, ly = st.pt(c0 - 0.01, 0.0, zb + 0.01)
        brass = hexc("#f0c25a")
        latch = Poly([(lx - 3, ly - 3), (lx + 3, ly - 6), (lx + 3, ly + 3), (lx - 3, ly + 6)], 1.0)
        st.cv.paint(latch, brass, shade_of(brass, 0.45), 0.9)
        st.cv.paint(Ellipse(lx, ly + 0.5, 0.9, 1.6), hexc("#3a2420"))
    else:
        st.poly3([(c0 + 0.03, r0 + 0.03, zb), (c1 - 0.03, r0 + 0.03, zb), (c1 - 0.03, r1 - 0.03, zb),
                  (c0 + 0.03, r1 - 0.03, zb)], hexc("#4a2e24"))
        gx, gy = st.pt(0.0, 0.0, zb)
        st.cv.paint(Ellipse(gx, gy, 8, 3.5), hexc("#ffd86b"), alpha=0.5)
        st.cv.paint(Ellipse(gx, gy, 3, 1.5), hexc("#fff3cf"), alpha=0.8)
    return st.done()


def draw_clock(state):
    """The study's tall clock; its case door hides the big door's key (state 1: the door stands open)."""
    st = Stage(150, 290, 70, 250)
    c0, c1, r0, r1 = -0.27, 0.27, -0.27, 0.27
    st.poly3([(c0, r0, 0), (c1 + 0.06, r0, 0), (c1 + 0.06, r1 + 0.06, 0), (c0, r1 + 0.06, 0)],
             (0.25, 0.14, 0.12), alpha=0.22, rnd=2.0)
    wood = hexc("#8e5a3a")
    trim = shade_of(wood, 0.7)
    brass = hexc("#f0c25a")
    st.box(c0 - 0.03, c1 + 0.03, r0 - 0.03, r1 + 0.03, 0.0, 0.12, trim)
    st.box(c0, c1, r0, r1, 0.12, 1.55, wood, fills={"left": grain(shade_of(wood, 0.84), "clock", (0, 1), 14.0)})
    st.box(c0 - 0.04, c1 + 0.04, r0 - 0.04, r1 + 0.04, 1.55, 2.05, wood)
    st.box(c0 - 0.06, c1 + 0.06, r0 - 0.06, r1 + 0.06, 2.05, 2.12, trim)

    def on_face(r, z, c=c0 - 0.045):
        return st.pt(c, r, z)

    def disc(rc, zc, rad, fill, outline=None, ow=0.0, alpha=1.0, c=c0 - 0.045):
        pts = [on_face(rc + rad * math.cos(a * math.pi / 16), zc + rad * math.sin(a * math.pi / 16), c)
               for a in range(32)]
        st.cv.paint(Poly(pts), fill, outline, ow, alpha)

    disc(0.0, 1.8, 0.19, brass, shade_of(brass, 0.45), 1.2)
    disc(0.0, 1.8, 0.15, hexc("#fbf3e4"), shade_of(brass, 0.5), 0.8)
    for k in range(12):
        a = k * math.pi / 6
        x0, y0 = on_face(0.13 * math.cos(a), 1.8 + 0.13 * math.sin(a))
        x1, y1 = on_face(0.115 * math.cos(a), 1.8 + 0.115 * math.sin(a))
        st.cv.paint(Capsule(x0, y0, x1, y1, 0.9), hexc("#3a2420"))
    hx, hy = on_face(0.0, 1.8)
    for r, z, w in ((0.0, 1.9, 1.3), (0.07, 1.8, 1.0)):  # ten to twelve at night
        ex, ey = on_face(r, z)
        st.cv.paint(Capsule(hx, hy, ex, ey, w), hexc("#3a2420"))
    door = [(c0 - 0.01, r0 + 0.06, 0.3), (c0 - 0.01, r1 - 0.06, 0.3), (c0 - 0.01, r1 - 0.06, 1.4),
            (c0 - 0.01, r0 + 0.06, 1.4)]
    if state == 0:
        st.poly3(door, shade_of(wood, 0.9), shade_of(wood, 0.45), 1.0)
        glass = [(c0 - 0.015, r0 + 0.1, 0.75), (c0 - 0.015, r1 - 0.1, 0.75), (c0 - 0.015, r1 - 0.1, 1.32),
                 (c0 - 0.015, r0 + 0.1, 1.32)]
        st.poly3(glass, hexc("#3b3140"), shade_of(wood, 0.45), 0.8)
        px, py = on_face(0.0, 1.28, c0 - 0.02)
        bx, by = on_face(0.03, 0.88, c0 - 0.02)
        st.cv.paint(Capsule(px, py, bx, by, 0.8), brass)
        st.cv.paint(Circle(bx, by, 4.5), brass, shade_of(brass, 0.45), 0.8)
        lx, ly = on_face(r1 - 0.09, 0.85, c0 - 0.02)
        st.cv.paint(Circle(lx, ly, 2.2), brass, shade_of(brass, 0.45), 0.6)
    else:
        st.poly3(door, hexc("#2e1f22"))
        gx, gy = on_face(0.0, 0.5, c0 - 0.02)
        st.cv.paint(Ellipse(gx, gy, 10, 6), hexc("#ffd86b"), alpha=0.45)
        st.cv.paint(Ellipse(gx, gy, 4, 2.5), hexc("#fff3cf"), alpha=0.8)
        px, py = on_face(0.0, 1.28, c0 - 0.02)
        bx, by = on_face(0.0, 0.9, c0 - 0.02)
        st.cv.paint(Capsule(px, py, bx, by, 0.8), brass)
        st.cv.paint(Circle(bx, by, 4.5), brass, shade_of(brass, 0.45), 0.8)
        # the case door swung out towards the room
        st.poly3([(c0 - 0.01, r0 + 0.06, 0.3), (c0 - 0.36, r0 + 0.2, 0.3), (c0 - 0.36, r0 + 0.2, 1.4),
                  (c0 - 0.01, r0 + 0.06, 1.4)], shade_of(wood, 1.1), shade_of(wood, 0.45), 1.0)
        st.poly3([(c0 - 0.1, r0 + 0.1, 0.75), (c0 - 0.3, r0 + 0.18, 0.75), (c0 - 0.3, r0 + 0.18, 1.32),
                  (c0 - 0.1, r0 + 0.1, 1.32)], hexc("#3b3140"), shade_of(wood, 0.45), 0.8)
    return st.done()


def make_props(workers):
    jobs = [("bed_%d" % i, draw_bed, (i,)) for i in range(4)]
    jobs += [("wall_left", draw_wall, ("left",)), ("wall_right", draw_wall, ("right",)),
             ("door_left_0", draw_wall, ("left", 0)), ("door_left_1", draw_wall, ("left", 1)),
             ("door_right_0", draw_wall, ("right", 0)), ("door_right_1", draw_wall, ("right", 1)),
             ("picture_left", draw_wall, ("left", None, True)),
             ("picture_right", draw_wall, ("right", None, True)),
             ("picture_closeup", draw_picture_closeup, ()),
             ("flower_pot", draw_flower_pot, ()),
             ("box_0", draw_box, (0,)), ("box_1", draw_box, (1,)),
             ("clock_0", draw_clock, (0,)), ("clock_1", draw_clock, (1,))]
    write_sheet("props", render_all(jobs, workers), [("bed_awake", "bed_0", "bed_3")], indexed=True)
