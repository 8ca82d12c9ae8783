"""Vera's frame lists: one pose function per action, drawn through the rig."""

import math

from .canvas import Canvas, Img, crop
from .rig import Fig, default_pose, draw_vera
from .sheet import render_all, write_sheet


def pose_walk(facing, i, n=6):
    p = default_pose(facing)
    ph = 2 * math.pi * i / n
    fx, fy = (1.0, 0.42) if facing == "down" else (1.0, -0.42)
    stride = 9.0
    s_near, s_far = math.cos(ph), -math.cos(ph)
    p["feet"] = [(-4.0 + s_far * stride * fx, -1.5 + s_far * stride * fy),
                 (5.0 + s_near * stride * fx, 0.5 + s_near * stride * fy)]
    p["lift"] = [max(0.0, math.sin(ph)) * 5.0, max(0.0, -math.sin(ph)) * 5.0]
    # arms swing against the legs; the near arm swings less when it goes back
    # across the body
    an = -s_near * (7.0 if s_near < 0 else 4.0)
    af = -s_far * 7.0
    p["hands"] = [(af * fx, af * fy - abs(s_far) * 1.5), (an * fx, an * fy - abs(s_near) * 2.0)]
    p["bob"] = -2.2 * abs(math.sin(ph))
    p["lean"] = 1.5
    p["pony"] = 3.0 * math.sin(2 * ph - 1.0)
    return p


def pose_stand(facing, i):
    p = default_pose(facing)
    if i == 1:  # breathing in
        p["bob"] = -0.8
        p["hands"] = [(-1.0, -0.8), (1.0, -0.8)]
        p["pony"] = -0.8
    elif i == 2:  # blink / glance
        p["eyes"] = "closed"
        p["head_tilt"] = 0.05
        p["pony"] = 0.8
    return p


def pose_sleep(facing, i):
    if i < 3:
        return pose_stand(facing, i)
    p = default_pose(facing)
    p["eyes"] = "closed"
    p["mouth"] = "flat"
    if i == 3:  # sitting, dozing off
        p["crouch"] = 30.0
        p["feet"] = [(10.0, -3.0), (17.0, 0.5)]
        p["hands"] = [(10.0, -12.0), (8.0, -10.0)]
        p["eyes"] = "half"
        p["head_tilt"] = 0.14
        p["head_dy"] = 2.0
        p["lean"] = 2.0
        return p
    # lying on her side, knees drawn up a little
    p["rot"] = math.pi / 2
    p["tx"], p["ty"] = -22.0, 26.0
    p["feet"] = [(8.0, -2.0), (12.0, 0.5)]
    p["hands"] = [(10.0, -20.0), (12.0, -18.0)]
    p["mouth"] = "o" if i == 5 else "flat"
    p["bob"] = -0.8 if i == 5 else 0.0
    p["pony"] = 4.0
    return p


def pose_say(facing, i):
    p = default_pose(facing)
    p["mouth"] = ["open", "smile", "o", "wide"][i]
    p["head_tilt"] = [0.03, 0.0, -0.05, 0.05][i]
    p["hand_open"] = [False, True]
    p["hands"] = [(0.0, 0.0), [(9.0, -16.0), (8.0, -14.0), (11.0, -19.0), (6.0, -9.0)][i]]
    p["bob"] = [-0.5, 0.0, -0.8, 0.0][i]
    p["pony"] = [0.5, 0.0, -1.0, 1.0][i]
    return p


def pose_get(facing, i):
    p = default_pose(facing)
    p["lean"] = [5.0, 14.0, 13.0, 3.0][i]
    p["crouch"] = [6.0, 24.0, 22.0, 4.0][i]
    p["feet"] = [(-6.0, -1.5), (7.0, 0.5)]
    p["hand_open"] = [False, i == 1]
    if i == 0:
        p["hands"] = [(0.0, -2.0), (8.0, -4.0)]
    elif i == 1:
        p["hands"] = [(10.0, -8.0), (16.0, 22.0)]
    elif i == 2:
        p["hands"] = [(10.0, -8.0), (15.0, 19.0)]
    else:
        p["hands"] = [(0.0, -1.0), (6.0, -14.0)]
    p["mouth"] = "o" if i == 2 else "smile"
    p["head_tilt"] = [0.06, 0.14, 0.12, 0.0][i]
    p["pony"] = [1.0, 3.0, 2.5, 0.5][i]
    return p


