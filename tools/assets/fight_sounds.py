"""Sounds of the fights: the fight's music (a looping minor pulse), the three hits, the miss, the
clicks of the answer and number buttons, the enemy's hit on Vera and an enemy's fading."""

import math
import random

from .sounds import RATE, Biquad, env, write_wav


def thud(name, f0, f1, length, noise_amount):
    rnd = random.Random(name)
    n = int(RATE * length)
    noise = Biquad("lp", 1400.0, 0.8).run([rnd.uniform(-1, 1) for _ in range(n)])
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f1 + (f0 - f1) * math.exp(-t * 18)
        phase += 2 * math.pi * f / RATE
        out.append((math.sin(phase) + noise[i] * noise_amount) * env(t, 0.002, length * 0.45))
    write_wav(name, out)


def whoosh(name, length):
    rnd = random.Random(name)
    n = int(RATE * length)
    out = []
    bp = Biquad("bp", 900.0, 1.2)
    raw = [rnd.uniform(-1, 1) for _ in range(n)]
    filtered = bp.run(raw)
    for i in range(n):
        t = i / RATE
        out.append(filtered[i] * math.sin(math.pi * min(1.0, t / length)))
    write_wav(name, out)


def blip(name, freq, length):
    n = int(RATE * length)
    out = [math.sin(2 * math.pi * freq * i / RATE) * env(i / RATE, 0.002, length * 0.4) for i in range(n)]
    write_wav(name, out)


def fade(name, length):
    n = int(RATE * length)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 420.0 * (1 - 0.6 * t / length)
        phase += 2 * math.pi * f / RATE
        out.append((math.sin(phase) + 0.4 * math.sin(phase * 1.5)) * (1 - t / length) * min(1.0, t * 40))
    write_wav(name, out)


def theme(name):
    """Eight bars of A minor at 112 beats a minute: a bass pulse, an arpeggio and a soft drum."""
    beat = 60.0 / 112
    bars = 4
    length = bars * 4 * beat
    n = int(RATE * length)
    out = [0.0] * n
    chords = [(110.0, [220.0, 261.63, 329.63]), (87.31, [174.61, 220.0, 261.63]),
              (98.0, [196.0, 246.94, 293.66]), (82.41, [164.81, 207.65, 246.94])]
    rnd = random.Random(name)
    drum = Biquad("lp", 180.0, 0.9).run([rnd.uniform(-1, 1) for _ in range(n)])
    for bar, (bass, arp) in enumerate(chords):
        for step in range(8):
            t0 = (bar * 4 + step * 0.5) * beat
            f = arp[step % 3] * (2 if step >= 6 else 1)
            start = int(t0 * RATE)
            for i in range(start, min(n, start + int(0.45 * beat * RATE))):
                t = i / RATE - t0
                out[i] += 0.35 * math.sin(2 * math.pi * f * t) * env(t, 0.005, 0.12)
        for b in range(4):
            t0 = (bar * 4 + b) * beat
            start = int(t0 * RATE)
            for i in range(start, min(n, start + int(0.9 * beat * RATE))):
                t = i / RATE - t0
                out[i] += 0.5 * math.sin(2 * math.pi * bass * t) * env(t, 0.01, 0.3)
                out[i] += 2.5 * drum[i] * env(t, 0.001, 0.05) * (1.0 if b % 2 == 0 else 0.5)
    write_wav(name, out, loop=True)


def make_fight_sounds():
    thud("fight_hit_1", 260.0, 90.0, 0.25, 0.3)
    thud("fight_hit_2", 320.0, 110.0, 0.3, 0.45)
    thud("fight_hit_3", 420.0, 120.0, 0.45, 0.6)
    whoosh("fight_miss", 0.3)
    blip("fight_click", 1200.0, 0.06)
    blip("fight_number", 880.0, 0.08)
    thud("fight_hurt", 180.0, 60.0, 0.35, 0.8)
    fade("fight_fade", 0.8)
    theme("fight_theme")
