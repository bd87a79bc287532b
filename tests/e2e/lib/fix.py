#!/usr/bin/python3
"""Plays the glitch repair as a player does: finds the key tiles on the
panel, reads the leftmost one by comparing it with the tile sheet's pictures
and types its key, until no tile is left.

    fix.py WID SHEET [SECONDS]

SHEET is the tiles' sprite sheet (the run directory's
resources/textures/glitch/fix_tiles.png: frames at the size the panel draws
them, the unpressed tiles in the first row in the order A to Z without O,
then 1 to 9, the pressed ones in the second). A tile that
does not go away after its key (typed twice, in case a slow frame missed
it) is read again and the next likeliest key typed. Exits 0 once tiles were shown and all are gone, 1 when SECONDS
(default 40) pass first."""
import subprocess
import sys
import time

from PIL import Image, ImageChops, ImageStat
from Xlib import X, display

import pace

KEYS = [chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) != "O"] + [str(n) for n in range(1, 10)]
# The part of the window where tiles are placed, window pixels from the top
# left, with a margin.
AREA = (440, 360, 1480, 720)
CREAM = (246, 232, 204)

screen = display.Display()
root = screen.screen().root


def grab():
    x0, y0, x1, y1 = AREA
    raw = root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xffffffff).data
    return Image.frombytes("RGB", (x1 - x0, y1 - y0), raw, "raw", "BGRX")


def tiles(im):
    """Bounding boxes of the cream tile faces, left to right."""
    w, _ = im.size
    near = ImageChops.difference(im, Image.new("RGB", im.size, CREAM)).convert("L")
    mask = near.point(lambda v: 255 if v <= 5 else 0).tobytes()
    left = {i for i, b in enumerate(mask) if b}
    boxes = []
    while left:
        start = left.pop()
        stack, box = [start], [start % w, start // w, start % w, start // w]
        while stack:
            i = stack.pop()
            x, y = i % w, i // w
            box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
            for n in (i + 1, i - 1, i + w, i - w):
                if n in left:
                    left.discard(n)
                    stack.append(n)
        if box[2] - box[0] >= 4 and box[3] - box[1] >= 4:
            boxes.append(box)
    # The letter may cut a face into pieces: pieces within one tile of each
    # other are one face.
    faces = []
    for b in sorted(boxes):
        for f in faces:
            if b[0] - f[0] < 40 and abs(b[1] - f[1]) < 48:
                f[:] = [min(f[0], b[0]), min(f[1], b[1]), max(f[2], b[2]), max(f[3], b[3])]
                break
        else:
            faces.append(list(b))
    return [f for f in faces if 25 <= f[2] - f[0] <= 60 and 30 <= f[3] - f[1] <= 70]


def templates(sheet):
    im = Image.open(sheet).convert("RGB")
    fw, fh = im.size[0] // len(KEYS), im.size[1] // 2
    # The face of a frame: inside its 2-pixel outline, above its 6-pixel lip.
    return [im.crop((i * fw + 2, 2, i * fw + fw - 2, fh - 7)) for i in range(len(KEYS))]


def ranked(im, box, faces):
    crop = im.crop((box[0], box[1], box[2] + 1, box[3] + 1)).convert("L")
    scores = []
    for k, face in zip(KEYS, faces):
        t = face.resize(crop.size).convert("L")
        scores.append((ImageStat.Stat(ImageChops.difference(crop, t)).mean[0], k))
    return [k for _, k in sorted(scores)]


def type_key(wid, k):
    subprocess.run(["xdotool", "keydown", "--window", wid, k.lower()], **pace.QUIET)
    time.sleep(0.2)
    subprocess.run(["xdotool", "keyup", "--window", wid, k.lower()], **pace.QUIET)


def main(argv):
    wid, faces = argv[1], templates(argv[2])
    limit = time.time() + (float(argv[3]) if len(argv) > 3 else 40.0)
    shown, tries, last = False, 0, None
    while time.time() < limit:
        im = grab()
        found = tiles(im)
        if not found:
            if shown:
                return 0
            time.sleep(0.1)
            continue
        shown = True
        first = found[0]
        same = last is not None and abs(first[0] - last[0]) < 6 and abs(first[1] - last[1]) < 6
        tries = tries + 1 if same else 0
        last = first
        keys = ranked(im, first, faces)
        # A press lost in a slow frame: each candidate is typed twice.
        k = keys[min(tries // 2, len(keys) - 1)]
        print("fix: tiles at %s, typing %s" % (" ".join("%d,%d" % (f[0], f[1]) for f in found), k),
              file=sys.stderr)
        type_key(wid, k)
        time.sleep(0.35)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
