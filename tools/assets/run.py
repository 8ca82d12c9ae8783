"""Regenerates all sheets and sounds, or the ones named."""

import os

from .day_1 import make_day_1
from .day_1_sounds import make_day_1_sounds
from .day_sounds import make_day_sounds
from .days import make_days
from .fight import make_fight
from .fight_sounds import make_fight_sounds
from .house import make_house
from .keepsake import make_keepsake, make_keepsake_sounds
from .marker import make_marker
from .menu import make_menu, make_menu_sounds
from .music import make_music
from .neighbour import make_neighbour
from .props import make_props
from .puzzles import make_puzzles
from .shed import make_shed, make_shed_sounds
from .sounds import make_sounds
from .speech import make_speech
from .speech_sounds import make_speech_sounds
from .thought import make_thought
from .tiles import make_tiles
from .vera import make_vera
from .web_icon import make_web_icon
from .yard import make_yard, make_yard_sounds

SHEETS = {"tiles": make_tiles, "vera": make_vera, "marker": make_marker, "props": make_props,
          "speech": make_speech, "neighbour": make_neighbour, "days": make_days,
          "puzzles": make_puzzles, "thought": make_thought, "yard": make_yard, "fight": make_fight,
          "house": make_house, "menu": make_menu, "shed": make_shed, "keepsake": make_keepsake,
          "icon": make_web_icon, "day_1": make_day_1}


def main(argv):
    want = argv or list(SHEETS) + ["sounds"]
    unknown = [n for n in want if n != "sounds" and n not in SHEETS]
    if unknown:
        raise SystemExit("unknown sheet %s; choose from: %s sounds"
                         % (", ".join(unknown), " ".join(SHEETS)))
    workers = min(8, os.cpu_count() or 1)
    for name in want:
        if name == "sounds":
            make_sounds()
            make_speech_sounds()
            make_day_sounds()
            make_music()
            make_yard_sounds()
            make_fight_sounds()
            make_menu_sounds()
            make_shed_sounds()
            make_keepsake_sounds()
            make_day_1_sounds()
        else:
            SHEETS[name](workers)
