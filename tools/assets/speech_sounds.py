"""Speech sounds: the soft blip of a typed letter, the click of a choice
button, the pop of a bubble opening and the chime of a speech marker."""

import math
import random

from .sounds import RATE, write_wav


def letter_blip():
    n = int(RATE * 0.035)
    rnd = random.Random("letter")
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * 660 * t) * math.exp(-t / 0.010)
        v += math.sin(2 * math.pi * 1320 * t) * math.exp(-t / 0.005) * 0.25
        v += rnd.uniform(-1, 1) * math.exp(-t / 0.0015) * 0.15
        out.append(v)
    write_wav("say_letter", out)


def button_click():
    n = int(RATE * 0.07)
    rnd = random.Random("button")
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * 1200 * t) * math.exp(-t / 0.008)
        v += math.sin(2 * math.pi * 520 * t) * math.exp(-t / 0.02) * 0.5
        v += rnd.uniform(-1, 1) * math.exp(-t / 0.003) * 0.25
        out.append(v)
    write_wav("say_click", out)


def bubble_pop():
    n = int(RATE * 0.12)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 380 + 900 * (t / 0.12)  # a rising blip
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * math.exp(-t / 0.035))
    write_wav("say_panel", out)


def marker_chime():
    n = int(RATE * 0.35)
    out = []
    for i in range(n):
        t = i / RATE
        v = math.sin(2 * math.pi * 988 * t) * math.exp(-t / 0.09)
        if t > 0.08:
            v += math.sin(2 * math.pi * 1319 * (t - 0.08)) * math.exp(-(t - 0.08) / 0.1)
        out.append(v)
    write_wav("say_metka", out)


def make_speech_sounds():
    letter_blip()
    button_click()
    bubble_pop()
    marker_chime()
