#!/usr/bin/python3
"""Looks at screenshots for the end-to-end tests.

  image_probe.py mean PNG X Y W H     mean brightness (0-255) of a window region
  image_probe.py spread PNG           standard deviation of the brightness over
                                      the whole picture (0 for a flat screen)
"""
import sys

from PIL import Image, ImageStat


def main():
    kind, path = sys.argv[1], sys.argv[2]
    im = Image.open(path).convert("L")
    if kind == "mean":
        x, y, w, h = (int(v) for v in sys.argv[3:7])
        print("%.1f" % ImageStat.Stat(im.crop((x, y, x + w, y + h))).mean[0])
    elif kind == "spread":
        print("%.1f" % ImageStat.Stat(im).stddev[0])
    else:
        sys.exit("unknown probe " + kind)


main()