def pose_die(facing, i):
    p = default_pose(facing)
    p["mouth"] = ["o", "frown", "frown", "flat", "flat"][i]
    p["eyes"] = ["squeeze", "squeeze", "half", "closed", "closed"][i]
    if i == 0:  # hit: thrown back a little, arms up
        p["lean"] = -5.0
        p["hands"] = [(-5.0, -12.0), (8.0, -15.0)]
        p["hand_open"] = [True, True]
        p["head_tilt"] = -0.12
        p["pony"] = -3.0
    elif i == 1:  # staggering
        p["lean"] = -2.0
        p["crouch"] = 7.0
        p["feet"] = [(-9.0, -1.5), (6.0, 0.5)]
        p["hands"] = [(-4.0, -6.0), (5.0, -8.0)]
        p["head_tilt"] = 0.1
        p["pony"] = 2.0
    elif i == 2:  # on her knees
        p["crouch"] = 22.0
        p["lean"] = 5.0
        p["feet"] = [(-13.0, -1.5), (-9.0, 0.5)]
        p["knee_bend"] = 1.0
        p["hands"] = [(8.0, 4.0), (9.0, 6.0)]
        p["head_tilt"] = 0.2
        p["head_dy"] = 1.5
        p["pony"] = 3.0
    elif i == 3:  # falling forward
        p["rot"] = 0.85
        p["tx"], p["ty"] = -4.0, 12.0
        p["crouch"] = 8.0
        p["hands"] = [(6.0, -10.0), (10.0, -12.0)]
        p["hand_open"] = [True, True]
        p["pony"] = -4.0
    else:  # lying still
        p["rot"] = math.pi / 2
        p["tx"], p["ty"] = -22.0, 26.0
        p["hands"] = [(4.0, -4.0), (8.0, 2.0)]
        p["feet"] = [(-2.0, -1.5), (3.0, 0.5)]
        p["pony"] = 6.0
    return p


def pose_climb(i, n=6):
    p = default_pose("up")
    ph = 2 * math.pi * i / n
    c = math.cos(ph)
    p["hands"] = [(-5.0, -48.0 - 6.0 * c), (5.0, -48.0 + 6.0 * c)]
    p["arms_over"] = True
    p["feet"] = [(-4.0, -1.5 - 7.0 * (1 - c)), (5.0, 0.5 - 7.0 * (1 + c))]
    p["bob"] = -2.0 * abs(math.sin(ph))
    p["lean"] = 1.0
    p["pony"] = 1.5 * math.sin(ph)
    return p


def pose_climb_up(i):
    p = default_pose("up")
    if i == 0:
        p["hands"] = [(-4.0, -48.0), (6.0, -48.0)]
        p["arms_over"] = True
        p["feet"] = [(-4.0, -1.5), (9.0, -16.0)]
        p["lean"] = 4.0
    elif i == 1:
        p["hands"] = [(0.0, -40.0), (10.0, -40.0)]
        p["arms_over"] = True
        p["feet"] = [(-4.0, -1.5), (10.0, -8.0)]
        p["lean"] = 9.0
        p["crouch"] = 6.0
    elif i == 2:
        p["hands"] = [(4.0, -10.0), (6.0, -12.0)]
        p["feet"] = [(-8.0, -4.0), (6.0, 0.5)]
        p["lean"] = 5.0
        p["crouch"] = 4.0
    p["pony"] = [1.0, 2.5, 1.5, 0.0][i]
    return p


VERA_SCALE = 1.08  # about 1.4 units from boots to hair
VERA_W, VERA_H, VERA_FOOT = 180, 180, 170  # canvas; feet at (85, 160)


def render_vera(pose, duration=100):
    cv = Canvas(VERA_W, VERA_H, ss=3)
    f = Fig(cv, VERA_W / 2, VERA_FOOT, pose["rot"], pose["tx"], pose["ty"], k=VERA_SCALE)
    draw_vera(f, pose)
    rows, piv = crop(cv.image(), (VERA_W // 2, VERA_FOOT), keep=[(VERA_W // 2, VERA_FOOT)])
    return Img(rows, piv, duration)


# Frame lists of the character, in list order. Each facing's art looks right;
# the left facings are the same frames mirrored by the renderer.
VERA_LISTS = [
    # (name, pose function, count, ms per frame)
    ("walk", pose_walk, 6, 70),
    ("sleep", pose_sleep, 6, 400),
    ("say", pose_say, 4, 140),
    ("get", pose_get, 4, 130),
    ("die", pose_die, 5, 160),
]


def make_vera(workers):
    jobs, tags = [], []
    for name, fn, n, ms in VERA_LISTS:
        for facing in ("down", "up"):
            base = "%s_%s_right" % (name, facing)
            for i in range(n):
                jobs.append(("%s_%d" % (base, i), _vera_job, (fn.__name__, facing, i, ms)))
            tags.append((base, base + "_0", "%s_%d" % (base, n - 1)))
            if name == "sleep":
                tags.append(("stand_%s_right" % facing, base + "_0", base + "_2"))
    for i in range(6):
        jobs.append(("climb_%d" % i, _vera_job, ("pose_climb", None, i, 110)))
    tags.append(("climb", "climb_0", "climb_5"))
    for i in range(4):
        jobs.append(("climb_up_%d" % i, _vera_job, ("pose_climb_up", None, i, 120)))
    tags.append(("climb_up", "climb_up_0", "climb_up_3"))
    frames = render_all(jobs, workers)
    write_sheet("vera", frames, tags, indexed=True)


def _vera_job(fn_name, facing, i, ms):
    fn = globals()[fn_name]
    pose = fn(i) if facing is None else fn(facing, i)
    return render_vera(pose, ms)
