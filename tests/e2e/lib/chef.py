"""The chef in a kitchen: where it stands, read from the screen, and walks
there at a person's pace.

The camera keeps the chef in the middle of the window, so its place follows
from how far the kitchen's outer edges (where the dark surround begins) lie
from the middle: 84 window pixels a cell at the kitchens' zoom. An axis with
no edge on screen is read from the floor's picture, around the value
reckoned from the last step (floor.py)."""
import time
from collections import deque

import numpy as np

import floor
import glitches
import walk
from session import look

SPEED = 4.0            # the chef's walk, cells a second
SURROUND = np.array(walk.SURROUND)


def where(s, img):
    """(x, y) in cells from a screenshot; None for an axis with no edge."""
    sur = np.all(np.abs(np.asarray(img, dtype=int) - SURROUND) <= 4, axis=2)
    return walk.locate(sur[walk.CY], lambda cx: sur[:, cx], s.level.room, top_rows=0, box_top=10 ** 6)


def settle(s):
    """The chef's place once two looks agree; an axis that cannot be seen
    keeps its last known value (the first look waits for the level's
    fade-in)."""
    last, img = None, None
    for _ in range(40 if s.pos is None else 15):
        time.sleep(0.12)
        img = look()
        x, y = where(s, img)
        if s.pos:
            x, y = on_floor(s, img, x, y)
        if x is None or y is None:
            last = None
            continue
        if last and abs(x - last[0]) < 0.03 and abs(y - last[1]) < 0.03:
            s.pos = (x, y)
            return s.pos
        last = (x, y)
    if last:
        s.pos = last
        return last
    s.fail("reading the chef's place", "the kitchen's edges on screen", img)


def on_floor(s, img, x, y):
    """Fills in an axis with no edge on screen (None) from the floor's
    picture, searched around the place reckoned for it; the reckoned value
    where too little floor shows."""
    rx = s.pos[0] if x is None else x
    ry = s.pos[1] if y is None else y
    if x is None:
        fx = floor.refine(s.level, img, rx, ry, 0)
        rx = rx if fx is None else fx
    if y is None:
        fy = floor.refine(s.level, img, rx, ry, 1)
        ry = ry if fy is None else fy
    return rx, ry


def path(s, goal):
    """Waypoints from the chef's place to GOAL around the counters: a
    breadth-first search on a quarter-cell grid, kept to its corners,
    clear of the counters by more than a step's tolerance where the
    kitchen allows."""
    return search(s.level, s.pos, goal, 0.3) or search(s.level, s.pos, goal, 0.1) or [goal]


def search(lv, start, goal, margin):
    step = 0.25

    def node(p):
        return round(p[0] / step), round(p[1] / step)

    def ok(n):
        return lv.free(n[0] * step, n[1] * step, margin)

    def near_free(n):
        best = None
        for dx in range(-4, 5):
            for dy in range(-4, 5):
                m = (n[0] + dx, n[1] + dy)
                if ok(m) and (best is None or dx * dx + dy * dy < best[0]):
                    best = (dx * dx + dy * dy, m)
        return best[1] if best else n

    a, b = near_free(node(start)), near_free(node(goal))
    prev = {a: None}
    queue = deque([a])
    while queue:
        n = queue.popleft()
        if n == b:
            break
        for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            m = (n[0] + d[0], n[1] + d[1])
            if m not in prev and ok(m):
                prev[m] = n
                queue.append(m)
    if b not in prev:
        return None
    nodes = []
    n = b
    while n is not None:
        nodes.append(n)
        n = prev[n]
    nodes.reverse()
    corners = [nodes[i] for i in range(1, len(nodes) - 1)
               if (nodes[i][0] - nodes[i - 1][0], nodes[i][1] - nodes[i - 1][1]) !=
               (nodes[i + 1][0] - nodes[i][0], nodes[i + 1][1] - nodes[i][1])]
    return [(n[0] * step, n[1] * step) for n in corners] + [goal]


