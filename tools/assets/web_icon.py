"""The home-screen icon of the browser build: a door ajar in a dusk-purple room, light spilling out,
and a small thought circle above. Drawn full-bleed so a launcher may mask it to any shape."""

import os

from .canvas import Canvas
from .colour import hexc
from .paths import ROOT
from .png import write_png
from .shapes import Circle, Poly, vgrad

WEB = os.path.join(ROOT, "web")


def draw_icon(size):
    k = size / 100.0  # drawn on a 100 x 100 grid
    c = Canvas(size, size, ss=2)
    c.paint(Poly([(0, 0), (size, 0), (size, size), (0, size)]),
            vgrad(hexc("#2b2440"), hexc("#14101f"), 0, size))
    # The floor the light falls on.
    c.paint(Poly([(38 * k, 74 * k), (62 * k, 74 * k), (80 * k, 92 * k), (20 * k, 92 * k)]),
            vgrad(hexc("#f3c979"), hexc("#2b2440"), 74 * k, 92 * k), alpha=0.55)
    # The door frame, the lit gap and the door swung in.
    c.paint(Poly([(36 * k, 30 * k), (64 * k, 30 * k), (64 * k, 75 * k), (36 * k, 75 * k)], rnd=1.5 * k),
            hexc("#0c0914"))
    c.paint(Poly([(39 * k, 33 * k), (61 * k, 33 * k), (61 * k, 74 * k), (39 * k, 74 * k)]),
            vgrad(hexc("#fff1c9"), hexc("#f0b45a"), 33 * k, 74 * k))
    c.paint(Poly([(39 * k, 33 * k), (50 * k, 29 * k), (50 * k, 79 * k), (39 * k, 74 * k)]),
            vgrad(hexc("#6f5a9e"), hexc("#3d3163"), 29 * k, 79 * k))
    c.paint(Circle(47.5 * k, 55 * k, 1.4 * k), hexc("#f3c979"))
    # A thought rising from the room.
    for cx, cy, r in ((58 * k, 24 * k, 2.0 * k), (64 * k, 17 * k, 3.0 * k), (72 * k, 10 * k, 4.5 * k)):
        c.paint(Circle(cx, cy, r), hexc("#d8cfe8"))
    return c.image()


def make_web_icon(_workers=1):
    os.makedirs(WEB, exist_ok=True)
    for size in (192, 512):
        write_png(os.path.join(WEB, "icon-%d.png" % size), draw_icon(size), size, size)
