"""Draws the pictures of the small test scene that the engine's drawing test
compares against a golden picture: a tiled kitchen floor (32 x 18), a wooden
counter (32 x 8), a pot (16 x 16) and a sheet of flame frames (4 columns by 2
rows of 8 x 8: a low flame, then a high one). The pixels are fixed: changing
them breaks the golden picture.

Usage: /usr/bin/python3 tools/art/test_scene.py [output folder]"""
import os
import sys

from PIL import Image

CLEAR = (0, 0, 0, 0)


def floor(x, y):
    if y < 5:
        return (96, 70, 58, 255) if y == 4 else (142, 112, 92, 255)
    return (214, 196, 160, 255) if ((x // 4) + ((y - 5) // 4)) % 2 == 0 else (120, 140, 150, 255)


def counter(x, y):
    if y == 0:
        return (200, 150, 96, 255)
    if x % 8 == 7:
        return (90, 56, 34, 255)
    return (150, 98, 58, 255) if y % 2 == 0 else (168, 112, 66, 255)


def pot(x, y):
    body = 3 <= x <= 12 and 5 <= y <= 13
    rim = 2 <= x <= 13 and y == 4
    knob = 7 <= x <= 8 and y == 3
    handle = (x in (1, 14)) and 6 <= y <= 8
    if rim or knob:
        return (170, 174, 182, 255)
    if body:
        shade = 70 + (12 - x) * 4
        return (shade, shade + 4, shade + 12, 255)
    return (40, 40, 46, 255) if handle else CLEAR


def flame(x, y):
    fx, fy, lx, ly = x // 8, y // 8, x % 8, y % 8
    height = 4 if fy == 0 else 7
    top = 8 - height
    centre = 3.5 + (fx - 1.5) * 0.5
    if ly >= top:
        half = (ly - top + 1) * 3.5 / height
        if abs(lx - centre) <= half:
            inner = abs(lx - centre) <= half * 0.45
            return (255, 230, 90, 255) if inner else (235, 96 + 30 * fx, 30, 255)
    return CLEAR


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (w, h), draw in (("floor", (32, 18), floor), ("counter", (32, 8), counter), ("pot", (16, 16), pot),
                               ("flame", (32, 16), flame)):
        im = Image.new("RGBA", (w, h))
        im.putdata([draw(x, y) for y in range(h) for x in range(w)])
        im.save(os.path.join(folder, name + ".png"), format="PNG", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/textures/test_scene")
