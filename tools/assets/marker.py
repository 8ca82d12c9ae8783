"""Move marker: a soft ring on the floor that widens and fades; the hotspot glow a long press shows."""

from .canvas import Canvas, Img
from .colour import hexc
from .shapes import Ellipse, Ring
from .sheet import render_all, write_sheet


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


def draw_hotspot():
    """A warm halo with a bright rim, one unit across; stretched over each tappable thing."""
    cv = Canvas(128, 128, ss=2)
    for r, w, a in ((50, 12.0, 0.10), (50, 7.0, 0.18), (50, 3.5, 0.35)):
        cv.paint(Ring(Ellipse(64, 64, r, r), w), hexc("#ffc861"), alpha=a)
    cv.paint(Ring(Ellipse(64, 64, 50, 50), 1.6), hexc("#fff6dc"), alpha=0.95)
    cv.paint(Ellipse(64, 64, 46, 46), hexc("#ffe3a0"), alpha=0.10)
    return Img(cv.image(), (64, 64), 128)


def make_marker(workers):
    jobs = [("marker_%d" % i, draw_marker, (i,)) for i in range(6)] + [("hotspot", draw_hotspot, ())]
    write_sheet("marker", render_all(jobs, workers), [("marker", "marker_0", "marker_5")])
