"""Vera: a small figure in a teal dress, auburn ponytail with a mustard ribbon.
Poses are built in figure space (feet at the origin, y down) and may be
rotated as a whole (lying, falling). Art faces right; left is the same
frame mirrored at draw time."""

import math

from .colour import hexc, mix, shade_of
from .shapes import Capsule, Circle, Ellipse, Inter, Poly, Union, lit


PAL = {
    "skin": hexc("#f6cfa8"),
    "hair": hexc("#a4472c"),
    "hair_dark": hexc("#7c3222"),
    "dress": hexc("#3f9c90"),
    "dress_hem": hexc("#2f7f78"),
    "collar": hexc("#fbf1dc"),
    "sash": hexc("#e6ad45"),
    "legs": hexc("#4d405f"),
    "boots": hexc("#7d4a2d"),
    "eye": hexc("#2c1c1a"),
    "blush": hexc("#f0907f"),
    "mouth": hexc("#9a3c3c"),
}
OW = 1.25  # outline width in px


class Fig:
    """Paints shapes in figure space through a rotation + offset."""

    def __init__(self, cv, ox, oy, rot=0.0, tx=0.0, ty=0.0, pivot=(0.0, -45.0), k=1.0):
        self.cv, self.ox, self.oy, self.k = cv, ox, oy, k
        self.rot, self.tx, self.ty = rot, tx, ty
        self.px, self.py = pivot  # rotation centre in figure space
        self.c, self.s = math.cos(rot), math.sin(rot)

    def P(self, x, y):
        x, y = x - self.px, y - self.py
        k = self.k
        return (self.ox + k * (self.px + self.tx + x * self.c - y * self.s),
                self.oy + k * (self.py + self.ty + x * self.s + y * self.c))

    def _paint(self, shape, col, shade, ow, alpha, outline=None):
        fill = lit(col, shape, shade) if shade else col
        self.cv.paint(shape, fill, outline or (shade_of(col, 0.38) if ow else None), ow, alpha)

    # shape builders in figure space
    def C(self, x, y, r):
        return Circle(*self.P(x, y), r * self.k)

    def E(self, x, y, rx, ry, ang=0.0):
        cx, cy = self.P(x, y)
        return Ellipse(cx, cy, rx * self.k, ry * self.k, ang + self.rot)

    def K(self, a, b, ra, rb=None):
        return Capsule(*self.P(*a), *self.P(*b), ra * self.k, (ra if rb is None else rb) * self.k)

    def Q(self, pts, rnd=0.0):
        return Poly([self.P(x, y) for x, y in pts], rnd * self.k)

    def draw(self, shape, col, shade=0.22, ow=OW, alpha=1.0, outline=None):
        self._paint(shape, col, shade, ow, alpha, outline)

    def circle(self, x, y, r, col, shade=0.22, ow=OW, alpha=1.0, outline=None):
        self._paint(self.C(x, y, r), col, shade, ow, alpha, outline)

    def ellipse(self, x, y, rx, ry, ang, col, shade=0.22, ow=OW, alpha=1.0, outline=None):
        self._paint(self.E(x, y, rx, ry, ang), col, shade, ow, alpha, outline)

    def capsule(self, a, b, ra, rb, col, shade=0.22, ow=OW, alpha=1.0, outline=None):
        self._paint(self.K(a, b, ra, rb), col, shade, ow, alpha, outline)

    def poly(self, pts, col, rnd=0.0, shade=0.22, ow=OW, alpha=1.0, outline=None):
        self._paint(self.Q(pts, rnd), col, shade, ow, alpha, outline)

    def line(self, pts, w, col, alpha=1.0):
        for a, b in zip(pts, pts[1:]):
            self.capsule(a, b, w, w, col, shade=0, ow=0, alpha=alpha)


def ik(ax, ay, bx, by, l1, l2, bend):
    """Middle joint of a two-bone limb from a to b; bend +1 pushes it to +x."""
    dx, dy = bx - ax, by - ay
    d = math.hypot(dx, dy)
    d = min(max(d, 1e-3), l1 + l2 - 1e-3)
    a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, l1 * l1 - a * a))
    ux, uy = dx / d, dy / d
    mx, my = ax + ux * a, ay + uy * a
    px, py = -uy, ux
    if px * bend < 0 or (px == 0 and bend < 0):
        px, py = -px, -py
    return mx + px * h, my + py * h


