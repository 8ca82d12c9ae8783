"""Where the generated files go, and the scale they are drawn at."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "content", "sprites")
SOUNDS = os.path.join(ROOT, "content", "sounds")
PPU = 100  # pixels per world unit
