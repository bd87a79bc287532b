#!/usr/bin/python3
"""Reads a narration on: presses Enter until the text in the dialogue box
stops changing (the narration waits for the player, or has ended).

    read_on.py WID [PRESSES]

The first press on a line still being typed shows it whole, the next one
moves on; a press the narration ignores leaves the text as it was. Three
quick presses and a long one, all ignored, end the reading. Prints the number of presses that
changed the text; exits 1 when PRESSES (default 200) were not enough."""
import subprocess
import sys
import time

from Xlib import X, display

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


def enter(wid, hold, wait):
    subprocess.run(["xdotool", "keydown", "--window", wid, "Return"], check=False)
    time.sleep(hold)
    subprocess.run(["xdotool", "keyup", "--window", wid, "Return"], check=False)
    time.sleep(wait)


def main(argv):
    wid = argv[1]
    presses = int(argv[2]) if len(argv) > 2 else 200
    moved, idle = 0, 0
    for _ in range(presses):
        before = text()
        # Three quick presses in a row that change nothing, then a long
        # one: a slow frame may miss a quick press, not a long one.
        if idle < 3:
            enter(wid, 0.07, 0.12)
        else:
            enter(wid, 0.3, 0.6)
        if differs(before, text()):
            moved, idle = moved + 1, 0
        elif idle == 3:
            print(moved)
            return 0
        else:
            idle += 1
    print(moved)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
