"""Day_1's own sounds: the opening's theme, a music-box tune that carries on into the first morning,
and four soft swells that mark the passage from the night's picture into the day."""

import math
import random

from .music import _loop
from .sounds import RATE, Biquad, env, note_freq, write_wav


def music_newme_theme():
    """8 s: grandmother's music box, a slow lullaby line over a warm held chord."""
    voices = []
    for k, chord in enumerate((("F2", "C3", "A3"), ("D2", "A2", "F3"))):
        for note in chord:
            voices.append((note_freq(note), k * 4.0, 4.0, 0.12, "pad", 0.6, 0.8))
    melody = [("A5", 0.0), ("C6", 0.5), ("F5", 1.0), ("G5", 2.0), ("A5", 2.5), ("E5", 3.0),
              ("D5", 4.0), ("F5", 4.5), ("A5", 5.0), ("G5", 6.0), ("F5", 6.5), ("C5", 7.0)]
    for name, start in melody:
        voices.append((note_freq(name), start, 0.08, 0.12, "sine", 0.003, 0.7))
        voices.append((note_freq(name) * 2, start, 0.05, 0.03, "sine", 0.002, 0.3))
    _loop(8.0, voices, 3200.0, "music_newme_theme")


def transition_swell(variant):
    """About 1.4 s: breathy noise that swells and fades under a soft rising chime."""
    rnd = random.Random("transition %d" % variant)
    length = 1.4
    n = int(RATE * length)
    centre = [900.0, 1100.0, 1300.0, 1000.0][variant]
    noise = Biquad("bp", centre, 0.8).run([rnd.uniform(-1, 1) for _ in range(n)])
    base = [note_freq(x) for x in (("C5", "E5", "G5"), ("D5", "F5", "A5"), ("E5", "G5", "B5"),
                                   ("F5", "A5", "C6"))[variant]]
    out = []
    for i in range(n):
        t = i / RATE
        swell = math.sin(math.pi * min(1.0, t / length)) ** 2
        v = noise[i] * swell * 0.6
        for k, f in enumerate(base):
            t0 = 0.25 + 0.18 * k
            if t >= t0:
                v += 0.25 * math.sin(2 * math.pi * f * (t - t0)) * env(t - t0, 0.01, 0.45)
        out.append(v)
    write_wav("transition_%d" % (variant + 1), Biquad("lp", 4000.0, 0.7).run(out))


def make_day_1_sounds():
    music_newme_theme()
    for v in range(4):
        transition_swell(v)
