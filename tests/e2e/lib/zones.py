"""The frying and boiling minigames as a player plays them: Space while the
bouncing marker is about to be inside a target zone (boiling: only the zone
whose flames match the heat asked for), until the marker stops."""
import os
import time

import tap
from kitchen import CELL
from session import look


def zone_colour(c):
    """A target zone's brown or orange on the minigame track, not the gold
    marker or the cream track."""
    return c[0] > 110 and c[0] > c[1] + 30 and c[1] > c[2] + 20 and not tap.gold(c)


class Heat:
    """The heat asked for and the flames under each zone. They change when
    the zones are laid out anew (after each hit); the flames follow their
    zone a frame late, so they are read a little after the layout changed
    or a hit was made, and again every second while no zone is near."""

    def __init__(self, lv):
        self.lv = lv
        self.order_box = lv.hud_box("BoilOrder0")
        label = lv.hud_box("BoilLabel0")
        self.lw, self.lh = label[2] - label[0], label[3] - label[1]
        self.label_y = 1080 - int(lv.entities["BoilLabel0"]["transform"]["mPosition"][1])
        self.labels, self.want, self.moved_at, self.read_at = {}, None, 0.0, 0.0
        self.sure, self.last = False, None

    @staticmethod
    def centre(zone):
        return (zone[0] + zone[1]) / 2

    def known(self, zone):
        """The flames read under the zone whose centre lies within 30 px."""
        for c, label in self.labels.items():
            if abs(c - self.centre(zone)) < 30:
                return label
        return None

    def due(self, zones, marker, now):
        """Whether to read now (after a hit, call moved(now))."""
        if len(zones) != len(self.labels) or any(self.known(z) is None for z in zones):
            if self.moved_at <= self.read_at:
                self.moved_at = now
        if self.moved_at > self.read_at:
            return now - self.moved_at >= 0.15
        return now - self.read_at > 1.0 and all(abs(self.centre(z) - marker) > 150 for z in zones)

    def moved(self, now):
        self.moved_at, self.labels, self.sure, self.last = now, {}, False, None

    def read(self, zones, now):
        """Reads the heats; they count once two reads in a row agree and
        the three zones show three different heats (a frame drawn while
        the panel fades in can show the flames of one heat twice)."""
        self.read_at = now
        img = look()
        want = self.lv.classify(img, "BoilOrder0", box=self.order_box, among=("1", "2", "3"))
        labels = {}
        for z in zones:
            cx = tap.TRACK_LEFT + int(self.centre(z))
            box = (cx - self.lw // 2, self.label_y - self.lh // 2, cx + self.lw // 2, self.label_y + self.lh // 2)
            labels[self.centre(z)] = self.lv.classify(img, "BoilLabel0", box=box, among=("1", "2", "3"))
        heats = [labels[c] for c in sorted(labels)]
        self.sure = sorted(heats) == ["1", "2", "3"] and (want, heats) == self.last
        self.last = (want, heats)
        self.want, self.labels = want, labels
        if not self.sure:
            self.moved_at = now + 0.001      # read again shortly

    def fits(self, zone):
        return self.sure and self.known(zone) == self.want


def play(s, heats):
    lv = s.level
    heat = Heat(lv) if heats else None
    start = time.time()
    limit = start + 40
    seen, speed, moved, pressed, pressed_at = None, 0.0, start, False, 0.0
    # Where the marker turns: at first a guess well inside the track, then
    # the furthest places it was seen. A zone at the track's end is only
    # reached when the whole aim lies before the turn.
    low, high = 40.0, 890.0
    game = lv.tuning["boiling" if heats else "frying"]
    track = lv.entities["FryTrack"]["transform"]["mScale"][0] * 620 / 648 * CELL
    rate = (game["SliderIncrementSpd"] + game["SliderDecrementSpd"]) / 2 * track
    trace = open(os.path.join(s.screens, "L%s_%s_%d.tsv" % (s.level_id, "boil" if heats else "fry", s.shots)), "w")
    while time.time() < limit:
        marker, zones = tap.reading(zone_colour)
        now = time.time()
        if marker is None:
            if pressed:
                break
            time.sleep(0.05)
            continue
        trace.write("%.3f\t%.1f\t%s\t%.0f\n" % (now - start, marker, zones, speed))
        low, high = min(low, marker), max(high, marker)
        if seen is not None and abs(marker - seen[0]) >= 1.0:
            # Only the direction is taken from the screen: the marker's
            # speed is the tuning's (a speed measured between two close
            # looks is too noisy to aim with).
            moved = now
            if now - seen[1] < 0.3:
                speed = rate if marker > seen[0] else -rate
        seen = (marker, now)
        if now - moved > 0.6 and pressed:
            break             # the marker stopped after a press: decided
        if heat and heat.due(zones, marker, now):
            heat.read(zones, now)
            trace.write("heat %s, zones %s\n" % (heat.want, heat.labels))
            continue
        # After a press the marker must be seen moving again: a won
        # attempt stops it where it was.
        if abs(speed) < 50 or not s.keys.ready() or moved <= pressed_at:
            time.sleep(0.01)
            continue
        # Where the marker will be when the game sees the key: between 0.03
        # and 0.17 s from this reading, both inside the zone.
        late = time.time() - now
        near, far = marker + speed * (late + 0.03), marker + speed * (late + 0.17)
        if min(near, far) < low or max(near, far) > high:
            continue          # the marker may turn at the track's end
        for z in zones:
            if heat and not heat.fits(z):
                continue
            if z[0] + 4 <= min(near, far) and max(near, far) <= z[1] - 4:
                s.keys.tap("space")
                pressed, pressed_at = True, time.time()
                print("  %.1f s: hit %s at %d in %d-%d" % (now - start, heat.want if heat else "", marker, z[0], z[1]),
                      flush=True)
                if heat:
                    heat.moved(time.time())
                break
        time.sleep(0.01)
    trace.close()
