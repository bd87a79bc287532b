"""The chef's place on an axis where no edge of the kitchen shows, read from
the floor's own picture.

The floor is drawn one texel a window pixel at the kitchens' zoom, and the
camera keeps the chef in the middle of the window, so the chef's place
fixes where each texel of the floor's picture lands. The picture is laid
over the screenshot at the place reckoned from the last steps and at each
offset up to just under a checker tile (60 px) either way; the offset where
picture and screen agree best is where the chef stands. The checker repeats
every two tiles, so the reckoned place must be right to within a tile:
walks that end where no edge shows are taken in short holds (`SHORT`)."""
import os

import numpy as np
from PIL import Image

CELL = 84.0            # window pixels per cell
CX, CY = 960, 540      # the chef, in window pixels from the top left
REACH = 56             # pixels searched either way of the reckoned place
STEP = 4               # pixels between the sampled window pixels
SHORT = 1.5            # cells: the longest hold that ends out of sight of an edge
TOLERANCE = 10         # grey levels within which a window pixel shows the floor's texel
MIN_AGREEMENT = 0.1    # the share of samples that must show the floor

_pictures = {}


def picture(level):
    key = level.entities["Floor"]["render"]["mTexture"]
    if key not in _pictures:
        t = level.textures[key]
        rgb = Image.open(os.path.join(level.run, t["file"])).convert("L")
        _pictures[key] = np.asarray(rgb, dtype=np.float32)
    return _pictures[key]


def _samples():
    ys, xs = np.mgrid[90:990:STEP, 60:1860:STEP]
    chef = (np.abs(xs - CX) < 70) & (ys > CY - 130) & (ys < CY + 70)
    return ys[~chef], xs[~chef]


SAMPLES = _samples()


def refine(level, img, x, y, axis):
    """X (AXIS 0) or Y (AXIS 1) in cells, moved from the reckoned place
    (X, Y) to where the floor's picture matches the screenshot IMG best;
    None when too little floor shows to tell (a panel over it)."""
    floor = picture(level)
    h, w = floor.shape
    left, _, _, top = level.room
    vy, vx = SAMPLES
    seen = np.asarray(img.convert("L"), dtype=np.float32)[vy, vx]
    u0 = vx - CX + (x - left) * CELL
    v0 = vy - CY + (top - y) * CELL
    best = None
    for d in range(-REACH, REACH + 1):
        u = np.rint(u0 + (d if axis == 0 else 0)).astype(int)
        v = np.rint(v0 + (d if axis == 1 else 0)).astype(int)
        inside = (u >= 0) & (u < w) & (v >= 0) & (v < h)
        # Matches are counted over all samples alike, so that an offset
        # which moves samples off the picture gains nothing by it.
        score = (np.abs(floor[v[inside], u[inside]] - seen[inside]) < TOLERANCE).sum() / len(vy)
        if best is None or score > best[0]:
            best = (score, d)
    if best is None or best[0] < MIN_AGREEMENT:
        return None
    # A texel offset of D pixels means the chef stands D/CELL further right
    # (X), or D/CELL lower (Y, the picture's rows run downwards).
    return x + best[1] / CELL if axis == 0 else y - best[1] / CELL


def blind(level, axis, value):
    """True when, with the chef at VALUE on AXIS, no edge of the kitchen
    on that axis is in the window."""
    left, right, bottom, top = level.room
    lo, hi = (left, right) if axis == 0 else (bottom, top)
    half = (CX if axis == 0 else CY) / CELL - 0.3
    return value - lo > half and hi - value > half
