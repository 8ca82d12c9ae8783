"""Speech: the bubble and its tail, the choice buttons (up and pressed), the
choice dot and the speech marker in one look per talker status."""

from .canvas import Canvas, Img
from .colour import hexc
from .shapes import Circle, Ellipse, Poly, Union
from .sheet import render_all, write_sheet

PAPER = hexc("#fff6e4")
INK = hexc("#5b4636")
WARM = hexc("#f2c879")
WARM_DOWN = hexc("#d9a24f")
MARK = {"0": hexc("#fff6e4"), "1": hexc("#ffd36b"), "2": hexc("#9fd3c7"), "3": hexc("#cdbfb0")}


def rounded(x0, y0, x1, y1, r):
    return Poly([(x0 + r, y0 + r), (x1 - r, y0 + r), (x1 - r, y1 - r), (x0 + r, y1 - r)], rnd=r)


def draw_bubble():
    w, h = 560, 120
    cv = Canvas(w + 8, h + 10, ss=2)
    cv.paint(rounded(6, 8, w + 4, h + 8, 26), INK, alpha=0.18)  # soft shadow
    cv.paint(rounded(4, 4, w + 2, h + 2, 26), PAPER, outline=INK, ow=2.5)
    # pivot at the bottom centre: the bubble grows upwards from its speaker
    return Img(cv.image(), ((w + 8) / 2, h + 4), 100)


def draw_tail():
    cv = Canvas(48, 52, ss=3)
    # The tip (the pivot) points down at a speaker on the left of the bubble; the renderer mirrors it
    # for a speaker facing left.
    tri = Poly([(14, 2), (42, 2), (8, 48)], rnd=1.5)
    cv.paint(tri, PAPER, outline=INK, ow=2.2)
    return Img(cv.image(), (8, 49), 100)


def draw_button(pressed):
    w, h = 420, 72
    cv = Canvas(w + 8, h + 10, ss=2)
    fill = WARM_DOWN if pressed else WARM
    off = 3 if pressed else 0
    if not pressed:
        cv.paint(rounded(6, 9, w + 4, h + 8, 30), INK, alpha=0.25)
    cv.paint(rounded(4, 4 + off, w + 2, h + 2 + off, 30), fill, outline=INK, ow=2.5)
    return Img(cv.image(), ((w + 8) / 2, (h + 10) / 2), 100)


def draw_shine():
    cv = Canvas(380, 20, ss=2)
    cv.paint(rounded(2, 3, 378, 15, 6), hexc("#fffaf0"), alpha=0.55)
    return Img(cv.image(), (190, 10), 100)


def draw_dot():
    cv = Canvas(22, 22, ss=3)
    cv.paint(Circle(11, 11, 7), INK, outline=PAPER, ow=1.5)
    return Img(cv.image(), (11, 11), 100)


def draw_marker(status, bob):
    cv = Canvas(64, 70, ss=3)
    y = 4 + bob
    cv.paint(Union(Ellipse(32, y + 24, 26, 21), Poly([(22, y + 38), (34, y + 40), (20, y + 54)], rnd=1)),
             MARK[status], outline=INK, ow=2.2)
    if status == "0":  # something to say
        for x in (21, 32, 43):
            cv.paint(Circle(x, y + 24, 3.6), INK)
    elif status == "1":  # news
        cv.paint(Poly([(29, y + 10), (35, y + 10), (33.5, y + 29), (30.5, y + 29)], rnd=1.2), INK)
        cv.paint(Circle(32, y + 35, 3.2), INK)
    elif status == "2":  # a question
        ring = Union(Ellipse(32, y + 18, 8, 7))
        cv.paint(ring, INK)
        cv.paint(Ellipse(31, y + 19, 4, 3.4), MARK[status])
        cv.paint(Poly([(22, y + 10), (31, y + 14), (24, y + 20)]), MARK[status])
        cv.paint(Poly([(33, y + 23), (37, y + 22), (34, y + 30), (31, y + 30)], rnd=0.8), INK)
        cv.paint(Circle(32.5, y + 35, 3.0), INK)
    else:  # said it all: a small heart
        cv.paint(Union(Circle(27, y + 21, 6), Circle(37, y + 21, 6),
                       Poly([(21.5, y + 23), (42.5, y + 23), (32, y + 35)], rnd=1)), hexc("#d9736a"))
    return Img(cv.image(), (32, 66), 160)


def make_speech(workers):
    jobs = [("bubble", draw_bubble, ()), ("tail", draw_tail, ()),
            ("button", draw_button, (False,)), ("button_down", draw_button, (True,)),
            ("shine", draw_shine, ()), ("dot", draw_dot, ())]
    tags = []
    for status in "0123":
        for i, bob in enumerate((0, -2, 0, 1)):
            jobs.append(("metka_%s_%d" % (status, i), draw_marker, (status, bob)))
        tags.append(("metka_%s" % status, "metka_%s_0" % status, "metka_%s_3" % status))
    write_sheet("speech", render_all(jobs, workers), tags)
