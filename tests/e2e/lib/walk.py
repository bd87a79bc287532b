#!/usr/bin/python3
"""Walks the player of a kitchen to a spot, reading where it stands from the
screen.

    walk.py WID LEFT RIGHT BOTTOM TOP X Y [X Y ...]   (Y "-": along X only)
    walk.py --where LEFT RIGHT BOTTOM TOP

The camera keeps the player in the middle of the window, so its position
follows from how far the room's outer edges (the floor's bounds LEFT, RIGHT,
BOTTOM, TOP in cells, where the dark surround begins) lie from the middle of
the window: 84 pixels a cell at the kitchens' zoom. Each waypoint is walked
to in short timed steps with the arrow keys, measuring again after each step,
so a slow frame or a collision only costs another step; six steps in a row
that move nothing end the walk. A loaded machine moves the player for longer
than a key is held (the game sees the release a frame or two late): that lag
is measured at each step and taken off the next hold, and a correction
shorter than the shortest hold plus the lag first steps away from the
waypoint, so that the way back is a hold long enough to aim. A waypoint
whose Y is "-" is walked to along the row the player stands on, reading X
only (a row where no top or bottom edge shows). Exits 1 when a waypoint is
not reached within a bounded number of steps."""
import subprocess
import sys
import time

from Xlib import X, display

CELL = 84.0            # window pixels per cell (120 at zoom 0.7)
SPEED = 4.0            # cells a second
CX, CY = 960, 540      # the player, in window pixels from the top left
SURROUND = (30, 24, 34)
RUN = 6                # surround pixels in a row that make an edge
TEXT_ROWS = 60         # the top rows hold the "skip" hint over the surround
BOX_TOP = 875          # the dialogue box and the buttons below it
TOLERANCE = 0.2       # a frame's step at 20 frames a second
STEPS = 24
SHORTEST = 0.1        # every key is held at least this long, to be seen
LONGEST_LAG = 0.3     # seconds of lag believed at most
STILL_STEPS = 6       # steps in a row that move nothing end the walk

screen = display.Display()
root = screen.screen().root


def pixels(x, y, w, h):
    data = root.get_image(x, y, w, h, X.ZPixmap, 0xffffffff).data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def surround(c):
    return all(abs(a - b) <= 4 for a, b in zip(c, SURROUND))


def edge(flags, start, step):
    """Distance from `start` to the first run of surround pixels (true
    flags) going by `step`, or None."""
    run = 0
    i = start
    while 0 <= i < len(flags):
        run = run + 1 if flags[i] else 0
        if run == RUN:
            return abs(i - (RUN - 1) * step - start)
        i += step
    return None


def locate(row, column_at, bounds, top_rows=TEXT_ROWS, box_top=BOX_TOP):
    """The player's place in cells from the surround flags of the middle
    row and of a column (COLUMN_AT(x)), either axis None where no edge
    shows. A column beside the player's sprite, on the side where the room
    goes on; the bottom edge counts only above the window row BOX_TOP and
    the top edge only below the row TOP_ROWS (what is drawn over the
    surround there)."""
    left, right, bottom, top = bounds
    x = None
    d = edge(row, CX, -1)
    if d is not None:
        x = left + d / CELL
    else:
        d = edge(row, CX, 1)
        if d is not None:
            x = right - d / CELL
    y = None
    column = column_at(CX - 100 if x is not None and x > (left + right) / 2 else CX + 100)
    d = edge(column, CY, 1)
    if d is not None and 10 < d and CY + d < box_top:
        y = bottom + d / CELL
    else:
        d = edge(column, CY, -1)
        if d is not None and 10 < d and CY - d > top_rows:
            y = top - d / CELL
    return x, y


def where(left, right, bottom, top):
    # Below the middle the dialogue box covers the window's bottom rows,
    # and the "skip" hint is written over the surround at the top.
    def flags(x, y, w, h):
        return [surround(c) for c in pixels(x, y, w, h)]

    return locate(flags(0, CY, 1920, 1), lambda cx: flags(cx, 0, 1, 1080), (left, right, bottom, top))


