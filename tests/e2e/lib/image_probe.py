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
  image_probe.py frame PNG CATALOGUE KEY BOX LEVEL [ANIMATION...] [-- RIVAL...]
                                         exit 0 when BOX, scaled to a frame
                                         of the sheet KEY, differs from one
                                         of the frames of ANIMATION (default:
                                         all) by less than LEVEL where the
                                         frame is opaque, and clearly less
                                         than from any frame of each RIVAL
                                         sheet (another picture that could
                                         be there)
  image_probe.py dark A B BOX            exit 0 when B covers BOX with a
                                         minigame panel's dark fill and A
                                         does not (the kitchen's dark
                                         surround does not count)
  image_probe.py blocks A B BOX SHARE     exit 0 when in some 40 x 20 block
                                         of BOX more than SHARE (0 to 1) of
                                         the pixels differ by over 30 grey
                                         levels (a piece of a panel over the
                                         kitchen covers its blocks whole;
                                         glitch specks leave gaps)
  image_probe.py blank A B BOX           exit 1 when B shows the card that A
                                         shows whole in BOX (its flat fill, in
                                         its colour, dimmed or not) without
                                         its text; a card with its text, or
                                         no card, passes
  image_probe.py settle BOX LEVEL SECS   waits on the live screen until the
                                         mean brightness inside BOX changes
                                         by at most LEVEL between two
                                         readings 0.3 s apart (a fade is
                                         over; noise and sprites that move
                                         about do not count); exit 1 after
                                         SECS