def arc(cx, cy, rx, ry, a0, a1, n=6):
    return [(cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def default_pose(facing):
    return dict(
        facing=facing, bob=0.0, lean=0.0, crouch=0.0,
        feet=[(-4.0, -1.5), (5.0, 0.5)], lift=[0.0, 0.0],  # far, near
        hands=None, hand_open=[False, False],
        eyes="open", mouth="smile", head_tilt=0.0, head_dx=0.0, head_dy=0.0,
        pony=0.0, rot=0.0, tx=0.0, ty=0.0, knee_bend=1.0, arms_over=False,
    )


def draw_leg(f, hip, foot, lift, bend, facing, far):
    fx, fy = foot[0], foot[1] - lift
    ankle = (fx, fy - 5.0)
    knee = ik(hip[0], hip[1], ankle[0], ankle[1], 21.0, 20.0, bend)
    legs = shade_of(PAL["legs"], 0.85) if far else PAL["legs"]
    boots = shade_of(PAL["boots"], 0.85) if far else PAL["boots"]
    f.capsule(hip, knee, 5.4, 4.6, legs)
    f.capsule(knee, ankle, 4.6, 3.8, legs)
    toe = 3.0 if facing == "down" else 2.0
    f.ellipse(fx + toe, fy - 3.2, 6.2, 4.0, 0.0, boots, shade=0.25)


def draw_arm(f, shoulder, hand, bend, far, open_hand=False):
    elbow = ik(shoulder[0], shoulder[1], hand[0], hand[1], 15.0, 14.0, bend)
    dress = shade_of(PAL["dress"], 0.85) if far else PAL["dress"]
    skin = shade_of(PAL["skin"], 0.9) if far else PAL["skin"]
    f.capsule(shoulder, elbow, 4.6, 4.0, dress)
    f.capsule(elbow, hand, 3.5, 3.1, skin)
    if open_hand:
        f.ellipse(hand[0], hand[1], 4.4, 3.4, -0.5, skin)
    else:
        f.circle(hand[0], hand[1], 3.7, skin)


def draw_face(f, hx, hy, pose):
    eyes, mouth = pose["eyes"], pose["mouth"]
    ex = [hx + 3.5, hx + 13.5]
    ey = hy + 3.0
    f.ellipse(hx + 1.5, ey + 6.5, 3.2, 1.9, 0, PAL["blush"], shade=0, ow=0, alpha=0.55)
    f.ellipse(hx + 16.0, ey + 6.5, 2.8, 1.9, 0, PAL["blush"], shade=0, ow=0, alpha=0.55)
    for i, x in enumerate(ex):
        rx = 2.0 if i == 0 else 2.35
        if eyes == "open":
            f.ellipse(x, ey, rx, 3.3, 0, PAL["eye"], shade=0, ow=0)
            f.circle(x + 0.7, ey - 1.3, 0.9, (1, 1, 1), shade=0, ow=0)
        elif eyes == "half":
            f.ellipse(x, ey + 1.0, rx, 2.0, 0, PAL["eye"], shade=0, ow=0)
            f.line([(x - rx - 0.6, ey - 0.3), (x + rx + 0.6, ey - 0.3)], 0.8, PAL["hair_dark"])
        elif eyes == "closed":
            f.line(arc(x, ey, rx + 0.6, 1.6, 0.15, math.pi - 0.15, 4), 0.75, PAL["eye"])
        elif eyes == "squeeze":
            f.line([(x - 2.2, ey - 2.0), (x + 1.6, ey), (x - 2.2, ey + 2.0)] if i == 0 else
                   [(x + 2.2, ey - 2.0), (x - 1.6, ey), (x + 2.2, ey + 2.0)], 0.8, PAL["eye"])
    # brows
    f.line([(ex[0] - 2.2, ey - 5.6), (ex[0] + 1.8, ey - 6.0)], 0.7, PAL["hair_dark"])
    f.line([(ex[1] - 2.0, ey - 6.0), (ex[1] + 2.4, ey - 5.5)], 0.7, PAL["hair_dark"])
    mx, my = hx + 9.5, hy + 11.0
    if mouth == "smile":
        f.line(arc(mx, my - 1.6, 2.6, 1.9, 0.35, math.pi - 0.35, 5), 0.7, PAL["mouth"])
    elif mouth == "open":
        f.ellipse(mx, my, 2.6, 2.2, 0, PAL["mouth"], shade=0, ow=0)
        f.ellipse(mx, my + 1.1, 1.6, 0.9, 0, hexc("#e9867f"), shade=0, ow=0)
    elif mouth == "o":
        f.ellipse(mx, my, 1.5, 1.8, 0, PAL["mouth"], shade=0, ow=0)
    elif mouth == "wide":
        f.ellipse(mx, my, 3.4, 2.6, 0, PAL["mouth"], shade=0, ow=0)
        f.ellipse(mx, my + 1.4, 2.2, 1.0, 0, hexc("#e9867f"), shade=0, ow=0)
    elif mouth == "flat":
        f.line([(mx - 2.0, my), (mx + 2.0, my)], 0.7, PAL["mouth"])
    elif mouth == "frown":
        f.line(arc(mx, my + 1.4, 2.4, 1.6, math.pi + 0.4, 2 * math.pi - 0.4, 5), 0.7, PAL["mouth"])


def draw_head_front(f, hx, hy, pose, pony_dx):
    hair, dark = PAL["hair"], PAL["hair_dark"]
    # ponytail behind the head, swinging
    top = (hx - 15, hy - 6)
    mid = (hx - 22 + pony_dx * 0.5, hy + 6)
    tip = (hx - 21 + pony_dx, hy + 20)
    f.capsule(mid, tip, 6.0, 3.0, hair)
    f.capsule(top, mid, 6.5, 6.0, hair)
    f.ellipse(hx - 2, hy - 1, 21.5, 21.0, 0, hair, shade=0.25)
    f.ellipse(hx - 14, hy - 9, 4.2, 3.0, 0.9, PAL["sash"], shade=0.2)  # ribbon
    f.ellipse(hx - 11, hy + 4, 3.4, 4.4, 0, PAL["skin"])  # ear
    f.circle(hx + 4.5, hy + 2.5, 17.5, PAL["skin"], shade=0.18)
    draw_face(f, hx, hy, pose)
    # fringe: a cap over the forehead ending in soft locks
    cap = Inter(f.C(hx + 1.5, hy - 1.0, 21.5),
                f.Q([(hx - 40, hy - 50), (hx + 40, hy - 50), (hx + 40, hy - 8), (hx - 40, hy - 3)]))
    fringe = Union(cap, f.E(hx - 9, hy - 3, 6.5, 7.0), f.E(hx + 1, hy - 7, 6.5, 4.8, 0.35),
                   f.E(hx + 10.5, hy - 8, 5.8, 4.4, -0.15), f.E(hx + 18.5, hy - 4, 4.0, 7.0, -0.35))
    f.draw(fringe, hair, shade=0.2)
    f.line([(hx - 4, hy - 15), (hx + 4, hy - 17), (hx + 11, hy - 15)], 0.8,
           mix(hair, (1, 0.9, 0.7), 0.35), alpha=0.8)


def draw_head_back(f, hx, hy, pose, pony_dx):
    hair, dark = PAL["hair"], PAL["hair_dark"]
    f.circle(hx + 4.0, hy + 2.5, 17.5, PAL["skin"], shade=0.18)
    f.ellipse(hx + 17.5, hy + 3.5, 3.0, 4.2, 0, PAL["skin"])  # ear
    mass = Union(f.E(hx + 0.5, hy - 0.5, 20.5, 20.0), f.E(hx - 9.0, hy + 11.5, 8.5, 6.5, 0.3),
                 f.E(hx + 9.5, hy + 11.0, 8.0, 6.5, -0.3))
    f.draw(mass, hair, shade=0.25)
    tie = (hx - 1.0, hy + 2.0)
    # strands pulled back to the tie
    for sx, sy in ((-15, -10), (-8, -17), (1, -19.5), (9, -17), (15, -10)):
        mx, my = hx + sx * 0.55, hy + sy * 0.5 - 1.0
        f.line([(hx + sx, hy + sy), (mx, my), tie], 0.65, dark, alpha=0.5)
    f.line([(hx - 6, hy - 14), (hx - 3, hy - 8)], 0.9, mix(hair, (1, 0.9, 0.7), 0.35), alpha=0.8)
    # ponytail, fuller in the middle
    mid = (hx - 3.0 + pony_dx * 0.4, hy + 17.0)
    tip = (hx - 1.0 + pony_dx, hy + 31.0)
    tail = Union(f.K(tie, mid, 4.5, 6.8), f.K(mid, tip, 6.8, 2.2))
    f.draw(tail, hair, shade=0.25)
    f.line([(tie[0] - 1, tie[1] + 5), (mid[0] - 1.5, mid[1]), (tip[0] - 0.5, tip[1] - 3)], 0.6, dark,
           alpha=0.55)
    f.line([(tie[0] + 1.5, tie[1] + 6), (mid[0] + 2.5, mid[1] + 1), (tip[0] + 0.8, tip[1] - 4)], 0.6,
           dark, alpha=0.45)
    # ribbon bow
    tx, ty = tie
    bow = Union(f.Q([(tx, ty), (tx - 8.5, ty - 4.5), (tx - 8.0, ty + 4.0)], 1.2),
                f.Q([(tx, ty), (tx + 8.5, ty - 4.5), (tx + 8.0, ty + 4.0)], 1.2))
    f.draw(bow, PAL["sash"], shade=0.2, ow=1.0)
    f.capsule((tx - 1, ty + 1), (tx - 3.5, ty + 8), 1.5, 1.2, PAL["sash"], shade=0.15, ow=0.9)
    f.capsule((tx + 1, ty + 1), (tx + 3.0, ty + 8.5), 1.5, 1.2, PAL["sash"], shade=0.15, ow=0.9)
    f.circle(tx, ty + 0.5, 2.2, PAL["sash"], shade=0.2, ow=1.0)


def draw_vera(f, pose):
    up = pose["facing"] == "up"
    bob, lean, crouch = pose["bob"], pose["lean"], pose["crouch"]
    hip = (lean * 0.3, -47.0 + bob + crouch)
    waist = (hip[0] + lean * 0.25, hip[1] - 9.0)
    chest = (hip[0] + lean, hip[1] - 33.0 + crouch * 0.15)
    head = (chest[0] + pose["head_dx"] + lean * 0.35, chest[1] - 24.0 + pose["head_dy"])
    hips_j = [(hip[0] - 4.5, hip[1] - 1.0), (hip[0] + 5.0, hip[1] + 0.5)]
    shoulders = [(chest[0] - 9.5, chest[1] + 3.5), (chest[0] + 10.0, chest[1] + 4.0)]
    hands = [(shoulders[0][0] - 1.5, shoulders[0][1] + 28.0),
             (shoulders[1][0] + 2.0, shoulders[1][1] + 28.0)]
    if pose["hands"]:  # offsets from the resting hands
        hands = [(h[0] + o[0], h[1] + o[1]) for h, o in zip(hands, pose["hands"])]
    feet = pose["feet"]
    pony = pose["pony"]
    kb = pose["knee_bend"]
    tilt = pose["head_tilt"]

    if not up:
        pass  # the ponytail is part of the head, drawn behind it
    if not pose["arms_over"]:
        draw_arm(f, shoulders[0], hands[0], -1, True, pose["hand_open"][0])
    for i in (0, 1):
        draw_leg(f, hips_j[i], feet[i], pose["lift"][i], kb, pose["facing"], i == 0)
    # neck
    f.capsule((chest[0] + 1.5, chest[1]), (head[0] + 2.5, head[1] + 14.0), 4.3, 4.3, PAL["skin"])
    # dress: bodice + flared skirt
    sx, sy = chest
    wx, wy = waist
    hemy = hip[1] + 13.0
    body = [(sx - 10.5, sy + 1.0), (sx + 10.5, sy + 1.5), (wx + 8.0, wy), (hip[0] + 17.0, hemy),
            (hip[0] + 2.0, hemy + 2.0), (hip[0] - 15.0, hemy), (wx - 8.0, wy)]
    f.poly(body, PAL["dress"], rnd=2.5, shade=0.24)
    f.poly([(hip[0] + 17.0, hemy - 3.0), (hip[0] + 2.0, hemy - 1.0), (hip[0] - 15.0, hemy - 3.0),
            (hip[0] - 15.0, hemy), (hip[0] + 2.0, hemy + 2.0), (hip[0] + 17.0, hemy)],
           PAL["dress_hem"], rnd=1.0, shade=0.0, ow=0)
    f.poly([(wx - 8.5, wy - 2.5), (wx + 8.5, wy - 2.5), (wx + 8.8, wy + 1.5), (wx - 8.8, wy + 1.5)],
           PAL["sash"], rnd=0.6, shade=0.2, ow=0.8)
    if up:
        f.poly([(wx - 3.0, wy - 1.0), (wx - 8.0, wy + 5.0), (wx - 2.0, wy + 3.0)], PAL["sash"],
               rnd=0.8, shade=0.2, ow=0.8)
    else:
        f.ellipse(sx + 3.0, sy + 1.0, 5.0, 2.8, 0.25, PAL["collar"], shade=0.1, ow=0.9)
        f.ellipse(sx - 4.0, sy + 0.5, 4.5, 2.6, -0.3, PAL["collar"], shade=0.1, ow=0.9)
    if not pose["arms_over"]:
        draw_arm(f, shoulders[1], hands[1], -1, False, pose["hand_open"][1])
    # head, tilted about the neck
    hf = f
    if tilt:
        # rotate about the neck: shift so that the neck point stays put
        nx, ny = f.P(head[0] + 2.5, head[1] + 14.0)
        hf0 = Fig(f.cv, 0, 0, f.rot + tilt, f.tx, f.ty, (f.px, f.py), f.k)
        qx, qy = hf0.P(head[0] + 2.5, head[1] + 14.0)
        hf = Fig(f.cv, nx - qx, ny - qy, f.rot + tilt, f.tx, f.ty, (f.px, f.py), f.k)
    if up:
        draw_head_back(hf, head[0], head[1], pose, pony)
    else:
        draw_head_front(hf, head[0], head[1], pose, pony)
    if pose["arms_over"]:  # raised arms beside the head (climbing)
        draw_arm(f, shoulders[0], hands[0], -1, True, pose["hand_open"][0])
        draw_arm(f, shoulders[1], hands[1], 1, False, pose["hand_open"][1])
