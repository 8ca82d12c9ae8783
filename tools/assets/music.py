"""Music loops of the hall and the thought spaces, and the hall's ambient sound. Every note's tail
wraps round to the loop's start, so the seam has no click."""

import math
import random

from .sounds import RATE, Biquad, note_freq, write_wav


def _loop(length, voices, cutoff, name):
    n = int(RATE * length)
    buf = [0.0] * n
    for freq, start, dur, amp, wave, attack, decay in voices:
        s0 = int(start * RATE)
        m = int((dur + decay * 4) * RATE)
        for i in range(m):
            t = i / RATE
            ph = (freq * t) % 1.0
            if wave == "tri":
                w = 4 * abs(ph - 0.5) - 1
            elif wave == "pad":  # two detuned sines: a slow shimmer
                w = 0.5 * (math.sin(2 * math.pi * ph) + math.sin(2 * math.pi * freq * 1.004 * t))
            else:
                w = math.sin(2 * math.pi * ph)
            e = min(1.0, t / attack) * (math.exp(-(t - dur) / decay) if t > dur else 1.0)
            buf[(s0 + i) % n] += w * e * amp
    lp = Biquad("lp", cutoff, 0.7)
    lp.run(buf[-3000:])  # warmed on the loop's end, so the seam stays clean
    write_wav(name, lp.run(buf), loop=True)


def music_hall():
    """6 s: a calm waltz-like figure on soft plucks over a held bass."""
    voices = []
    chords = [("C3", "G3", "E4"), ("A2", "E3", "C4"), ("F2", "C3", "A3")]
    for k, chord in enumerate(chords):
        t0 = k * 2.0
        voices.append((note_freq(chord[0]), t0, 2.0, 0.3, "sine", 0.05, 0.5))
        for j, note in enumerate(chord[1:] * 2):
            voices.append((note_freq(note), t0 + 0.5 + j * 0.25, 0.25, 0.1, "tri", 0.01, 0.3))
    for name, start in (("E5", 0.0), ("D5", 1.0), ("C5", 2.0), ("E5", 3.0), ("A4", 4.0), ("C5", 5.0)):
        voices.append((note_freq(name), start, 0.8, 0.11, "sine", 0.02, 0.5))
    _loop(6.0, voices, 2600.0, "music_hall")


def music_memory():
    """6 s: slow pads and far bells; the thought space's music, heard rising from pitch 0."""
    voices = []
    for k, chord in enumerate((("D3", "A3", "F4"), ("Bb2", "F3", "D4"))):
        for note in chord:
            voices.append((note_freq(note), k * 3.0, 3.0, 0.14, "pad", 0.8, 0.9))
    rnd = random.Random("memory bells")
    for k in range(6):
        note = rnd.choice(["A5", "F5", "D5", "C6"])
        voices.append((note_freq(note), k + 0.3, 0.1, 0.06, "sine", 0.005, 0.9))
    _loop(6.0, voices, 1800.0, "music_memory")


def music_dream():
    """6 s: a low hum and a lullaby line, slower and darker than Memory."""
    voices = []
    for k, chord in enumerate((("E2", "B2", "G3"), ("C2", "G2", "E3"))):
        for note in chord:
            voices.append((note_freq(note), k * 3.0, 3.0, 0.16, "pad", 1.0, 1.0))
    for name, start in (("B4", 0.0), ("G4", 1.0), ("E4", 2.0), ("G4", 3.0), ("C5", 4.0), ("B4", 5.0)):
        voices.append((note_freq(name), start, 0.9, 0.08, "sine", 0.05, 0.6))
    _loop(6.0, voices, 1500.0, "music_dream")


def ambient_hall():
    """4 s: a quiet room tone with a clock's soft tick each second."""
    n = int(RATE * 4.0)
    rnd = random.Random("hall air")
    air = Biquad("lp", 400.0, 0.7).run([rnd.uniform(-1, 1) for _ in range(n)])
    out = [v * 0.6 for v in air]
    for k in range(4):
        s0 = int(k * RATE)
        for i in range(int(0.03 * RATE)):
            t = i / RATE
            out[s0 + i] += math.sin(2 * math.pi * 2300 * t) * math.exp(-t / 0.004) * 0.5
    write_wav("ambient_hall", out, loop=True)


def make_music():
    music_hall()
    music_memory()
    music_dream()
    ambient_hall()
