#!/usr/bin/python3
"""Plays the frying or boiling minigame as a player does: watches the marker
bounce along the track and presses Space when it is about to be inside a
target zone (frying: the orange zone; boiling: any of the three heat zones,
so a press in a zone of the wrong heat is a miss), until the marker stops
(the attempt is decided).

    tap.py WID fry|boil [SECONDS]

Window pixels, from the top left, of the panels laid out by the scene
generator: the track's inner span and the row that crosses the zones and
the marker. Exits 0 once the marker has stood still for a while after at
least one press, 1 when SECONDS (default 60) pass first."""
import subprocess
import sys
import time

from Xlib import X, display

TRACK_LEFT, TRACK_RIGHT, ROW = 485, 1435, 610
AHEAD = 0.08          # seconds from a reading to the game seeing the key

screen = display.Display()
root = screen.screen().root


def gold(c):
    return c[0] > 230 and 180 < c[1] < 220 and c[2] < 110


ZONES = {
    # The orange zone: its rim and its lighter inside.
    "fry": lambda c: c[0] > 150 and 80 < c[1] < 150 and c[2] < 90,
    # The heat zones, whatever the label on them.
    "boil": lambda c: c[0] > 150 and 80 < c[1] < 150 and c[2] < 90,
}


def runs(xs, covered):
    """Spans of zone pixels; a gap that the marker's sprite covers does not
    split a zone."""
    out = []
    for x in xs:
        if out and (x - out[-1][1] <= 3 or (covered[0] - 6 <= out[-1][1] and x <= covered[1] + 6)):
            out[-1][1] = x
        else:
            out.append([x, x])
    return [r for r in out if r[1] - r[0] > 10]


def reading(zone):
    data = root.get_image(TRACK_LEFT, ROW, TRACK_RIGHT - TRACK_LEFT, 1, X.ZPixmap, 0xffffffff).data
    line = [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]
    marker = [i for i, c in enumerate(line) if gold(c)]
    if len(marker) <= 5:
        return None, []
    zones = runs([i for i, c in enumerate(line) if zone(c)], (min(marker), max(marker)))
    return sum(marker) / len(marker), zones


def tap(wid):
    subprocess.run(["xdotool", "keydown", "--window", wid, "space"], check=False)
    time.sleep(0.1)
    subprocess.run(["xdotool", "keyup", "--window", wid, "space"], check=False)


def main(argv):
    wid, zone = argv[1], ZONES[argv[2]]
    limit = time.time() + (float(argv[3]) if len(argv) > 3 else 60.0)
    pressed = False
    seen = None            # (position, time) of the marker's last move
    speed = 0.0
    gone_since = None
    while time.time() < limit:
        marker, zones = reading(zone)
        now = time.time()
        if marker is None:
            # The panel has closed.
            gone_since = gone_since or now
            if pressed and now - gone_since > 0.5:
                return 0
            time.sleep(0.02)
            continue
        gone_since = None
        if seen is None or abs(marker - seen[0]) >= 1.0:
            if seen is not None and now - seen[1] < 0.3:
                speed = (marker - seen[0]) / (now - seen[1])
            seen = (marker, now)
        # A marker that stands still is decided: it is not played on.
        if now - seen[1] > 0.6:
            if pressed:
                return 0
            time.sleep(0.02)
            continue
        ahead = marker + speed * AHEAD
        if now - seen[1] < 0.2 and any(r[0] + 8 <= ahead <= r[1] - 8 for r in zones):
            tap(wid)
            pressed = True
            time.sleep(0.25)
            seen = None
        else:
            time.sleep(0.02)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
