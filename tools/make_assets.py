#!/usr/bin/env python3
"""Regenerates the demo game's art and sounds (the code lives in tools/assets/).

    python3 tools/make_assets.py             # everything
    python3 tools/make_assets.py tiles vera  # only some sheets / "sounds"
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assets.run import main  # noqa: E402

if __name__ == "__main__":
    main(sys.argv[1:])
