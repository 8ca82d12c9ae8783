#!/usr/bin/env python3
"""Draws the demo game's sprites and synthesises its sounds.

Standard library only, fixed seeds: running it twice gives the same files.
Shapes are signed distance functions sampled on a supersampled grid, then box
filtered down, which gives smooth edges and cheap outlines (a shape grown by
the outline width, drawn under the shape itself).

    python3 tools/make_assets.py            # everything
    python3 tools/make_assets.py tiles vera  # only some sheets / "sounds"
"""

import json
import math
import os
import random
import struct
import sys
import wave
import zlib
from multiprocessing import Pool

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "sprites")
SOUNDS = os.path.join(ROOT, "content", "sounds")
PPU = 100  # pixels per world unit

# --------------------------------------------------------------------------
# Colour helpers


def hexc(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0)


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def scale(c, k):
    return (min(1.0, c[0] * k), min(1.0, c[1] * k), min(1.0, c[2] * k))


def shade_of(c, k):
    """Darker shade that drifts towards warm purple-brown instead of grey."""
    return mix(scale(c, k), (0.30, 0.16, 0.20), (1 - k) * 0.35)


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smooth(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


OUTLINE = hexc("#3a2420")

# --------------------------------------------------------------------------
# Value noise for textures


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


# --------------------------------------------------------------------------
# Canvas: premultiplied RGBA floats at `ss` times the final resolution


class Canvas:
    def __init__(self, w, h, ss=3):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.px = [0.0] * (self.W * self.H * 4)

    def paint(self, shape, fill, outline=None, ow=0.0, alpha=1.0, clip=None):
        """Draws `shape` filled with `fill`, ringed by `ow` px of `outline`."""
        ss = self.ss
        x0, y0, x1, y1 = shape.bbox()
        g = ow + 1.0
        i0 = max(0, int(math.floor((x0 - g) * ss)))
        i1 = min(self.W, int(math.ceil((x1 + g) * ss)))
        j0 = max(0, int(math.floor((y0 - g) * ss)))
        j1 = min(self.H, int(math.ceil((y1 + g) * ss)))
        if i0 >= i1 or j0 >= j1:
            return
        flat = not callable(fill)
        oc = outline or (0.0, 0.0, 0.0)
        px = self.px
        inv = 1.0 / ss
        sdf = shape.sdf
        csdf = clip.sdf if clip is not None else None
        for j in range(j0, j1):
            y = (j + 0.5) * inv
            row = j * self.W
            for i in range(i0, i1):
                x = (i + 0.5) * inv
                d = sdf(x, y)
                if csdf is not None:
                    dc = csdf(x, y)
                    if dc > d:
                        d = dc
                dd = d * ss
                if dd - ow * ss >= 0.5:
                    continue
                co = 0.5 - (dd - ow * ss)
                co = 1.0 if co > 1.0 else co
                if ow > 0.0:
                    ci = 0.5 - dd
                    ci = 0.0 if ci < 0.0 else (1.0 if ci > 1.0 else ci)
                else:
                    ci = co
                if ci > 0.0:
                    c = fill if flat else fill(x, y)
                else:
                    c = oc
                band = co - ci
                a = co * alpha
                if a <= 0.0:
                    continue
                r = (c[0] * ci + oc[0] * band) * alpha
                gg = (c[1] * ci + oc[1] * band) * alpha
                b = (c[2] * ci + oc[2] * band) * alpha
                k = (row + i) * 4
                ia = 1.0 - a
                px[k] = r + px[k] * ia
                px[k + 1] = gg + px[k + 1] * ia
                px[k + 2] = b + px[k + 2] * ia
                px[k + 3] = a + px[k + 3] * ia

    def image(self):
        """Box-filters down to the final size; returns rows of straight RGBA bytes."""
        ss, W = self.ss, self.W
        n = 1.0 / (ss * ss)
        px = self.px
        rows = []
        for y in range(self.h):
            out = bytearray(self.w * 4)
            for x in range(self.w):
                r = g = b = a = 0.0
                for sy in range(ss):
                    base = ((y * ss + sy) * W + x * ss) * 4
                    for sx in range(ss):
                        k = base + sx * 4
                        r += px[k]
                        g += px[k + 1]
                        b += px[k + 2]
                        a += px[k + 3]
                a *= n
                if a <= 0.002:
                    continue
                inva = n / a
                o = x * 4
                out[o] = int(clamp01(r * inva) * 255 + 0.5)
                out[o + 1] = int(clamp01(g * inva) * 255 + 0.5)
                out[o + 2] = int(clamp01(b * inva) * 255 + 0.5)
                out[o + 3] = int(clamp01(a) * 255 + 0.5)
            rows.append(out)
        return rows


class Img:
    """A finished frame: rows of RGBA bytes plus its pivot in pixels."""

    def __init__(self, rows, pivot, duration=100):
        self.rows = rows
        self.h = len(rows)
        self.w = len(rows[0]) // 4 if rows else 0
        self.pivot = pivot
        self.duration = duration


def crop(rows, pivot, keep=None, margin=1):
    """Cuts away empty borders (keeps whole pixels, so the pivot stays exact)."""
    h = len(rows)
    w = len(rows[0]) // 4
    xs0, ys0, xs1, ys1 = w, h, -1, -1
    for y, row in enumerate(rows):
        alpha = row[3::4]
        if any(alpha):
            ys0 = min(ys0, y)
            ys1 = max(ys1, y)
            first = next(i for i, a in enumerate(alpha) if a)
            last = len(alpha) - 1 - next(i for i, a in enumerate(reversed(alpha)) if a)
            xs0 = min(xs0, first)
            xs1 = max(xs1, last)
    if ys1 < 0:
        return rows, pivot
    if keep:  # points that must stay inside the frame (the pivot, usually)
        for kx, ky in keep:
            xs0, xs1 = min(xs0, int(kx)), max(xs1, int(kx))
            ys0, ys1 = min(ys0, int(ky)), max(ys1, int(ky))
    xs0 = max(0, xs0 - margin)
    ys0 = max(0, ys0 - margin)
    xs1 = min(w - 1, xs1 + margin)
    ys1 = min(h - 1, ys1 + margin)
    out = [bytes(r[xs0 * 4:(xs1 + 1) * 4]) for r in rows[ys0:ys1 + 1]]
    return out, (pivot[0] - xs0, pivot[1] - ys0)


# --------------------------------------------------------------------------
# PNG and sheet writing


def _filter_rows(rows, w):
    """Adaptive PNG filtering (the usual minimum-sum heuristic)."""
    bpp = 4
    raw = bytearray()
    prev = bytes(w * 4)
    for row in rows:
        row = bytes(row)
        n = len(row)
        sub = bytearray(n)
        up = bytearray(n)
        paeth = bytearray(n)
        for i in range(n):
            x = row[i]
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            sub[i] = (x - a) & 255
            up[i] = (x - b) & 255
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
            paeth[i] = (x - pr) & 255
        best, bestf = None, 0
        for ft, data in ((0, row), (1, sub), (2, up), (4, paeth)):
            cost = sum(v if v < 128 else 256 - v for v in data)
            if best is None or cost < best:
                best, bestf, bestd = cost, ft, data
        raw.append(bestf)
        raw += bestd
        prev = row
    return bytes(raw)


def quantize(rows, ncolors=256):
    """Median cut in premultiplied RGBA; index 0 stays fully transparent.

    Flat-coloured art survives 255 colours well and the sheets get much
    smaller than as true colour."""
    hist = {}
    for row in rows:
        for i in range(0, len(row), 4):
            if row[i + 3]:
                key = bytes(row[i:i + 4])
                hist[key] = hist.get(key, 0) + 1
    pts = []
    for key, cnt in hist.items():
        a = key[3] / 255.0
        pts.append((key[0] * a, key[1] * a, key[2] * a, key[3] * 1.0, cnt, key))
    boxes = [pts]
    while len(boxes) < ncolors - 1:
        best, bi, bc = -1.0, -1, 0
        for i, bx in enumerate(boxes):
            if len(bx) < 2:
                continue
            weight = sum(p[4] for p in bx)
            for ch in range(4):
                lo = min(p[ch] for p in bx)
                hi = max(p[ch] for p in bx)
                score = (hi - lo) * math.sqrt(weight)
                if score > best:
                    best, bi, bc = score, i, ch
        if bi < 0:
            break
        bx = sorted(boxes[bi], key=lambda p: p[bc])
        total = sum(p[4] for p in bx)
        acc, cut = 0, 1
        for k, p in enumerate(bx):
            acc += p[4]
            if acc * 2 >= total:
                cut = min(max(1, k), len(bx) - 1)
                break
        boxes[bi:bi + 1] = [bx[:cut], bx[cut:]]
    palette = [(0, 0, 0, 0)]
    index = {}
    for bx in boxes:
        wsum = sum(p[4] for p in bx)
        m = [sum(p[ch] * p[4] for p in bx) / wsum for ch in range(4)]
        a = m[3]
        if a <= 0:
            col = (0, 0, 0, 0)
        else:
            col = tuple(int(min(255, max(0, m[ch] * 255.0 / a + 0.5))) for ch in range(3)) + (int(a + 0.5),)
        for p in bx:
            index[p[5]] = len(palette)
        palette.append(col)
    out = []
    for row in rows:
        line = bytearray(len(row) // 4)
        for i in range(0, len(row), 4):
            if row[i + 3]:
                line[i // 4] = index[bytes(row[i:i + 4])]
        out.append(line)
    return out, palette


def write_png_indexed(path, rows, w, h):
    idx, palette = quantize(rows)
    raw = bytearray()
    prev = bytes(w)
    for row in idx:
        row = bytes(row)
        up = bytes((a - b) & 255 for a, b in zip(row, prev))
        sub = bytes((row[i] - (row[i - 1] if i else 0)) & 255 for i in range(len(row)))
        cand = [(0, row), (1, sub), (2, up)]
        ft, data = min(cand, key=lambda c: sum(1 for v in c[1] if v))
        raw.append(ft)
        raw += data
        prev = row

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", bytes(v for c in palette for v in c[:3]))
    png += chunk(b"tRNS", bytes(c[3] for c in palette))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_png(path, rows, w, h):
    raw = _filter_rows(rows, w)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def pack(frames, pad=2):
    """Shelf packing, tallest first; returns {name: (x, y)} and the atlas size."""
    order = sorted(frames.items(), key=lambda kv: (-kv[1].h, -kv[1].w, kv[0]))
    area = sum((f.w + pad) * (f.h + pad) for f in frames.values())
    widest = max(f.w for f in frames.values()) + 2 * pad
    width = max(widest, int(math.sqrt(area) * 1.15))
    pos = {}
    x, y, shelf = pad, pad, 0
    for name, f in order:
        if x + f.w + pad > width:
            x, y, shelf = pad, y + shelf + pad, 0
        pos[name] = (x, y)
        x += f.w + pad
        shelf = max(shelf, f.h)
    height = y + shelf + pad
    return pos, width, height


def write_sheet(name, frames, tags, indexed=False):
    """frames: ordered dict name -> Img; tags: list of (tag, first, last) names."""
    pos, W, H = pack(frames)
    atlas = [bytearray(W * 4) for _ in range(H)]
    for fname, f in frames.items():
        x, y = pos[fname]
        for j, row in enumerate(f.rows):
            atlas[y + j][x * 4:(x + f.w) * 4] = row
    os.makedirs(SPRITES, exist_ok=True)
    (write_png_indexed if indexed else write_png)(os.path.join(SPRITES, name + ".png"), atlas, W, H)
    names = list(frames)
    out_frames = {}
    slices = []
    for idx, (fname, f) in enumerate(frames.items()):
        x, y = pos[fname]
        out_frames[fname] = {
            "frame": {"x": x, "y": y, "w": f.w, "h": f.h},
            "rotated": False,
            "trimmed": False,
            "spriteSourceSize": {"x": 0, "y": 0, "w": f.w, "h": f.h},
            "sourceSize": {"w": f.w, "h": f.h},
            "duration": f.duration,
        }
        slices.append({
            "name": fname,
            "color": "#0000ffff",
            "keys": [{"frame": idx, "bounds": {"x": 0, "y": 0, "w": f.w, "h": f.h},
                      "pivot": {"x": int(round(f.pivot[0])), "y": int(round(f.pivot[1]))}}],
        })
    meta = {
        "image": name + ".png",
        "format": "RGBA8888",
        "size": {"w": W, "h": H},
        "scale": "1",
        "pixelsPerUnit": PPU,
        "frameTags": [{"name": t, "from": names.index(a), "to": names.index(b),
                       "direction": "forward"} for t, a, b in tags],
        "slices": slices,
    }
    with open(os.path.join(SPRITES, name + ".json"), "w") as f:
        json.dump({"frames": out_frames, "meta": meta}, f, indent=1)
        f.write("\n")
    print(f"{name}: {len(frames)} frames, atlas {W}x{H}")


def render_all(jobs, workers):
    """jobs: list of (name, function, args); rendered in parallel, order kept."""
    if workers > 1:
        with Pool(workers) as pool:
            imgs = pool.map(_run_job, [(fn, args) for _, fn, args in jobs])
    else:
        imgs = [_run_job((fn, args)) for _, fn, args in jobs]
    return {name: img for (name, _, _), img in zip(jobs, imgs)}


def _run_job(job):
    fn, args = job
    return fn(*args)


# --------------------------------------------------------------------------
# Floor tiles: 100 x 100 top diamond, 14 px side faces, pivot at the top centre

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



# --------------------------------------------------------------------------
# Vera: a small figure in a teal dress, auburn ponytail with a mustard ribbon.
# Poses are built in figure space (feet at the origin, y down) and may be
# rotated as a whole (lying, falling). Art faces right; left is the same
# frame mirrored at draw time.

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


def pose_walk(facing, i, n=6):
    p = default_pose(facing)
    ph = 2 * math.pi * i / n
    fx, fy = (1.0, 0.42) if facing == "down" else (1.0, -0.42)
    stride = 9.0
    s_near, s_far = math.cos(ph), -math.cos(ph)
    p["feet"] = [(-4.0 + s_far * stride * fx, -1.5 + s_far * stride * fy),
                 (5.0 + s_near * stride * fx, 0.5 + s_near * stride * fy)]
    p["lift"] = [max(0.0, math.sin(ph)) * 5.0, max(0.0, -math.sin(ph)) * 5.0]
    # arms swing against the legs; the near arm swings less when it goes back
    # across the body
    an = -s_near * (7.0 if s_near < 0 else 4.0)
    af = -s_far * 7.0
    p["hands"] = [(af * fx, af * fy - abs(s_far) * 1.5), (an * fx, an * fy - abs(s_near) * 2.0)]
    p["bob"] = -2.2 * abs(math.sin(ph))
    p["lean"] = 1.5
    p["pony"] = 3.0 * math.sin(2 * ph - 1.0)
    return p


def pose_stand(facing, i):
    p = default_pose(facing)
    if i == 1:  # breathing in
        p["bob"] = -0.8
        p["hands"] = [(-1.0, -0.8), (1.0, -0.8)]
        p["pony"] = -0.8
    elif i == 2:  # blink / glance
        p["eyes"] = "closed"
        p["head_tilt"] = 0.05
        p["pony"] = 0.8
    return p


def pose_sleep(facing, i):
    if i < 3:
        return pose_stand(facing, i)
    p = default_pose(facing)
    p["eyes"] = "closed"
    p["mouth"] = "flat"
    if i == 3:  # sitting, dozing off
        p["crouch"] = 30.0
        p["feet"] = [(10.0, -3.0), (17.0, 0.5)]
        p["hands"] = [(10.0, -12.0), (8.0, -10.0)]
        p["eyes"] = "half"
        p["head_tilt"] = 0.14
        p["head_dy"] = 2.0
        p["lean"] = 2.0
        return p
    # lying on her side, knees drawn up a little
    p["rot"] = math.pi / 2
    p["tx"], p["ty"] = -22.0, 26.0
    p["feet"] = [(8.0, -2.0), (12.0, 0.5)]
    p["hands"] = [(10.0, -20.0), (12.0, -18.0)]
    p["mouth"] = "o" if i == 5 else "flat"
    p["bob"] = -0.8 if i == 5 else 0.0
    p["pony"] = 4.0
    return p


def pose_say(facing, i):
    p = default_pose(facing)
    p["mouth"] = ["open", "smile", "o", "wide"][i]
    p["head_tilt"] = [0.03, 0.0, -0.05, 0.05][i]
    p["hand_open"] = [False, True]
    p["hands"] = [(0.0, 0.0), [(9.0, -16.0), (8.0, -14.0), (11.0, -19.0), (6.0, -9.0)][i]]
    p["bob"] = [-0.5, 0.0, -0.8, 0.0][i]
    p["pony"] = [0.5, 0.0, -1.0, 1.0][i]
    return p


def pose_get(facing, i):
    p = default_pose(facing)
    p["lean"] = [5.0, 14.0, 13.0, 3.0][i]
    p["crouch"] = [6.0, 24.0, 22.0, 4.0][i]
    p["feet"] = [(-6.0, -1.5), (7.0, 0.5)]
    p["hand_open"] = [False, i == 1]
    if i == 0:
        p["hands"] = [(0.0, -2.0), (8.0, -4.0)]
    elif i == 1:
        p["hands"] = [(10.0, -8.0), (16.0, 22.0)]
    elif i == 2:
        p["hands"] = [(10.0, -8.0), (15.0, 19.0)]
    else:
        p["hands"] = [(0.0, -1.0), (6.0, -14.0)]
    p["mouth"] = "o" if i == 2 else "smile"
    p["head_tilt"] = [0.06, 0.14, 0.12, 0.0][i]
    p["pony"] = [1.0, 3.0, 2.5, 0.5][i]
    return p


def pose_die(facing, i):
    p = default_pose(facing)
    p["mouth"] = ["o", "frown", "frown", "flat", "flat"][i]
    p["eyes"] = ["squeeze", "squeeze", "half", "closed", "closed"][i]
    if i == 0:  # hit: thrown back a little, arms up
        p["lean"] = -5.0
        p["hands"] = [(-5.0, -12.0), (8.0, -15.0)]
        p["hand_open"] = [True, True]
        p["head_tilt"] = -0.12
        p["pony"] = -3.0
    elif i == 1:  # staggering
        p["lean"] = -2.0
        p["crouch"] = 7.0
        p["feet"] = [(-9.0, -1.5), (6.0, 0.5)]
        p["hands"] = [(-4.0, -6.0), (5.0, -8.0)]
        p["head_tilt"] = 0.1
        p["pony"] = 2.0
    elif i == 2:  # on her knees
        p["crouch"] = 22.0
        p["lean"] = 5.0
        p["feet"] = [(-13.0, -1.5), (-9.0, 0.5)]
        p["knee_bend"] = 1.0
        p["hands"] = [(8.0, 4.0), (9.0, 6.0)]
        p["head_tilt"] = 0.2
        p["head_dy"] = 1.5
        p["pony"] = 3.0
    elif i == 3:  # falling forward
        p["rot"] = 0.85
        p["tx"], p["ty"] = -4.0, 12.0
        p["crouch"] = 8.0
        p["hands"] = [(6.0, -10.0), (10.0, -12.0)]
        p["hand_open"] = [True, True]
        p["pony"] = -4.0
    else:  # lying still
        p["rot"] = math.pi / 2
        p["tx"], p["ty"] = -22.0, 26.0
        p["hands"] = [(4.0, -4.0), (8.0, 2.0)]
        p["feet"] = [(-2.0, -1.5), (3.0, 0.5)]
        p["pony"] = 6.0
    return p


def pose_climb(i, n=6):
    p = default_pose("up")
    ph = 2 * math.pi * i / n
    c = math.cos(ph)
    p["hands"] = [(-5.0, -48.0 - 6.0 * c), (5.0, -48.0 + 6.0 * c)]
    p["arms_over"] = True
    p["feet"] = [(-4.0, -1.5 - 7.0 * (1 - c)), (5.0, 0.5 - 7.0 * (1 + c))]
    p["bob"] = -2.0 * abs(math.sin(ph))
    p["lean"] = 1.0
    p["pony"] = 1.5 * math.sin(ph)
    return p


def pose_climb_up(i):
    p = default_pose("up")
    if i == 0:
        p["hands"] = [(-4.0, -48.0), (6.0, -48.0)]
        p["arms_over"] = True
        p["feet"] = [(-4.0, -1.5), (9.0, -16.0)]
        p["lean"] = 4.0
    elif i == 1:
        p["hands"] = [(0.0, -40.0), (10.0, -40.0)]
        p["arms_over"] = True
        p["feet"] = [(-4.0, -1.5), (10.0, -8.0)]
        p["lean"] = 9.0
        p["crouch"] = 6.0
    elif i == 2:
        p["hands"] = [(4.0, -10.0), (6.0, -12.0)]
        p["feet"] = [(-8.0, -4.0), (6.0, 0.5)]
        p["lean"] = 5.0
        p["crouch"] = 4.0
    p["pony"] = [1.0, 2.5, 1.5, 0.0][i]
    return p


VERA_SCALE = 1.08  # about 1.4 units from boots to hair
VERA_W, VERA_H, VERA_FOOT = 180, 180, 170  # canvas; feet at (85, 160)


def render_vera(pose, duration=100):
    cv = Canvas(VERA_W, VERA_H, ss=3)
    f = Fig(cv, VERA_W / 2, VERA_FOOT, pose["rot"], pose["tx"], pose["ty"], k=VERA_SCALE)
    draw_vera(f, pose)
    rows, piv = crop(cv.image(), (VERA_W // 2, VERA_FOOT), keep=[(VERA_W // 2, VERA_FOOT)])
    return Img(rows, piv, duration)


# Frame lists of the character, in list order. Each facing's art looks right;
# the left facings are the same frames mirrored by the renderer.
VERA_LISTS = [
    # (name, pose function, count, ms per frame)
    ("walk", pose_walk, 6, 70),
    ("sleep", pose_sleep, 6, 400),
    ("say", pose_say, 4, 140),
    ("get", pose_get, 4, 130),
    ("die", pose_die, 5, 160),
]


def make_vera(workers):
    jobs, tags = [], []
    for name, fn, n, ms in VERA_LISTS:
        for facing in ("down", "up"):
            base = "%s_%s_right" % (name, facing)
            for i in range(n):
                jobs.append(("%s_%d" % (base, i), _vera_job, (fn.__name__, facing, i, ms)))
            tags.append((base, base + "_0", "%s_%d" % (base, n - 1)))
            if name == "sleep":
                tags.append(("stand_%s_right" % facing, base + "_0", base + "_2"))
    for i in range(6):
        jobs.append(("climb_%d" % i, _vera_job, ("pose_climb", None, i, 110)))
    tags.append(("climb", "climb_0", "climb_5"))
    for i in range(4):
        jobs.append(("climb_up_%d" % i, _vera_job, ("pose_climb_up", None, i, 120)))
    tags.append(("climb_up", "climb_up_0", "climb_up_3"))
    frames = render_all(jobs, workers)
    write_sheet("vera", frames, tags, indexed=True)


def _vera_job(fn_name, facing, i, ms):
    fn = globals()[fn_name]
    pose = fn(i) if facing is None else fn(facing, i)
    return render_vera(pose, ms)


# --------------------------------------------------------------------------
# Move marker: a soft ring on the floor that widens and fades


def draw_marker(i, n=6):
    cv = Canvas(80, 80, ss=3)
    t = i / (n - 1)
    fade = (1 - t) ** 1.3
    r = 12.0 + 22.0 * t
    squash = 0.8
    ring = Ellipse(40, 40, r, r * squash)
    cv.paint(Ring(ring, 4.0 - 1.5 * t), hexc("#ffc861"), alpha=0.28 * fade + 0.04)
    cv.paint(Ring(ring, 1.7 - 0.5 * t), hexc("#fff3cf"), alpha=0.95 * fade + 0.05)
    if i < 3:
        d = 4.5 * (1 - i / 3.0)
        cv.paint(Ellipse(40, 40, d + 2, (d + 2) * squash), hexc("#ffc861"), alpha=0.3 * (1 - i / 3.0))
        cv.paint(Ellipse(40, 40, d, d * squash), hexc("#fff6dc"), alpha=0.9 * (1 - i / 3.0))
    return Img(cv.image(), (40, 40), 70)


def make_marker(workers):
    jobs = [("marker_%d" % i, draw_marker, (i,)) for i in range(6)]
    write_sheet("marker", render_all(jobs, workers), [("marker", "marker_0", "marker_5")])


# --------------------------------------------------------------------------
# Props. Floor coordinates (c, r, z) in lattice units project as
# x = 50 (c + r), y = 50 (r - c) - 100 z: a tile is c, r in [-0.5, 0.5].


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
WOOD_DARK = hexc("#8a5434")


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


def draw_bed(state):
    st = Stage(240, 300, 120, 200)
    c0, c1, r0, r1 = -0.45, 0.45, -0.95, 0.95
    # headboard against the back
    st.box(c0, c1, r0 - 0.06, r0 + 0.02, 0.0, 0.95, WOOD, fills={"right": grain(WOOD, "hb", (1, 0))})
    st.poly3([(c0, r0 + 0.02, 0.95), (c1, r0 + 0.02, 0.95), (c1, r0 - 0.06, 0.95), (c0, r0 - 0.06, 0.95)],
             mix(WOOD, (1, 1, 1), 0.15))
    st.box(c0, c1, r0, r1, 0.06, 0.3, WOOD, fills={"left": grain(shade_of(WOOD, 0.84), "bf", (1, 0.2))})
    st.box(c0 + 0.03, c1 - 0.03, r0 + 0.03, r1 - 0.02, 0.3, 0.44, hexc("#fbf3e4"))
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
            dx = 14.0 if side == "left" else -14.0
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


def make_props(workers):
    jobs = [("bed_%d" % i, draw_bed, (i,)) for i in range(4)]
    jobs += [("wall_left", draw_wall, ("left",)), ("wall_right", draw_wall, ("right",)),
             ("door_left_0", draw_wall, ("left", 0)), ("door_left_1", draw_wall, ("left", 1)),
             ("door_right_0", draw_wall, ("right", 0)), ("door_right_1", draw_wall, ("right", 1)),
             ("picture_left", draw_wall, ("left", None, True)),
             ("picture_right", draw_wall, ("right", None, True)),
             ("picture_closeup", draw_picture_closeup, ()),
             ("flower_pot", draw_flower_pot, ()),
             ("box_0", draw_box, (0,)), ("box_1", draw_box, (1,))]
    write_sheet("props", render_all(jobs, workers), [("bed_awake", "bed_0", "bed_3")], indexed=True)


# --------------------------------------------------------------------------
# Sounds: 16-bit mono, 22050 Hz

RATE = 22050


class Biquad:
    """Second-order filter (the usual cookbook forms)."""

    def __init__(self, kind, freq, q=0.707):
        w = 2 * math.pi * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        al = sw / (2 * q)
        if kind == "lp":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "hp":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        else:  # band pass, 0 dB peak
            b = [al, 0.0, -al]
        a0 = 1 + al
        self.b = [v / a0 for v in b]
        self.a = [-2 * cw / a0, (1 - al) / a0]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def run(self, xs):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        out = []
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def write_wav(name, samples, peak=0.5, loop=False):
    m = max(1e-9, max(abs(v) for v in samples))
    k = peak / m
    n = len(samples)
    fade = 0 if loop else min(64, n // 4)  # a loop must not dip at its seam
    data = bytearray()
    for i, v in enumerate(samples):
        g = min(1.0, i / fade, (n - 1 - i) / fade) if fade else 1.0
        data += struct.pack("<h", int(max(-1.0, min(1.0, v * k * g)) * 32767))
    os.makedirs(SOUNDS, exist_ok=True)
    with wave.open(os.path.join(SOUNDS, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
    print("%s.wav: %.2f s" % (name, n / RATE))


def env(t, attack, decay):
    return (t / attack if t < attack else math.exp(-(t - attack) / decay))


STEP_KINDS = {
    # filter, centre Hz, q, noise decay s, thump Hz, thump level, length s, peak
    "wood": ("bp", 1100.0, 1.6, 0.030, 170.0, 0.8, 0.16, 0.45),
    "stone": ("hp", 2400.0, 0.8, 0.018, 110.0, 0.35, 0.13, 0.42),
    "carpet": ("lp", 500.0, 0.7, 0.045, 90.0, 0.6, 0.18, 0.30),
    "grass": ("bp", 3800.0, 0.9, 0.070, 80.0, 0.15, 0.26, 0.32),
}


def footstep(kind, variant):
    ftype, fc, q, nd, th, tl, length, peak = STEP_KINDS[kind]
    rnd = random.Random("%s%d" % (kind, variant))
    fc *= rnd.uniform(0.85, 1.18)
    th *= rnd.uniform(0.9, 1.12)
    nd *= rnd.uniform(0.85, 1.2)
    n = int(RATE * length * rnd.uniform(0.9, 1.1))
    noise = [rnd.uniform(-1, 1) for _ in range(n)]
    if kind == "grass":  # rustle: crackling grains
        noise = [v * (1.0 if rnd.random() < 0.35 else 0.25) for v in noise]
    filt = Biquad(ftype, fc, q).run(noise)
    if kind == "carpet":
        filt = Biquad("lp", fc * 1.2, 0.7).run(filt)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = th * (1.0 + 0.6 * math.exp(-t / 0.02))
        phase += 2 * math.pi * f / RATE
        thump = math.sin(phase) * env(t, 0.003, 0.028) * tl
        att = 0.012 if kind in ("carpet", "grass") else 0.0015
        v = filt[i] * env(t, att, nd) * 2.0 + thump
        if kind == "grass":  # a second, softer brush a moment later
            t2 = t - 0.06
            if t2 > 0:
                v += filt[i] * env(t2, 0.01, nd * 0.8) * 1.2
        if kind == "wood":
            v += math.sin(2 * math.pi * 430 * t * rnd.uniform(0.999, 1.001)) * env(t, 0.001, 0.02) * 0.15
        out.append(v)
    write_wav("step_%s_%d" % (kind, variant + 1), out, peak)


def tap_sound():
    n = int(RATE * 0.06)
    rnd = random.Random("tap")
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * 1850 * t) * math.exp(-t / 0.012) * 0.8
        v += math.sin(2 * math.pi * 920 * t) * math.exp(-t / 0.02) * 0.4
        v += rnd.uniform(-1, 1) * math.exp(-t / 0.002) * 0.3
        out.append(v)
    write_wav("tap", out, 0.45)


def note_freq(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    elif rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12.0)


def music_bedroom():
    """A soft 8 s loop: plucked arpeggios over four warm chords, tails wrapped round."""
    length = 8.0
    n = int(RATE * length)
    buf = [0.0] * n
    chords = [("F3", "A3", "C4", "E4"), ("A3", "C4", "E4", "G4"),
              ("D3", "F3", "A3", "C4"), ("Bb2", "D3", "F3", "A3")]
    pattern = [0, 1, 2, 3, 2, 1, 2, 3]
    melody = [("C5", 0.0, 1.0), ("A4", 1.0, 0.5), ("G4", 1.5, 0.5), ("E5", 2.0, 1.5),
              ("D5", 3.5, 0.5), ("F4", 4.0, 1.0), ("A4", 5.0, 1.0), ("G4", 6.0, 1.0),
              ("F4", 7.0, 1.0)]

    def add(freq, start, dur, amp, tri, decay):
        s0 = int(start * RATE)
        m = int((dur + decay * 4) * RATE)
        for i in range(m):
            t = i / RATE
            ph = (freq * t) % 1.0
            w = (4 * abs(ph - 0.5) - 1) if tri else math.sin(2 * math.pi * ph)
            e = min(1.0, t / 0.012) * math.exp(-t / decay)
            if t > dur:
                e *= math.exp(-(t - dur) / 0.12)
            buf[(s0 + i) % n] += w * e * amp

    for ci, chord in enumerate(chords):
        t0 = ci * 2.0
        add(note_freq(chord[0]) / 2, t0, 2.0, 0.35, False, 1.2)  # soft bass
        for k, idx in enumerate(pattern):
            add(note_freq(chord[idx]), t0 + k * 0.25, 0.25, 0.12, True, 0.35)
    for name, start, dur in melody:
        add(note_freq(name), start, dur, 0.16, False, 0.6)
        add(note_freq(name) * 2, start, dur, 0.025, False, 0.3)
    # gentle low-pass to take the edge off the triangles
    lp = Biquad("lp", 3000.0, 0.7)
    lp.run(buf[-2000:])  # warm the filter with the loop's end so the seam is clean
    write_wav("music_bedroom", lp.run(buf), 0.5, loop=True)


def make_sounds():
    for kind in STEP_KINDS:
        for v in range(4):
            footstep(kind, v)
    tap_sound()
    music_bedroom()


# --------------------------------------------------------------------------

SHEETS = {"tiles": make_tiles, "vera": make_vera, "marker": make_marker, "props": make_props}


def main(argv):
    want = argv or list(SHEETS) + ["sounds"]
    workers = min(8, os.cpu_count() or 1)
    for name in want:
        if name == "sounds":
            make_sounds()
        else:
            SHEETS[name](workers)


if __name__ == "__main__":
    main(sys.argv[1:])
