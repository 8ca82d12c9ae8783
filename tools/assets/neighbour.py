"""The neighbour: Vera's figure drawn older, in a plum cardigan with grey hair,
standing and talking (the `neighbour` sheet)."""

from . import rig
from .colour import hexc
from .sheet import render_all, write_sheet
from .vera import pose_say, pose_stand, render_vera

LOOK = {
    "hair": hexc("#c9c3bb"),
    "hair_dark": hexc("#9b958e"),
    "dress": hexc("#7b4a76"),
    "dress_hem": hexc("#5f375b"),
    "collar": hexc("#f1e7d6"),
    "sash": hexc("#d8c49c"),
    "legs": hexc("#3d3542"),
    "boots": hexc("#53392c"),
    "skin": hexc("#eec3a0"),
}


def _job(kind, i):
    # The figure reads its colours from the rig's palette: swap them for this frame only.
    kept = dict(rig.PAL)
    rig.PAL.update(LOOK)
    try:
        pose = pose_stand("down", i) if kind == "stand" else pose_say("down", i)
        return render_vera(pose, 400 if kind == "stand" else 140)
    finally:
        rig.PAL.clear()
        rig.PAL.update(kept)


def make_neighbour(workers):
    jobs = [("stand_%d" % i, _job, ("stand", i)) for i in range(3)]
    jobs += [("say_%d" % i, _job, ("say", i)) for i in range(4)]
    write_sheet("neighbour", render_all(jobs, workers), [("stand", "stand_0", "stand_2"), ("say", "say_0", "say_3")])
