"""Short, soft sounds of the days: a key taken and turned, a door and a box opening, the save
star's chime, the inventory button, and the chimes that end one day and start the next."""

import math
import random

from .sounds import RATE, Biquad, env, write_wav


def tones(notes, length, decay, name, spacing=0.0):
    n = int(RATE * length)
    out = [0.0] * n
    for k, f in enumerate(notes):
        start = int(RATE * spacing * k)
        for i in range(start, n):
            t = (i - start) / RATE
            out[i] += (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)) * env(t, 0.004, decay)
    write_wav(name, out)


def clicks(name, times, freq, length):
    rnd = random.Random(name)
    n = int(RATE * length)
    noise = Biquad("bp", freq, 2.0).run([rnd.uniform(-1, 1) for _ in range(n)])
    out = [0.0] * n
    for t0 in times:
        for i in range(int(RATE * t0), n):
            t = i / RATE - t0
            out[i] += noise[i] * env(t, 0.001, 0.012)
    write_wav(name, out)


def creak(name, length, f0, f1):
    rnd = random.Random(name)
    n = int(RATE * length)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * t / length + 8 * math.sin(2 * math.pi * 7 * t)
        phase += 2 * math.pi * f / RATE
        grain = 1.0 if rnd.random() < 0.5 else 0.6
        out.append(math.sin(phase) * grain * env(t, 0.05, length * 0.6))
    out = Biquad("lp", 1800.0, 0.7).run(out)
    write_wav(name, out)


def make_day_sounds():
    clicks("key_take", [0.0, 0.05], 3200.0, 0.15)
    clicks("key_turn", [0.0, 0.09, 0.16], 1800.0, 0.3)
    creak("door_open", 0.7, 220.0, 150.0)
    creak("box_open", 0.35, 300.0, 240.0)
    tones([880.0, 1318.5], 0.6, 0.18, "save_chime", spacing=0.08)
    clicks("button", [0.0], 2400.0, 0.06)
    tones([523.25, 392.0, 329.63], 1.4, 0.45, "day_end", spacing=0.25)
    tones([392.0, 523.25, 659.25], 1.2, 0.35, "day_start", spacing=0.15)
