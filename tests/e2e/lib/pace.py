"""Keys and clicks at a person's pace: each key is held at least 100 ms, and
a key goes down at least 250 ms after the last one came up."""
import subprocess
import time

# xdotool's "XGetInputFocus returned the focused window of 1" on a server
# with no window manager says nothing about the key sent.
QUIET = {"check": False, "stderr": subprocess.DEVNULL}

HOLD = 0.1
GAP = 0.25


class Keys:
    def __init__(self, wid):
        self.wid = wid
        self.released = 0.0
        self.pressed = 0.0

    def ready(self):
        return time.time() - self.released >= GAP

    def held_long(self):
        return time.time() - self.pressed >= HOLD

    def down(self, key):
        while not self.ready():
            time.sleep(0.01)
        subprocess.run(["xdotool", "keydown", "--window", self.wid, key], **QUIET)
        self.pressed = time.time()

    def up(self, key):
        while not self.held_long():
            time.sleep(0.01)
        subprocess.run(["xdotool", "keyup", "--window", self.wid, key], **QUIET)
        self.released = time.time()

    def hold(self, key, seconds):
        self.down(key)
        time.sleep(max(HOLD, seconds))
        self.up(key)

    def tap(self, key, attempt=0):
        """A short press; the ATTEMPT-th press again after one the game did
        not take is held longer, as a player presses harder: the game reads
        the keys once a frame, so on a slow machine a press shorter than a
        frame can fall between two reads."""
        self.hold(key, 0.12 + 0.2 * attempt)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], **QUIET)
        while not self.ready():
            time.sleep(0.01)
        subprocess.run(["xdotool", "mousedown", "1"], **QUIET)
        self.pressed = time.time()
        time.sleep(0.15)
        subprocess.run(["xdotool", "mouseup", "1"], **QUIET)
        self.released = time.time()
