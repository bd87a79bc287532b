#!/usr/bin/python3
"""Plays the chopping minigame as a player does: watches the green target
window wander along the track and holds Space while the gold slider is below
it, lets go while it is above it, until the progress marker reaches the end
of its run, then waits for the panel to close.

    chop.py WID [SECONDS]

Window pixels, from the top left, of the panel laid out by the scene
generator: the track's inner span, the target's row, the slider's row and a
row that crosses only the progress marker. Exits 0 once the panel has
closed, 1 when SECONDS (default 60) pass first."""
import os
import subprocess
import sys
import time

from Xlib import X, display

import panels
from session import look

TRACK_LEFT, TRACK_WIDTH = 501, 918
TARGET_ROW, SLIDER_ROW, MARKER_ROW = 610, 685, 650
MARKER_START, MARKER_RUN = 760, 395
UP, DOWN = 1.0, 0.7        # the slider's speeds in the tutorial's tuning
LATENCY = 0.1              # seconds from a reading to the game seeing a key
HALF = 16.0 / 155.0        # the target window's half width, in track widths
LEAD = 0.08                # the honest player's reckoning ahead, seconds
MARGIN = 0.035             # how far inside the window it turns the slider

screen = display.Display()
root = screen.screen().root


def row(y):
    data = root.get_image(TRACK_LEFT - 20, y, TRACK_WIDTH + 140, 1, X.ZPixmap, 0xffffffff).data
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def green(c):
    return c[1] > c[0] + 20 and c[1] > c[2] + 20


def gold(c):
    return c[0] > 200 and 160 < c[1] < 230 and c[2] < 130


def outline(c):
    return abs(c[0] - 58) < 6 and abs(c[1] - 36) < 6 and abs(c[2] - 30) < 6


def xs(line, test):
    return [i + TRACK_LEFT - 20 for i, c in enumerate(line) if test(c)]


def on_track(found):
    """Only what lies over the track's span: past the panel's edge the
    kitchen's counters have the marker's outline colour."""
    return [x for x in found if TRACK_LEFT - 30 <= x <= TRACK_LEFT + TRACK_WIDTH + 30]


def reading():
    """(target centre, slider value, marker centre) as fractions of the
    track (marker in pixels), or None where it cannot be seen. The target
    is its green outline: two edges of ten pixels or so on the row; parked
    at the right end it reaches a hundred pixels past the track."""
    target = xs(row(TARGET_ROW), green)
    marker = on_track(xs(row(MARKER_ROW), lambda c: gold(c) or outline(c)))
    fill = on_track(xs(row(SLIDER_ROW), gold))
    centre = (sum(target) / len(target) - TRACK_LEFT) / TRACK_WIDTH if len(target) > 12 else None
    m0, m1 = (min(marker), max(marker)) if marker else (0, -1)
    beyond = [x for x in fill if x > m1 + 1]
    before = [x for x in fill if x < m0 - 1]
    if beyond:
        end = max(beyond)
    elif before and max(before) >= m0 - 4:
        end = (m0 + m1) / 2        # the fill ends under the marker
    elif before:
        end = max(before)
    else:
        end = TRACK_LEFT
    value = (end - TRACK_LEFT) / TRACK_WIDTH
    return centre, value, (m0 + m1) / 2 if marker else None


def key(wid, down):
    subprocess.run(["xdotool", "keydown" if down else "keyup", "--window", wid, "space"], check=False)


def main(argv):
    wid = argv[1]
    limit = time.time() + (float(argv[2]) if len(argv) > 2 else 60.0)
    held, seen, gone = False, False, None
    last = None
    try:
        while time.time() < limit:
            centre, value, marker = reading()
            last = (centre, value, marker)
            if centre is None:
                # The panel has closed: the attempt is over.
                gone = gone or time.time()
                if seen and time.time() - gone > 0.5:
                    return 0
                time.sleep(0.02)
                continue
            seen, gone = True, None
            if marker is not None and marker >= MARKER_START + MARKER_RUN - 6:
                want = False       # progress full: let go and wait
            else:
                want = value + (UP if held else -DOWN) * LATENCY < centre
            if want != held:
                key(wid, want)
                held = want
            time.sleep(0.02)
    finally:
        if held:
            key(wid, False)
    print("chop: still playing; panel seen: %s; last reading %s" % (seen, last), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))


class Target:
    """The target window's centre, led by its motion: the window moves at
    the tuning's bar speed or stands, so only the direction of its motion
    over the last tenth of a second or more is taken from the screen."""

    def __init__(self, speed):
        self.speed, self.seen, self.velocity = speed, [], 0.0

    def ahead(self, now, centre, lead):
        self.seen = [p for p in self.seen if now - p[0] < 0.5] + [(now, centre)]
        older = [p for p in self.seen if now - p[0] >= 0.1]
        self.velocity = 0.0
        if older:
            t0, c0 = older[-1]
            moved = (centre - c0) / (now - t0)
            if abs(moved) > 0.4 * self.speed:
                self.velocity = self.speed if moved > 0 else -self.speed
        return min(1.0, max(HALF, centre + self.velocity * lead))


def play(s):
    """The honest player's chopping at a person's pace (S, a session of
    session.py), until the result picture shows. The slider's motion is
    known (up while Space is held, down otherwise, at the tuning's
    speeds), so where it and the target will be when the game sees a key
    is reckoned LEAD seconds ahead: Space goes down once the slider would
    be near the window's bottom and comes up once it would be near its
    top (the 250 ms before the next press let it fall a long way)."""
    tuning = s.level.chopping
    up, down = tuning["SliderIncrementSpd"], tuning["SliderDecrementSpd"]
    target = Target(tuning["BracketIncrementSpd"])
    result_box = s.level.hud_box("ChopResult")
    trace = open(os.path.join(s.screens, "L%s_chop_%d.tsv" % (s.level_id, s.shots)), "w")
    held, shown, limit, checked = False, False, time.time() + 40, 0.0
    try:
        while time.time() < limit:
            now = time.time()
            centre, value, marker = reading()
            if centre is None:
                if shown:
                    return    # the panel closed
                time.sleep(0.05)
                continue
            if not shown:
                s.keep(look(), "chop_start")
            shown = True
            ahead = target.ahead(now, centre, LEAD)
            slider = value + (up if held else -down) * LEAD
            trace.write("%.3f\t%.3f\t%.3f\t%s\t%d\t%.2f\n" % (now, centre, value, marker, held, target.velocity))
            # Decided once the result picture is up: the progress must
            # reach the very end of its run.
            near_end = marker is not None and marker >= MARKER_START + MARKER_RUN - 30
            if (near_end or now - checked > 1.0) and panels.result_up(s, look(result_box), "ChopResult"):
                return
            checked = now if now - checked > 1.0 else checked
            if not held and s.keys.ready() and slider <= ahead - HALF + MARGIN:
                s.keys.down("space")
                held = True
            elif held and s.keys.held_long() and slider >= ahead + HALF - MARGIN:
                s.keys.up("space")
                held = False
            time.sleep(0.01)
    finally:
        trace.close()
        if held:
            s.keys.up("space")
