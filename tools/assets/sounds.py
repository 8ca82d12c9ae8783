"""Sounds: 16-bit mono, 22050 Hz; WAV, long loops OGG/Vorbis."""

import math
import os
import random
import struct
import wave

from .ogg import write_ogg
from .paths import SOUNDS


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


# How loud each kind of sound is written, in dB below full scale, by the start of its name: loops by
# the RMS of the whole loop, every other sound by its loudest 50 ms (what a short sound is heard at).
# The sound sources' volumes in the content then mix them; peaks stay at or below PEAK_CEILING.
LEVELS = [
    ("music_", "rms", -20.0),
    ("fight_theme", "rms", -20.0),
    ("ambient_", "rms", -32.0),
    ("step_", "short", -21.0),
    ("say_letter", "short", -24.0),
    ("tap", "short", -22.0),
    ("button", "short", -22.0),
    ("menu_click", "short", -22.0),
    ("say_click", "short", -22.0),
    ("fight_click", "short", -22.0),
    ("fight_number", "short", -22.0),
]
EFFECT_LEVEL = ("short", -18.0)
PEAK_CEILING = -1.0
SHORT_WINDOW = 0.05


def level_of(name):
    for prefix, measure, db in LEVELS:
        if name.startswith(prefix):
            return measure, db
    return EFFECT_LEVEL


def measured(samples, measure):
    """RMS of the whole, or of the loudest SHORT_WINDOW seconds."""
    if measure == "rms" or len(samples) <= int(RATE * SHORT_WINDOW):
        return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))
    n = int(RATE * SHORT_WINDOW)
    acc = sum(v * v for v in samples[:n])
    loudest = acc
    for i in range(n, len(samples)):
        acc += samples[i] * samples[i] - samples[i - n] * samples[i - n]
        loudest = max(loudest, acc)
    return math.sqrt(max(0.0, loudest) / n)


# Long loops as OGG/Vorbis, about a tenth of the WAV: a phone downloads every sound before the game
# starts. Short effects stay WAV (small already, and exact), and so does the bedroom's loop, which the
# music tests read as a WAV file.
OGG_SOUNDS = {"ambient_hall", "fight_theme", "music_dream", "music_hall", "music_memory", "music_shed"}


def write_wav(name, samples, loop=False):
    n = len(samples)
    fade = 0 if loop else min(64, n // 4)  # a loop must not dip at its seam
    shaped = [v * (min(1.0, i / fade, (n - 1 - i) / fade) if fade else 1.0) for i, v in enumerate(samples)]
    measure, db = level_of(name)
    k = 10 ** (db / 20) / max(1e-9, measured(shaped, measure))
    k = min(k, 10 ** (PEAK_CEILING / 20) / max(1e-9, max(abs(v) for v in shaped)))
    data = bytearray()
    for v in shaped:
        data += struct.pack("<h", int(max(-1.0, min(1.0, v * k)) * 32767))
    os.makedirs(SOUNDS, exist_ok=True)
    ext = ".ogg" if name in OGG_SOUNDS else ".wav"
    for stale in (".ogg", ".wav"):  # one file per sound: the loader refuses two
        if stale != ext and os.path.exists(os.path.join(SOUNDS, name + stale)):
            os.remove(os.path.join(SOUNDS, name + stale))
    if ext == ".ogg":
        write_ogg(os.path.join(SOUNDS, name + ext), data, RATE)
    else:
        with wave.open(os.path.join(SOUNDS, name + ext), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(bytes(data))
    print("%s%s: %.2f s" % (name, ext, n / RATE))


def env(t, attack, decay):
    return (t / attack if t < attack else math.exp(-(t - attack) / decay))


STEP_KINDS = {
    # filter, centre Hz, q, noise decay s, thump Hz, thump level, length s
    "wood": ("bp", 1100.0, 1.6, 0.030, 170.0, 0.8, 0.16),
    "stone": ("hp", 2400.0, 0.8, 0.018, 110.0, 0.35, 0.13),
    "carpet": ("lp", 500.0, 0.7, 0.045, 90.0, 0.6, 0.18),
    "grass": ("bp", 3800.0, 0.9, 0.070, 80.0, 0.15, 0.26),
}


def footstep(kind, variant):
    ftype, fc, q, nd, th, tl, length = STEP_KINDS[kind]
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
    write_wav("step_%s_%d" % (kind, variant + 1), out)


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
    write_wav("tap", out)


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
    write_wav("music_bedroom", lp.run(buf), loop=True)


def make_sounds():
    for kind in STEP_KINDS:
        for v in range(4):
            footstep(kind, v)
    tap_sound()
    music_bedroom()
