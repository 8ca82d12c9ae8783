#!/usr/bin/env python3
"""Levels of every sound in a content folder: peak, RMS of the whole file and of the loudest 50 ms
(what a short effect sounds like), in dB below full scale; the level its kind should have (the table
in tools/assets/sounds.py: loops by RMS, other sounds by their loudest 50 ms); and the level heard in
the game, at each volume a sound source in the content plays it at.

    python3 tools/sound_levels.py [CONTENT_DIR]          # a table
    python3 tools/sound_levels.py --check [CONTENT_DIR]  # exit 1 when a sound is off its level

16-bit PCM WAV and OGG/Vorbis files are read (what tools/assets writes); others are listed as unread.
"""

import json
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assets.ogg import read_sound  # noqa: E402
from assets.sounds import PEAK_CEILING, level_of  # noqa: E402  the levels the generator writes

TOLERANCE = 1.0  # dB either side of a sound's level
WINDOW = 0.05


def db(v):
    return 20 * math.log10(v) if v > 1e-9 else -120.0


def levels(path):
    if path.lower().endswith(".ogg"):
        rate, channels, samples = read_sound(path)
    else:
        with wave.open(path, "rb") as w:
            if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
                return None
            rate = w.getframerate()
            channels = w.getnchannels()
            raw = w.readframes(w.getnframes())
        count = len(raw) // 2
        samples = struct.unpack("<%dh" % count, raw[: count * 2])
    if channels > 1:  # the loudest channel stands for the file
        samples = [max(samples[i:i + channels], key=abs) for i in range(0, len(samples), channels)]
    xs = [s / 32768.0 for s in samples]
    if not xs:
        return {"peak": -120.0, "rms": -120.0, "short": -120.0, "seconds": 0.0}
    peak = max(abs(x) for x in xs)
    rms = math.sqrt(sum(x * x for x in xs) / len(xs))
    n = max(1, int(rate * WINDOW))
    acc = sum(x * x for x in xs[:n])
    loudest = acc
    for i in range(n, len(xs)):
        acc += xs[i] * xs[i] - xs[i - n] * xs[i - n]
        loudest = max(loudest, acc)
    short = math.sqrt(max(0.0, loudest) / min(n, len(xs)))
    return {"peak": db(peak), "rms": db(rms), "short": db(short), "seconds": len(xs) / rate}


def source_volumes(content):
    """Clip name -> the volumes its sound sources play it at, from rooms, templates and the scene."""
    found = {}

    def walk(node):
        if isinstance(node, dict):
            if node.get("class") == "SoundSource":
                fields = node.get("fields", {})
                clip = fields.get("clip")
                if isinstance(clip, str):
                    found.setdefault(clip, set()).add(float(fields.get("volume", 1.0)))
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    for folder, _, files in os.walk(content):
        for name in files:
            if name.endswith(".json"):
                try:
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        walk(json.load(f))
                except (OSError, ValueError):
                    pass
    return found


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content = args[0] if args else "content"
    folder = os.path.join(content, "sounds")
    volumes = source_volumes(content)
    faults = []
    print("%-16s %6s %7s %7s %7s  %-11s %s" % ("sound", "s", "peak", "rms", "50ms", "level", "heard at (volume)"))
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        stem, ext = os.path.splitext(name)
        if ext.lower() not in (".wav", ".ogg"):
            continue
        try:
            lv = levels(path)
        except (wave.Error, EOFError, struct.error, ValueError) as e:
            faults.append("%s: cannot be read (%s)" % (path, e))
            continue
        if lv is None:
            print("%-16s unread (not 16-bit PCM)" % stem)
            continue
        measure, want = level_of(stem)
        seen = lv["rms"] if measure == "rms" else lv["short"]
        heard = ", ".join("%.1f (%.2g)" % (seen + db(v), v) for v in sorted(volumes.get(stem, ())))
        print("%-16s %6.2f %7.1f %7.1f %7.1f  %5.0f %-5s %s" %
              (stem, lv["seconds"], lv["peak"], lv["rms"], lv["short"], want, measure, heard or "-"))
        if lv["peak"] > PEAK_CEILING + 0.05:
            faults.append("%s: peak %.1f dB is above %.1f dB" % (path, lv["peak"], PEAK_CEILING))
        if abs(seen - want) > TOLERANCE:
            faults.append("%s: %s %.1f dB, not within %.0f dB of %.0f dB" % (path, measure, seen, TOLERANCE, want))
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if check and faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
