#!/usr/bin/python3
"""Looks at screenshots, and at the live screen, for the end-to-end tests.
Boxes are window pixels from the top left: X0 Y0 X1 Y1.

  image_probe.py mean PNG X Y W H        mean brightness (0-255) of a region
  image_probe.py spread PNG              standard deviation of the brightness
                                         over the whole picture (0: flat)
  image_probe.py changed A B BOX LEVEL   exit 0 when the mean grey difference
                                         inside BOX is above LEVEL
  image_probe.py colour A B BOX LEVEL    the same on the most changed colour
                                         channel (pale on pale)
  image_probe.py text A B BOX [LETTER]   exit 0 when the dark text drawn in
                                         BOX differs: only pixels darker than
                                         any picture behind a light box
                                         count, more than LETTER of them
                                         (default: a letter's worth)
  image_probe.py settle BOX LEVEL SECS   waits on the live screen until the
                                         mean brightness inside BOX changes
                                         by at most LEVEL between two
                                         readings 0.3 s apart (a fade is
                                         over; noise and sprites that move
                                         about do not count); exit 1 after
                                         SECS
Each comparing probe prints what it measured."""
import sys
import time

from PIL import Image, ImageChops, ImageStat

# Text darker than this (sum of the channels) is the dialogue's black ink;
# the kitchen seen through the box is lighter.
INK = 240
# Ink pixels that must differ for the text to count as changed: a letter.
LETTER = 40


def box(args):
    return tuple(int(v) for v in args[:4])


def crops(a, b, where, mode):
    return [Image.open(p).convert(mode).crop(where) for p in (a, b)]


def ink(im):
    return [1 if sum(px) < INK else 0 for px in im.getdata()]


def grab(where):
    from Xlib import X, display
    root = display.Display().screen().root
    x0, y0, x1, y1 = where
    data = root.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xffffffff).data
    return Image.frombytes("RGBX", (x1 - x0, y1 - y0), bytes(data), "raw", "BGRX").convert("L")


def main(argv):
    kind = argv[1]
    if kind == "mean":
        x, y, w, h = box(argv[3:7])
        print("%.1f" % ImageStat.Stat(Image.open(argv[2]).convert("L").crop((x, y, x + w, y + h))).mean[0])
    elif kind == "spread":
        print("%.1f" % ImageStat.Stat(Image.open(argv[2]).convert("L")).stddev[0])
    elif kind in ("changed", "colour"):
        a, b = crops(argv[2], argv[3], box(argv[4:8]), "L" if kind == "changed" else "RGB")
        diff = max(ImageStat.Stat(ImageChops.difference(a, b)).mean)
        print("%.1f" % diff)
        return 0 if diff > float(argv[8]) else 1
    elif kind == "text":
        a, b = crops(argv[2], argv[3], box(argv[4:8]), "RGB")
        ia, ib = ink(a), ink(b)
        differ = sum(x != y for x, y in zip(ia, ib))
        print("%d ink pixels differ (%d and %d inked)" % (differ, sum(ia), sum(ib)))
        return 0 if differ > (int(argv[8]) if len(argv) > 8 else LETTER) else 1
    elif kind == "settle":
        where, level, limit = box(argv[2:6]), float(argv[6]), time.time() + float(argv[7])
        last = ImageStat.Stat(grab(where)).mean[0]
        diff = None
        while time.time() < limit:
            time.sleep(0.3)
            now = ImageStat.Stat(grab(where)).mean[0]
            diff = abs(now - last)
            if diff <= level:
                return 0
            last = now
        print("still changing by %.1f" % diff)
        return 1
    else:
        sys.exit("unknown probe " + kind)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
