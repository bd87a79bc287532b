"""Draws the game's 32x32 mouse cursor: a warm arrow with a dark outline,
hot spot at the top-left pixel."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from png import write_png  # noqa: E402

SIZE = 32
FILL = (250, 214, 160, 255)
EDGE = (40, 24, 20, 255)
CLEAR = (0, 0, 0, 0)


def inside(x, y):
    # An arrow: a triangle from the tip down to y = 22, plus a short tail.
    if y < 22 and x <= y * 0.62:
        return True
    return 10 <= y < 30 and 6 + (y - 10) * 0.35 <= x <= 10 + (y - 10) * 0.35 and y >= 16


def main(out):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if inside(x, y):
                edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                row.append(EDGE if edge else FILL)
            else:
                row.append(CLEAR)
        pixels.append(row)
    write_png(out, SIZE, SIZE, pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/textures/cursor.png")
