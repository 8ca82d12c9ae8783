"""Packing frames into an atlas and writing the sprite sheet beside it."""

import json
import math
import os
from multiprocessing import Pool

from .paths import PPU, SPRITES
from .png import write_png, write_png_indexed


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
