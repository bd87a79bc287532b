#!/usr/bin/python3
"""Reads a narration on: presses Enter until the text in the dialogue box
stops changing (the narration waits for the player, or has ended).

    read_on.py WID [PRESSES]

(The presses go to the window that has the focus, the game's: WID is taken
for symmetry with the other helpers.)

The first press on a line still being typed shows it whole, the next one
moves on; a press the narration ignores leaves the text as it was. Three
quick presses and two long ones, all ignored, end the reading. Prints the number of presses that
changed the text; exits 1 when PRESSES (default 200) were not enough."""
import sys
import time

from Xlib import XK, X, display
from Xlib.ext import xtest

# The line's text, window pixels from the top left (the prompt to the right
# of it is left out: it comes and goes with the typing).
BOX = (490, 935, 1200, 1012)

screen = display.Display()
root = screen.screen().root


def text():
    x0, y0, x1, y1 = BOX
    data = root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xffffffff).data
    # Dark pixels: the black text on the light box.
    return bytes(1 if data[i] + data[i + 1] + data[i + 2] < 240 else 0 for i in range(0, len(data), 4))


def differs(a, b):
    return sum(x != y for x, y in zip(a, b)) > 10


def enter(hold, wait):
    # Straight through the X server's test extension to the focused game
    # window: no program to start for each of the many presses.
    code = screen.keysym_to_keycode(XK.string_to_keysym("Return"))
    xtest.fake_input(screen, X.KeyPress, code)
    screen.sync()
    time.sleep(hold)
    xtest.fake_input(screen, X.KeyRelease, code)
    screen.sync()
    time.sleep(wait)


def main(argv):
    presses = int(argv[2]) if len(argv) > 2 else 200
    moved, idle = 0, 0
    for _ in range(presses):
        before = text()
        # Three quick presses in a row that change nothing, then two long
        # ones: a slow frame may miss a quick press, not a long one.
        if idle < 3:
            enter(0.1, 0.12)
        else:
            enter(0.4, 0.8)
        if differs(before, text()):
            moved, idle = moved + 1, 0
        elif idle == 4:
            print(moved)
            return 0
        else:
            idle += 1
    print(moved)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
