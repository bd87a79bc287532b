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
    """The heat asked for and the flames over each zone. They change only
    when the zones are laid out anew (after each hit): read again once the
    zones stand elsewhere, or a moment after a hit in case the new layout
    happens to look like the old one."""

    def __init__(self, lv):
        self.lv = lv
        self.order_box = lv.hud_box("BoilOrder0")
        label = lv.hud_box("BoilLabel0")
        self.lw, self.lh = label[2] - label[0], label[3] - label[1]
        self.label_y = 1080 - int(lv.entities["BoilLabel0"]["transform"]["mPosition"][1])
        self.labels, self.want, self.hit_at = {}, None, None

    @staticmethod
    def centre(zone):
        return (zone[0] + zone[1]) / 2

    def known(self, zone):
        """The label read for the zone whose centre lies within 30 px."""
        for c, label in self.labels.items():
            if abs(c - self.centre(zone)) < 30:
                return label
        return None

    def stale(self, zones, now):
        if self.hit_at is not None and now - self.hit_at > 0.3:
            return True
        return len(zones) != len(self.labels) or any(self.known(z) is None for z in zones)

    def read(self, zones):
        self.hit_at = None
        img = look()
        self.want = self.lv.classify(img, "BoilOrder0", box=self.order_box, among=("1", "2", "3"))
        self.labels = {}
        for z in zones:
            cx = tap.TRACK_LEFT + int(self.centre(z))
            box = (cx - self.lw // 2, self.label_y - self.lh // 2, cx + self.lw // 2, self.label_y + self.lh // 2)
            self.labels[self.centre(z)] = self.lv.classify(img, "BoilLabel0", box=box, among=("1", "2", "3"))

    def fits(self, zone):
        return self.hit_at is None and self.want is not None and self.known(zone) == self.want


def play(s, heats):
    lv = s.level
    heat = Heat(lv) if heats else None
    start = time.time()
    limit = start + 40
    seen, speed, moved, pressed = None, 0.0, start, False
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
        if heat and heat.stale(zones, now):
            heat.read(zones)
            continue
        if abs(speed) < 50 or not s.keys.ready():
            time.sleep(0.01)
            continue
        # Where the marker will be when the game sees the key: between 0.03
        # and 0.17 s from this reading, both inside the zone.
        late = time.time() - now
        near, far = marker + speed * (late + 0.03), marker + speed * (late + 0.17)
        if min(near, far) < 40 or max(near, far) > 890:
            continue          # the marker may turn at the track's end
        for z in zones:
            if heat and not heat.fits(z):
                continue
            if z[0] + 4 <= min(near, far) and max(near, far) <= z[1] - 4:
                s.keys.tap("space")
                pressed = True
                print("  %.1f s: hit %s at %d in %d-%d" % (now - start, heat.want if heat else "", marker, z[0], z[1]),
                      flush=True)
                if heat:
                    heat.hit_at = time.time()
                break
        time.sleep(0.01)
    trace.close()
