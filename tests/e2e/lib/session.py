"""What every part of the honest player shares: the screen, the keys at a
person's pace, the level's layout, the chef's last known place, the
screenshots kept and the performance log that names each state opened."""
import os
import time

import numpy as np
from PIL import Image
from Xlib import X, display

import kitchen
import pace

_screen = display.Display()
_root = _screen.screen().root


class Failed(Exception):
    pass


def look(box=(0, 0, 1920, 1080)):
    """A fresh screenshot of the whole window, or of BOX alone (left, top,
    right, bottom)."""
    x0, y0, x1, y1 = box
    raw = _root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xffffffff).data
    return Image.frombytes("RGB", (x1 - x0, y1 - y0), raw, "raw", "BGRX")


def changed(a, b, box, level=6.0):
    """The mean grey difference of two screenshots in BOX is over LEVEL."""
    x = np.asarray(a.crop(box).convert("L"), dtype=float)
    y = np.asarray(b.crop(box).convert("L"), dtype=float)
    return np.abs(x - y).mean() > level


class Session:
    def __init__(self, wid, run, level_id, screens, perf):
        self.wid, self.run, self.level_id, self.screens, self.perf = wid, run, level_id, screens, perf
        self.level = kitchen.Level(run, level_id)
        self.keys = pace.Keys(wid)
        self.pos = None
        self.shots = 0
        self.repairs = 0

    def keep(self, img, what):
        self.shots += 1
        path = os.path.join(self.screens, "L%s_%03d_%s.png" % (self.level_id, self.shots, what))
        img.save(path)
        return path

    def fail(self, step, waited, img=None):
        path = self.keep(img or look(), "failed")
        # A lost level ends every step: say so rather than what the step missed.
        self.lost(" during step: %s; last screen: %s" % (step, path))
        raise Failed("step: %s; waited for: %s; last screen: %s" % (step, waited, path))

    def state(self, name):
        """The game has drawn the first frame of state NAME."""
        try:
            return ("Game state %s first frame" % name) in open(self.perf).read()
        except OSError:
            return False

    def lost(self, during=""):
        for name in ("GS_QELBARLOSESCREEN", "GS_GLITCHLOSESCREEN"):
            if self.state(name):
                raise Failed("the level was lost (%s opened)%s" % (name, during))

    def wait(self, step, waited, seconds, test, every=0.2):
        """Looks every EVERY seconds until TEST(screenshot) holds, for at
        most SECONDS; returns that screenshot or fails the step."""
        img = None
        for _ in range(max(1, int(seconds / every))):
            time.sleep(every)
            img = look()
            if test(img):
                return img
        self.fail(step, waited, img)
