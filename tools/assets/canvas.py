"""Canvas: premultiplied RGBA floats at `ss` times the final resolution, and finished frames."""

import math

from .colour import clamp01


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
