"""Speech: the bubble and its tail, the choice buttons (up and pressed), the
choice dot and the speech marker in one look per talker status."""

from .canvas import Canvas, Img
from .colour import hexc, shade_of
from .shapes import Capsule, Circle, Ellipse, Inter, Poly, Ring, Union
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


WOOD = hexc("#b9834f")
WOOD_DARK = hexc("#8a5a32")
BRASS = hexc("#f1d58a")


def _plate(cv):
    cv.paint(rounded(4, 6, 184, 62, 10), INK, alpha=0.25)
    cv.paint(rounded(2, 2, 182, 58, 10), WOOD, outline=WOOD_DARK, ow=2.5)
    for x in (12, 172):
        cv.paint(Circle(x, 30, 3.2), BRASS, outline=WOOD_DARK, ow=1)


def draw_plate():
    """A wooden plate on the wall; its words come from a label over it."""
    cv = Canvas(188, 64, ss=2)
    _plate(cv)
    return Img(cv.image(), (94, 32), 100)


# Stroke letters for the name plate, in a 20 x 30 cell: segments and right-hand bowls.
def _letter(cv, ch, x0, y0, col):
    w = 2.6
    def seg(ax, ay, bx, by):
        cv.paint(Capsule(x0 + ax, y0 + ay, x0 + bx, y0 + by, w), col)
    def bowl(top, bottom):  # a half ring on the right of the stem, from y top to bottom
        ry = (bottom - top) / 2
        ring = Ring(Ellipse(x0 + 6, y0 + top + ry, 10, ry), w)
        cv.paint(Inter(ring, Poly([(x0 + 6, y0 + top - 4), (x0 + 20, y0 + top - 4),
                                  (x0 + 20, y0 + bottom + 4), (x0 + 6, y0 + bottom + 4)])), col)
        seg(0, top, 6, top)
        seg(0, bottom, 6, bottom)
    if ch == "V":
        seg(0, 0, 9, 30); seg(9, 30, 18, 0)
    elif ch == "E" or ch == "Е":
        seg(0, 0, 0, 30); seg(0, 0, 16, 0); seg(0, 15, 13, 15); seg(0, 30, 16, 30)
    elif ch == "R":
        seg(0, 0, 0, 30); bowl(0, 16); seg(6, 16, 16, 30)
    elif ch == "A" or ch == "А":
        seg(0, 30, 9, 0); seg(9, 0, 18, 30); seg(4, 19, 14, 19)
    elif ch == "В":
        seg(0, 0, 0, 30); bowl(0, 14); bowl(14, 30)
    elif ch == "Р":
        seg(0, 0, 0, 30); bowl(0, 16)
    elif ch == "H" or ch == "Н":
        seg(0, 0, 0, 30); seg(18, 0, 18, 30); seg(0, 15, 18, 15)
    elif ch == "O" or ch == "О":
        cv.paint(Ring(Ellipse(x0 + 9, y0 + 15, 9, 15), w), col)
    elif ch == "M" or ch == "М":
        seg(0, 30, 0, 0); seg(0, 0, 9, 18); seg(9, 18, 18, 0); seg(18, 0, 18, 30)
    elif ch == "Д":
        seg(4, 0, 16, 0); seg(4, 0, 2, 24); seg(16, 0, 16, 24); seg(-2, 24, 20, 24)
        seg(-2, 24, -2, 31); seg(20, 24, 20, 31)


def draw_nameplate(word):
    """The plate on Vera's door with her name, in the picture itself (a localised picture)."""
    cv = Canvas(188, 64, ss=3)
    _plate(cv)
    step = 28
    x = 94 - (len(word) * step - 8) / 2
    for ch in word:
        _letter(cv, ch, x, 15, hexc("#fbeecb"))
        x += step
    return Img(cv.image(), (94, 32), 100)


def draw_sampler(word):
    """The embroidered picture over the study's clock: a little house and the word under it, stitched
    in the picture itself (a localised picture)."""
    cv = Canvas(150, 150, ss=3)
    cv.paint(rounded(5, 7, 147, 149, 6), INK, alpha=0.25)
    cv.paint(rounded(2, 2, 144, 144, 6), WOOD, outline=WOOD_DARK, ow=2.5)
    cv.paint(rounded(12, 12, 134, 134, 3), hexc("#f6ecd8"), outline=shade_of(WOOD, 0.8), ow=1.2)
    for x in range(18, 132, 8):  # a stitched border
        cv.paint(Circle(x, 18, 1.3), hexc("#c8553d"))
        cv.paint(Circle(x, 128, 1.3), hexc("#c8553d"))
    cv.paint(Poly([(44, 58), (73, 32), (102, 58)], rnd=1.5), hexc("#c8553d"))
    cv.paint(Poly([(50, 57), (96, 57), (96, 82), (50, 82)]), hexc("#e9b35a"))
    cv.paint(Poly([(68, 66), (78, 66), (78, 82), (68, 82)]), hexc("#7a4b2e"))
    step = 26
    x = 73 - (len(word) * step - 8) / 2
    for ch in word:
        _letter(cv, ch, x, 92, hexc("#5b7f6a"))
        x += step
    return Img(cv.image(), (75, 75), 100)


def make_speech(workers):
    jobs = [("bubble", draw_bubble, ()), ("tail", draw_tail, ()),
            ("button", draw_button, (False,)), ("button_down", draw_button, (True,)),
            ("shine", draw_shine, ()), ("dot", draw_dot, ()), ("plate", draw_plate, ()),
            ("nameplate_ru", draw_nameplate, ("ВЕРА",)), ("nameplate_en", draw_nameplate, ("VERA",)),
            ("sampler_ru", draw_sampler, ("ДОМ",)), ("sampler_en", draw_sampler, ("HOME",))]
    tags = []
    for status in "0123":
        for i, bob in enumerate((0, -2, 0, 1)):
            jobs.append(("metka_%s_%d" % (status, i), draw_marker, (status, bob)))
        tags.append(("metka_%s" % status, "metka_%s_0" % status, "metka_%s_3" % status))
    write_sheet("speech", render_all(jobs, workers), tags)
