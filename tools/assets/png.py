"""PNG writing: true colour, or indexed after a median-cut palette."""

import math
import struct
import zlib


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