def hold(wid, key, seconds):
    # One xdotool for the press, the wait and the release: a second process
    # would lengthen the hold by however long it takes to start.
    subprocess.run(["xdotool", "keydown", "--window", wid, key, "sleep", "%.3f" % seconds,
                    "keyup", "--window", wid, key], check=False)


def settle(bounds, along=False):
    """The position once two readings agree (the player has stopped and the
    frame showing it is drawn); ALONG: X only, Y reads 0."""
    last = None
    for _ in range(10):
        time.sleep(0.12)
        now = where(*bounds)
        if along and now[0] is not None:
            now = (now[0], 0.0)
        if now[0] is not None and now[1] is not None and last and \
                abs(now[0] - last[0]) < 0.02 and abs(now[1] - last[1]) < 0.02:
            return now
        last = now
    return last


def walk_to(wid, bounds, tx, ty, pace):
    """Walks to (TX, TY); TY None: to TX along the current row. PACE holds
    the lag measured so far ("lag"), kept from one waypoint to the next."""
    stuck = 1.0
    still = 0     # steps in a row that moved nothing
    lag = pace["lag"]
    last = None   # the last step: where it started, its axis, its hold
    steps = []    # what each step saw and did, told when the walk fails
    along = ty is None
    for _ in range(STEPS):
        x, y = settle(bounds, along)
        if x is None or y is None:
            print("walk: cannot see the room's edges", file=sys.stderr)
            return False
        dx, dy = tx - x, 0.0 if along else ty - y
        if abs(dx) <= TOLERANCE and abs(dy) <= TOLERANCE:
            return True
        if last:
            (lx, ly), axis, held = last
            moved = abs(x - lx) if axis == 0 else abs(y - ly)
            if moved < 0.02:
                # A step too short for the game to see (a slow frame, or a
                # counter in the way) is held longer the next time; held
                # longest and still not moving, the player is held where it
                # stands (a counter, or the narration).
                stuck = min(3.0, stuck * 1.6)
                still += 1
                if still == STILL_STEPS:
                    break
            else:
                stuck = 1.0
                still = 0
                seen = moved / SPEED - held
                lag = min(LONGEST_LAG, max(0.0, (lag + seen) / 2))
                pace["lag"] = lag
        # The larger error first.
        axis = 0 if abs(dx) >= abs(dy) else 1
        error = dx if axis == 0 else dy
        # Long steps undershoot a little, so that the next reading corrects
        # rather than overshoots.
        seconds = abs(error) / SPEED * 0.9 - lag
        if seconds < SHORTEST:
            # The shortest hold carries the player past the waypoint; when
            # too far past, one step the other way first, and the next one
            # aims.
            if SPEED * (SHORTEST + lag) - abs(error) > TOLERANCE * 0.75:
                error = -error
            seconds = SHORTEST
        keys = ("Left", "Right") if axis == 0 else ("Down", "Up")
        seconds *= stuck
        steps.append("at %.2f %.2f: %s %.2f s (lag %.2f)" % (x, y, keys[error > 0], seconds, lag))
        hold(wid, keys[error > 0], seconds)
        last = ((x, y), axis, seconds)
    x, y = settle(bounds, along)
    print("walk: " + "\nwalk: ".join(steps), file=sys.stderr)
    print("walk: stopped at %.2f %.2f, short of %.2f %s" % (x or -1, y or -1, tx, "-" if along else "%.2f" % ty),
          file=sys.stderr)
    return False


def main(argv):
    if argv[1] == "--where":
        x, y = where(*(float(v) for v in argv[2:6]))
        print("%.2f %.2f" % (x if x is not None else -99, y if y is not None else -99))
        return 0
    wid = argv[1]
    bounds = [float(v) for v in argv[2:6]]
    points = [None if v == "-" else float(v) for v in argv[6:]]
    pace = {"lag": 0.0}
    for i in range(0, len(points) - 1, 2):
        if not walk_to(wid, bounds, points[i], points[i + 1], pace):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
