"""Draws the pictures of the small test scene: a tiled kitchen floor, a wooden
counter, a pot and a sheet of flame frames (4 columns by 2 rows: a low flame,
then a high one). Deterministic: the same files every run.

Usage: python3 tools/art/make_test_scene.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from png import write_png  # noqa: E402

CLEAR = (0, 0, 0, 0)


def floor():
    """32 x 18: a wall band over a checkered tile floor."""
    w, h = 32, 18
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if y < 5:
                # Wall: plaster with a darker skirting line.
                row.append((96, 70, 58, 255) if y == 4 else (142, 112, 92, 255))
            elif ((x // 4) + ((y - 5) // 4)) % 2 == 0:
                row.append((214, 196, 160, 255))
            else:
                row.append((120, 140, 150, 255))
        rows.append(row)
    return w, h, rows


def counter():
    """32 x 8: wooden planks, light top edge, darker grain every other row."""
    w, h = 32, 8
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if y == 0:
                row.append((200, 150, 96, 255))
            elif x % 8 == 7:
                row.append((90, 56, 34, 255))  # plank joint
            elif y % 2 == 0:
                row.append((150, 98, 58, 255))
            else:
                row.append((168, 112, 66, 255))
        rows.append(row)
    return w, h, rows


def pot():
    """16 x 16: a dark pot with a lid knob and two handles, clear around it."""
    w, h = 16, 16
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            body = 3 <= x <= 12 and 5 <= y <= 13
            rim = 2 <= x <= 13 and y == 4
            knob = 7 <= x <= 8 and y == 3
            handle = (x in (1, 14)) and 6 <= y <= 8
            if rim or knob:
                row.append((170, 174, 182, 255))
            elif body:
                shade = 70 + (12 - x) * 4
                row.append((shade, shade + 4, shade + 12, 255))
            elif handle:
                row.append((40, 40, 46, 255))
            else:
                row.append(CLEAR)
        rows.append(row)
    return w, h, rows


def flames():
    """32 x 16: 4 x 2 frames of 8 x 8; row 0 low flames, row 1 high ones.
    Each column leans its flame differently so frames tell apart."""
    w, h = 32, 16
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            fx, fy = x // 8, y // 8
            lx, ly = x % 8, y % 8
            height = 4 if fy == 0 else 7  # texels of flame from the bottom
            top = 8 - height
            centre = 3.5 + (fx - 1.5) * 0.5
            if ly >= top:
                half = (ly - top + 1) * 3.5 / height
                if abs(lx - centre) <= half:
                    inner = abs(lx - centre) <= half * 0.45
                    row.append((255, 230, 90, 255) if inner else (235, 96 + 30 * fx, 30, 255))
                    continue
            row.append(CLEAR)
        rows.append(row)
    return w, h, rows


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw in (("floor", floor), ("counter", counter), ("pot", pot), ("flame", flames)):
        w, h, rows = draw()
        write_png(os.path.join(folder, name + ".png"), w, h, rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/textures/test_scene")
