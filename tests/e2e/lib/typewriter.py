#!/usr/bin/python3
"""Watches a dialogue line being typed out, reading the screen every few
milliseconds.

    typewriter.py next WID   waits for the shown line to be whole (its
                             prompt shows), presses Enter, and watches the
                             next line: exit 0 when its text grew in at least
                             three steps while the prompt was away, then the
                             prompt came back
    typewriter.py still WID  watches the shown line for a second without a
                             press: the same test of growth, for a control
                             run on a line that is already whole (it must
                             exit 1)

Prints the ink counts seen (the line's dark pixels) while the prompt was
away. A long first frame may type a scene's first line at once; the next
line is typed in the frames that follow, so the check holds however slow
the first frame was."""
import subprocess
import sys
import time

from Xlib import X, display

TEXT = (300, 790, 1650, 930)      # the speaker's line, window pixels
PROMPT = (1240, 945, 1550, 966)   # "Press Enter to continue...", above the box's border
INK = 240                         # darker than this (sum of channels): text
LIMIT = 30.0                      # seconds for any one wait

screen = display.Display()
root = screen.screen().root


def ink(box):
    x0, y0, x1, y1 = box
    data = root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xffffffff).data
    return sum(1 for i in range(0, len(data), 4) if data[i] + data[i + 1] + data[i + 2] < INK)


def prompt_shown():
    return ink(PROMPT) > 50


def enter(wid):
    # Sent to the game's window, as every other step sends its keys: a
    # restarted game's window need not hold the keyboard focus.
    subprocess.run(["xdotool", "keydown", "--window", wid, "Return"], check=False)
    time.sleep(0.15)
    subprocess.run(["xdotool", "keyup", "--window", wid, "Return"], check=False)


def watch(until):
    """Ink counts of the line while the prompt is away, until the prompt
    shows or `until` passes; and whether the prompt showed."""
    counts = []
    while time.time() < until:
        if prompt_shown():
            return counts, True
        n = ink(TEXT)
        if not counts or counts[-1] != n:
            counts.append(n)
        time.sleep(0.01)
    return counts, False


def main(argv):
    limit = time.time() + LIMIT
    while not prompt_shown():
        if time.time() > limit:
            print("the shown line never became whole")
            return 1
        time.sleep(0.05)
    if argv[1] == "next":
        before = ink(TEXT)
        enter(argv[2])
        # The press is seen once the prompt goes away.
        while prompt_shown():
            if time.time() > limit + LIMIT:
                print("Enter did not move on to the next line")
                return 1
            time.sleep(0.01)
        counts, whole = watch(time.time() + LIMIT)
    else:
        before = None
        counts, whole = watch(time.time() + 1.0)
        whole = True
    print("ink while typing: %s (line before: %s)" % (counts, before))
    rising = sum(1 for a, b in zip(counts, counts[1:]) if b > a)
    return 0 if whole and rising >= 3 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
