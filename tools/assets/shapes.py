"""Value noise, shapes and fills.

Shapes: sdf(x, y) < 0 inside, in final pixels; bbox() -> (x0, y0, x1, y1).
Fills: callables (x, y) -> rgb."""

import math
import random

from .colour import clamp01, mix, shade_of, smooth


class Noise:
    def __init__(self, seed):
        rnd = random.Random(seed)
        self.perm = list(range(256))
        rnd.shuffle(self.perm)
        self.perm += self.perm
        self.vals = [rnd.random() for _ in range(256)]

    def _v(self, ix, iy):
        p = self.perm
        return self.vals[p[(p[ix & 255] + iy) & 255]]

    def at(self, x, y):
        ix, iy = math.floor(x), math.floor(y)
        fx, fy = x - ix, y - iy
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self._v(ix, iy)
        b = self._v(ix + 1, iy)
        c = self._v(ix, iy + 1)
        d = self._v(ix + 1, iy + 1)
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy

    def fbm(self, x, y, octaves=3):
        s, amp, tot = 0.0, 1.0, 0.0
        for _ in range(octaves):
            s += self.at(x, y) * amp
            tot += amp
            x, y, amp = x * 2.03 + 17.1, y * 2.03 + 5.3, amp * 0.5
        return s / tot


# --------------------------------------------------------------------------
# Shapes: sdf(x, y) < 0 inside, in final pixels; bbox() -> (x0, y0, x1, y1)


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r

    def bbox(self):
        return (self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r)

    def center(self):
        return (self.cx, self.cy, self.r)


class Ellipse:
    def __init__(self, cx, cy, rx, ry, ang=0.0):
        self.cx, self.cy, self.rx, self.ry, self.ang = cx, cy, rx, ry, ang
        self.ca, self.sa = math.cos(ang), math.sin(ang)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = dx * self.ca + dy * self.sa
        v = -dx * self.sa + dy * self.ca
        k0 = math.hypot(u / self.rx, v / self.ry)
        k1 = math.hypot(u / (self.rx * self.rx), v / (self.ry * self.ry))
        if k1 < 1e-9:
            return -min(self.rx, self.ry)
        return k0 * (k0 - 1.0) / k1

    def bbox(self):
        r = max(self.rx, self.ry)
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)

    def center(self):
        return (self.cx, self.cy, max(self.rx, self.ry))


class Capsule:
    """Segment a-b with radius ra at a and rb at b (round ends)."""

    def __init__(self, ax, ay, bx, by, ra, rb=None):
        self.ax, self.ay, self.bx, self.by = ax, ay, bx, by
        self.ra = ra
        self.rb = ra if rb is None else rb
        self.ex, self.ey = bx - ax, by - ay
        self.ee = self.ex * self.ex + self.ey * self.ey or 1e-9

    def sdf(self, x, y):
        wx, wy = x - self.ax, y - self.ay
        t = (wx * self.ex + wy * self.ey) / self.ee
        t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
        return math.hypot(wx - self.ex * t, wy - self.ey * t) - (self.ra + (self.rb - self.ra) * t)

    def bbox(self):
        r = max(self.ra, self.rb)
        return (min(self.ax, self.bx) - r, min(self.ay, self.by) - r,
                max(self.ax, self.bx) + r, max(self.ay, self.by) + r)

    def center(self):
        return ((self.ax + self.bx) / 2, (self.ay + self.by) / 2,
                math.sqrt(self.ee) / 2 + max(self.ra, self.rb))


class Poly:
    """Polygon (any simple polygon), grown by `rnd` for rounded corners."""

    def __init__(self, pts, rnd=0.0):
        self.pts = [(float(x), float(y)) for x, y in pts]
        self.rnd = rnd
        n = len(self.pts)
        self.edges = []
        for i in range(n):
            vx, vy = self.pts[i]
            ux, uy = self.pts[i - 1]
            ex, ey = ux - vx, uy - vy
            self.edges.append((vx, vy, ux, uy, ex, ey, ex * ex + ey * ey or 1e-9))

    def sdf(self, x, y):
        d = 1e18
        s = 1.0
        for vx, vy, ux, uy, ex, ey, ee in self.edges:
            wx, wy = x - vx, y - vy
            t = (wx * ex + wy * ey) / ee
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= vy
            c2 = y < uy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
        return s * math.sqrt(d) - self.rnd

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        r = self.rnd
        return (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)

    def center(self):
        x0, y0, x1, y1 = self.bbox()
        return ((x0 + x1) / 2, (y0 + y1) / 2, max(x1 - x0, y1 - y0) / 2)


class Ring:
    def __init__(self, shape, width):
        self.shape, self.w = shape, width

    def sdf(self, x, y):
        return abs(self.shape.sdf(x, y)) - self.w

    def bbox(self):
        x0, y0, x1, y1 = self.shape.bbox()
        return (x0 - self.w, y0 - self.w, x1 + self.w, y1 + self.w)

    def center(self):
        return self.shape.center()


class Inter:
    """Intersection of shapes (first one gives the bbox)."""

    def __init__(self, *shapes):
        self.shapes = shapes

    def sdf(self, x, y):
        return max(s.sdf(x, y) for s in self.shapes)

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (max(b[0] for b in boxes), max(b[1] for b in boxes),
                min(b[2] for b in boxes), min(b[3] for b in boxes))

    def center(self):
        return self.shapes[0].center()


class Union:
    def __init__(self, *shapes):
        self.shapes = shapes

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))

    def center(self):
        x0, y0, x1, y1 = self.bbox()
        return ((x0 + x1) / 2, (y0 + y1) / 2, max(x1 - x0, y1 - y0) / 2)


# --------------------------------------------------------------------------
# Fills: callables (x, y) -> rgb


def lit(base, shape, amount=0.22, light=(-0.55, -0.83)):
    """Soft two-tone shading: light from the upper left, shade on the far side."""
    cx, cy, r = shape.center()
    r = max(r, 1.0)
    hi = mix(base, (1.0, 0.97, 0.88), amount * 0.45)
    lo = shade_of(base, 1.0 - amount)
    lx, ly = light

    def f(x, y):
        t = -((x - cx) * lx + (y - cy) * ly) / r
        return mix(hi, lo, smooth(-0.35, 0.75, t))

    return f


def vgrad(top, bottom, y0, y1):
    def f(x, y):
        return mix(top, bottom, clamp01((y - y0) / (y1 - y0)))

    return f