def walk_to(s, goal, tolerance=0.25):
    """Walks to GOAL a corner at a time, planning the way again from the
    place read after each leg: a leg that ends elsewhere than planned (a
    misread place, a slow frame, a counter's corner in the way) costs a
    detour, not the walk."""
    def near(p):
        return abs(p[0] - s.pos[0]) <= tolerance and abs(p[1] - s.pos[1]) <= tolerance

    settle(s)
    for _ in range(16):
        if near(goal):
            return
        if not leg(s, [p for p in path(s, goal) if not near(p)][0], tolerance):
            settle(s)
    s.fail("walking to %.2f %.2f from %.2f %.2f" % (goal + s.pos), "the chef within %.2f cells" % tolerance)


def leg(s, target, tolerance):
    """Steps towards TARGET until the chef's read place is within TOLERANCE
    of it (True, the place just read), or up to 12 steps (False)."""
    stuck, before = 1.0, None
    for _ in range(12):
        # A glitch blurs the kitchen's edges: it is repaired first.
        glitches.repair(s)
        x, y = settle(s)
        dx, dy = target[0] - x, target[1] - y
        if abs(dx) <= tolerance and abs(dy) <= tolerance:
            return True
        stuck = min(3.0, stuck * 1.6) if before and abs(before[0] - x) < 0.02 and abs(before[1] - y) < 0.02 \
            else 1.0
        before = (x, y)
        # Stuck against a counter's corner: the smaller error first.
        if (abs(dx) >= abs(dy)) != (stuck > 2.0 and min(abs(dx), abs(dy)) > 0.05):
            key, d = ("Right" if dx > 0 else "Left"), abs(dx)
        else:
            key, d = ("Up" if dy > 0 else "Down"), abs(dy)
        sign = 1 if key in ("Right", "Up") else -1
        # Where no edge of the kitchen will show, the next look reads the
        # floor around the reckoned place, which must be right to within a
        # tile: the step there is kept short.
        axis = 0 if key in ("Right", "Left") else 1
        if floor.blind(s.level, axis, (x, y)[axis] + sign * d):
            d = min(d, floor.SHORT)
        held = max(0.1, d / SPEED * 0.9) * stuck
        s.keys.hold(key, held)
        # The step's reckoned end, for an axis the next look cannot read.
        if key in ("Right", "Left"):
            s.pos = (x + sign * min(d, held * SPEED), y)
        else:
            s.pos = (x, y + sign * min(d, held * SPEED))
    return False


def stand_by(s, name):
    """Walks next to entity NAME, where the cook's action reaches it
    (within 0.7 cells), and leans towards it; returns the key leant with."""
    tx, ty = s.level.at(name)
    best = None
    for i in range(-28, 29):
        for j in range(-28, 29):
            x, y = tx + i * 0.025, ty + j * 0.025
            d = (x - tx) ** 2 + (y - ty) ** 2
            if d <= 0.42 and s.level.free(x, y, 0.04) and (best is None or d < best[0]):
                best = (d, x, y)
    if best is None:
        s.fail("finding a place by %s" % name, "a free spot within reach")
    _, x, y = best
    walk_to(s, (x, y), 0.25)
    # The lean goes from the spot chosen towards NAME, across the counter.
    # Taken from the place the walk ended instead, a chef a little past a
    # crate along the counter leant along it, out of reach, and every step
    # back towards the crate was undone by the next lean.
    dx, dy = tx - x, ty - y
    key = ("Right" if dx > 0 else "Left") if abs(dx) > abs(dy) else ("Up" if dy > 0 else "Down")
    s.keys.hold(key, 0.15)
    settle(s)
    return key


def slide(s, lean, i):
    """Out of reach where the place was only reckoned: the I-th short
    step along the counter leant on (LEAN), by turns to one side and the
    other and a step further each time, then the lean again."""
    along = ("Up", "Down") if lean in ("Left", "Right") else ("Right", "Left")
    key = along[i % 2 == 0]
    for _ in range(i):
        s.keys.hold(key, 0.1)
    s.keys.hold(lean, 0.15)
    sign = 1 if key in ("Right", "Up") else -1
    step = sign * i * 0.1 * SPEED
    s.pos = (s.pos[0] + step, s.pos[1]) if key in ("Right", "Left") else (s.pos[0], s.pos[1] + step)