Each comparing probe prints what it measured."""
import json
import os
import sys
import time

from PIL import Image, ImageChops, ImageStat

# Text darker than this (sum of the channels) is the dialogue's black ink;
# the kitchen seen through the box is lighter.
INK = 240
# The kitchens' surround, and how much of a box a panel's dark fill covers
# when a minigame panel shows there (a third or more; the kitchen, under a
# twentieth).
SURROUND = (30, 24, 34)
PANEL_FILL = 0.2
# Frames compared at this size: an end screen or stamp drawn with another
# filter than the sheet's still matches, a different picture does not.
FRAME_SIZE = (96, 54)
# A picture counts as a sheet's only when it differs from its rival sheets by
# at least this much more.
RIVAL_MARGIN = 1.25

# Ink pixels that must differ for the text to count as changed: a letter.
LETTER = 40


def box(args):
    return tuple(int(v) for v in args[:4])


def crops(a, b, where, mode):
    return [Image.open(p).convert(mode).crop(where) for p in (a, b)]


def ink(im):
    return [1 if sum(px) < INK else 0 for px in im.getdata()]


def panel_fill(c):
    """A pixel of a panel's fill: dark and bluish (a kitchen faded towards
    black stays warm, black is no colour), not the surround."""
    r, g, b = c
    return max(c) < 72 and b > r + 4 and b > g + 8 and any(abs(x - y) > 2 for x, y in zip(c, SURROUND))


def dark_fill(path, where):
    """Share of BOX covered by a panel's dark fill."""
    im = Image.open(path).convert("RGB").crop(where)
    im = im.resize((max(1, im.size[0] // 4), max(1, im.size[1] // 4)))
    px = list(im.getdata())
    return sum(1 for c in px if panel_fill(c)) / len(px)


def blank_card(ref, shot, where):
    """Whether SHOT shows, in BOX, the card of REF without its writing:
    REF's fill pixels flat in SHOT, of the fill's hue, and REF's writing
    gone into that fill."""
    import numpy as np
    a = np.asarray(Image.open(ref).convert("RGB").crop(where), dtype=float).reshape(-1, 3)
    b = np.asarray(Image.open(shot).convert("RGB").crop(where), dtype=float).reshape(-1, 3)
    fill = np.median(a, axis=0)
    off = np.linalg.norm(a - fill, axis=1)
    writing, plain = off > 60, off < 15
    if writing.sum() < LETTER or plain.sum() < LETTER:
        return None, "no card with writing in the reference"
    seen = np.median(b[plain], axis=0)
    flat = (np.linalg.norm(b[plain] - seen, axis=1) < 20).mean()
    hue = np.abs(fill / max(fill.sum(), 1) - seen / max(seen.sum(), 1)).sum()
    dim = min(1.0, max(seen.sum(), 1) / max(fill.sum(), 1))
    ink = (np.linalg.norm(b[writing] - seen, axis=1) > 0.4 * dim * np.median(off[writing])).mean()
    # Glitch specks over the card break up its fill and fall on its
    # writing: a card under them is still flat over most of it, and its
    # writing still shows over most of that.
    card = flat > 0.55 and hue < 0.07
    return card and ink < 0.5, "fill flat %.2f, hue off %.3f, writing kept %.2f" % (flat, hue, ink)


def sheet_frames(cat, key, names):
    """The opaque frames of the sheet KEY (those of the animations NAMES,
    default all), each with its opacity mask, at FRAME_SIZE."""
    entry = next(t for t in json.load(open(cat))["textures"] if t["key"] == key)
    sheet = Image.open(os.path.join(os.path.dirname(cat), "..", "..", entry["file"])).convert("RGBA")
    fw, fh = sheet.size[0] // entry["columns"], sheet.size[1] // entry["rows"]
    for a in entry["animations"]:
        if names and a["mName"] not in names:
            continue
        for col in range(int(a["mStartX"]), int(a["mEndX"]) + 1):
            row = int(a["mY"])
            frame = sheet.crop((col * fw, row * fh, (col + 1) * fw, (row + 1) * fh)).resize(FRAME_SIZE)
            mask = frame.getchannel("A").point(lambda v: 255 if v > 200 else 0)
            if ImageStat.Stat(mask).mean[0] >= 10:
                yield "%s %d" % (a["mName"], col), frame.convert("RGB"), mask


def best_frame(seen, cat, key, names=()):
    score = [(sum(ImageStat.Stat(ImageChops.difference(seen, frame), mask).mean) / 3, name)
             for name, frame, mask in sheet_frames(cat, key, names)]
    return min(score) if score else (1e9, "no frame")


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
    elif kind == "dark":
        where = box(argv[4:8])
        a, b = dark_fill(argv[2], where), dark_fill(argv[3], where)
        print("dark panel fill %.2f -> %.2f" % (a, b))
        return 0 if b >= PANEL_FILL and b - a >= PANEL_FILL * 0.75 else 1
    elif kind == "frame":
        png, cat, key, where, level, rest = argv[2], argv[3], argv[4], box(argv[5:9]), float(argv[9]), argv[10:]
        names, rivals = (rest[:rest.index("--")], rest[rest.index("--") + 1:]) if "--" in rest else (rest, [])
        seen = Image.open(png).convert("RGB").crop(where).resize(FRAME_SIZE)
        score, name = best_frame(seen, cat, key, names)
        rival = min((best_frame(seen, cat, r) + (r,) for r in rivals), default=(1e9, "", ""))
        print("%s differs by %.1f from %s of %s%s" % (os.path.basename(png), score, name, key,
              ", by %.1f from %s of %s" % rival if rivals else ""))
        return 0 if score < level and score * RIVAL_MARGIN < rival[0] else 1
    elif kind == "blocks":
        a, b = crops(argv[2], argv[3], box(argv[4:8]), "L")
        diff = ImageChops.difference(a, b).point(lambda v: 255 if v > 30 else 0)
        worst = max(ImageStat.Stat(diff.crop((x, y, x + 40, y + 20))).mean[0] / 255
                    for x in range(0, max(1, diff.size[0] - 39), 20) for y in range(0, max(1, diff.size[1] - 19), 10))
        print("%.2f of a block changed" % worst)
        return 0 if worst > float(argv[8]) else 1
    elif kind == "blank":
        blank, seen = blank_card(argv[2], argv[3], box(argv[4:8]))
        print(seen)
        return 1 if blank or blank is None else 0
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
