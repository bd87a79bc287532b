"""Kitchen pieces: floors, walls, counters, crates, stations, tables, the bin,
and the small markers (highlight glow, thought bubble, cross mark), plus the
ingredient item sheets, which carry a raw, a cooked and a trashed look."""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter

from common import (ROOT, EMOJI_PX, CELL, OBJ, OUTLINE, TILE_A, TILE_B, WALL, WALL_D, WOOD, WOOD_L, WOOD_D, STEEL,
                    STEEL_D, CREAM, CREAM_D, GOLD, RED, new, emoji, scaled, paste, tint, brightness,
                    shadow, two_tone_box, rbox, outline_of, register, sheet, rng, alpha_mul, ScaledDraw)

# The twelve ingredients, in flag order, with their raw picture, how they are
# cooked and their cooked picture.
INGREDIENTS = ["garlic", "chicken", "greenonion", "miso", "pork", "rice", "shoyu", "veg", "seaweed",
               "noodle", "beef", "shrimp"]
METHOD = {"garlic": "slice", "greenonion": "slice", "veg": "slice", "seaweed": "slice",
          "chicken": "fry", "pork": "fry", "beef": "fry", "shrimp": "fry",
          "rice": "boil", "noodle": "boil", "miso": "boil", "shoyu": "boil"}


def noodle_nest():
    """Raw noodles: a nest of wavy golden strands, laid out on a 64-unit
    grid and drawn at the emoji size."""
    k = EMOJI_PX / 64
    im = new(EMOJI_PX, EMOJI_PX)
    d = ImageDraw.Draw(im)
    d.ellipse(tuple(v * k for v in (6, 16, 58, 54)), fill=(120, 78, 30, 255))
    d.ellipse(tuple(v * k for v in (9, 18, 55, 51)), fill=(236, 196, 110, 255))
    r = rng(7)
    for i in range(14):
        y = 22 + i * 2
        pts = [(10 + x * 4, y + (2 if (x + i) % 2 else -1) + r.randint(-1, 1)) for x in range(12)]
        pts = [(x * k, y * k) for x, y in pts if (x - 32) ** 2 / 26 ** 2 + (y - 35) ** 2 / 17 ** 2 < 1]
        if len(pts) > 1:
            d.line(pts, fill=(250, 222, 150, 255) if i % 2 else (206, 158, 72, 255), width=round(2 * k), joint="curve")
    return im


def raw_picture(ing):
    e = emoji
    if ing == "garlic":
        return e("1f9c4", "garlic")
    if ing == "chicken":
        return tint(e("1f357", "chicken (raw: tinted pale, fried: as drawn)"), (250, 190, 170), 0.55)
    if ing == "greenonion":
        return e("1f96c", "green onion")
    if ing == "miso":
        return tint(e("1fad9", "miso paste jar (tinted)"), (200, 140, 70), 0.6)
    if ing == "pork":
        return tint(e("1f953", "pork belly (raw: tinted pink, fried: darkened)"), (246, 150, 160), 0.6)
    if ing == "rice":
        return e("1f33e", "rice (raw grain)")
    if ing == "shoyu":
        return tint(e("1f376", "soy sauce bottle (tinted)"), (110, 60, 40), 0.55)
    if ing == "veg":
        return e("1f955", "vegetables")
    if ing == "seaweed":
        return tint(e("1f33f", "seaweed (tinted)"), (40, 110, 90), 0.6)
    if ing == "noodle":
        return noodle_nest()
    if ing == "beef":
        return e("1f969", "beef")
    if ing == "shrimp":
        return tint(e("1f990", "shrimp (raw: tinted grey)"), (190, 190, 200), 0.55)
    raise KeyError(ing)


def sliced(im, pieces=4):
    """Cut into vertical slices spread apart, each slice slightly lighter at
    its cut face: the sliced state."""
    w, h = im.size
    gap = max(1, round(w * 3 / 64))
    out = new(w + gap * (pieces - 1), h)
    step = w // pieces
    for i in range(pieces):
        part = im.crop((i * step, 0, w if i == pieces - 1 else (i + 1) * step, h))
        part = brightness(part, 1.0 + 0.08 * (i % 2))
        out.alpha_composite(part, (i * (step + gap), (i % 2) * gap * 2 // 3))
    return out.resize((w, h), Image.LANCZOS)


def cooked_picture(ing):
    e = emoji
    m = METHOD[ing]
    if m == "slice":
        return sliced(raw_picture(ing))
    if ing == "chicken":
        return e("1f357", "chicken")
    if ing == "pork":
        return brightness(tint(e("1f953", "pork"), (170, 90, 50), 0.35), 0.95)
    if ing == "beef":
        return brightness(tint(e("1f969", "beef"), (140, 70, 40), 0.55), 0.9)
    if ing == "shrimp":
        return e("1f364", "fried shrimp")
    if ing == "rice":
        return e("1f35a", "boiled rice bowl")
    if ing == "noodle":
        return e("1f35c", "noodle bowl")
    if ing == "miso":
        return tint(e("1f963", "miso soup bowl (tinted)"), (210, 130, 70), 0.55)
    if ing == "shoyu":
        return e("1f372", "shoyu broth pot")
    raise KeyError(ing)


def trash_picture(ing):
    """A failed dish: greyed, darkened, with a wisp of smoke."""
    im = brightness(tint(cooked_picture(ing), (90, 80, 70), 0.7), 0.75)
    d = ImageDraw.Draw(im)
    k = im.size[0] / 64
    d.arc(tuple(v * k for v in (22, 2, 38, 18)), 200, 340, fill=(80, 80, 80, 200), width=round(2 * k))
    d.arc(tuple(v * k for v in (30, 0, 44, 12)), 20, 160, fill=(80, 80, 80, 160), width=round(2 * k))
    return im


def item_frame(pic, on_table, extra=None, t=0):
    f = new(CELL, CELL)
    if on_table:
        paste(f, shadow(70, 16, 70), CELL // 2, CELL - 16)
    p = scaled(pic, OBJ)
    if extra == "steam":
        paste(f, p, CELL // 2, CELL // 2 + 4)
        d = ImageDraw.Draw(f)
        for i, x in enumerate((44, 60, 76)):
            y0 = 10 + ((i + t) % 2) * 4
            d.arc((x - 6, y0, x + 6, y0 + 14), 90 if (i + t) % 2 else 270, 270 if (i + t) % 2 else 90,
                  fill=(255, 255, 255, 190), width=3)
        return f
    paste(f, p, CELL // 2, CELL // 2 + 4)
    if extra == "shine":
        d = ImageDraw.Draw(f)
        x, y = (90, 22) if t % 2 == 0 else (30, 30)
        d.line((x - 6, y, x + 6, y), fill=(255, 250, 220, 255), width=2)
        d.line((x, y - 6, x, y + 6), fill=(255, 250, 220, 255), width=2)
    return f


def items():
    """One sheet per ingredient, 2 columns x 6 rows of 120 px frames."""
    for ing in INGREDIENTS:
        raw, cooked, bad = raw_picture(ing), cooked_picture(ing), trash_picture(ing)
        extra = "steam" if METHOD[ing] == "boil" else "shine"
        rows = [
            [item_frame(raw, True)],
            [item_frame(raw, False)],
            [item_frame(cooked, True, extra, t) for t in range(2)],
            [item_frame(cooked, False, extra, t) for t in range(2)],
            [item_frame(bad, False)],
            [item_frame(bad, True)],
        ]
        im, cols = sheet(rows, CELL, CELL)
        register("item_" + ing, "items/item_%s.png" % ing, im, cols, 6, [
            (ing, 0, 0, 0, 1), ("Slot_" + ing, 0, 0, 1, 1), ("Cooked", 0, 1, 2, 4), ("Slot_Cooked", 0, 1, 3, 4),
            ("Trash", 0, 0, 4, 1), ("Slot_Trash", 0, 0, 5, 1)], ing,
            "ingredient %s, cooked by %s; 'Slot_' rows are the carried look (no shadow)" % (ing, METHOD[ing]))


def floor(name, a, b, w=1920, h=1080, tile=60):
    im = new(w, h, a)
    d = ImageDraw.Draw(im)
    for y in range(0, h, tile):
        for x in range(0, w, tile):
            if (x // tile + y // tile) % 2:
                d.rectangle((x, y, x + tile - 1, y + tile - 1), fill=b)
    for y in range(0, h, tile):
        d.line((0, y, w, y), fill=tuple(max(0, c - 18) for c in b[:3]) + (255,), width=1)
    for x in range(0, w, tile):
        d.line((x, 0, x, h), fill=tuple(max(0, c - 18) for c in b[:3]) + (255,), width=1)
    register(name, "kitchen/%s.png" % name, im, note="whole floor, %d x %d px (60 px tiles)" % (w, h))


def wall(name, base, dark, w=1596):
    """The back wall band, two cells tall, laid out at 120 px a cell and
    drawn at the kitchens' zoom (84 px a cell), w pixels wide: the widest
    kitchen that shows it."""
    k = SURROUND_PX / CELL
    lw, h = round(w / k), 240
    im = new(w, round(h * k), base)
    d = ScaledDraw(im, k)
    for x in range(0, lw, 48):
        d.rectangle((x, 0, x + 3, h - 40), fill=dark)
    d.rectangle((0, h - 40, lw, h - 24), fill=(232, 214, 182, 255))
    d.rectangle((0, h - 24, lw, h), fill=(150, 104, 70, 255))
    d.line((0, h - 40, lw, h - 40), fill=OUTLINE, width=3)
    d.line((0, h - 24, lw, h - 24), fill=OUTLINE, width=3)
    d.line((0, h - 2, lw, h - 2), fill=OUTLINE, width=3)
    # Windows with a warm sky.
    for x in range(160, lw - 200, 480):
        d.rounded_rectangle((x, 34, x + 200, 150), 12, fill=(255, 214, 150, 255), outline=OUTLINE, width=4)
        d.rectangle((x + 8, 104, x + 192, 142), fill=(250, 180, 120, 255))
        d.line((x + 100, 36, x + 100, 148), fill=OUTLINE, width=4)
        d.line((x + 4, 92, x + 196, 92), fill=OUTLINE, width=4)
    register(name, "kitchen/%s.png" % name, im, note="back wall band, 2 cells tall at the kitchens' zoom")


def counter_piece(w_cells):
    w = CELL * w_cells
    im = new(w, CELL)
    two_tone_box(im, (2, 14, w - 3, CELL - 3), 14, WOOD, WOOD_D, light=WOOD_L)
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((2, 8, w - 3, 34), 10, fill=CREAM, outline=OUTLINE, width=3)
    for x in range(CELL, w, CELL):
        d.line((x, 40, x, CELL - 10), fill=WOOD_D, width=3)
    for x in range(CELL // 2, w, CELL):
        d.rounded_rectangle((x - 14, 56, x + 14, 62), 3, fill=GOLD, outline=OUTLINE, width=2)
    return im


def counter_sized(w_cells, h_cells):
    """A counter (or low wall) of w x h cells seen from above and in front,
    drawn at the kitchens' zoom (84 px a cell): a cream top with a seam at
    each cell and, along its bottom edge, a wooden front with gold handles."""
    s = SURROUND_PX
    w, h = round(w_cells * s), round(h_cells * s)
    im = new(w, h)
    d = ImageDraw.Draw(im)
    front = min(round(0.45 * s), round(h * 0.55))
    d.rounded_rectangle((0, 0, w - 1, h - 1), 8, fill=WOOD, outline=OUTLINE, width=3)
    d.rectangle((3, h - front + 4, w - 4, h - front + 8), fill=WOOD_L)
    d.rounded_rectangle((0, 0, w - 1, h - front), 8, fill=CREAM, outline=OUTLINE, width=3)
    d.line((6, 5, w - 7, 5), fill=(255, 250, 240, 255), width=2)
    for x in range(s, w - s // 2, s):
        d.line((x, 4, x, h - front - 3), fill=CREAM_D, width=2)
    for y in range(s, h - front - s // 2, s):
        d.line((4, y, w - 5, y), fill=CREAM_D, width=2)
    if front >= 20:
        for x in range(s // 2, w, s):
            y = h - front // 2
            d.rounded_rectangle((x - 10, y - 3, x + 10, y + 3), 2, fill=GOLD, outline=OUTLINE, width=1)
    return im


def counters(scenes):
    """One counter picture per size the kitchens use (counters and the
    side and front walls), found by building the kitchens' scenes."""
    sizes = set()

    class Recorder:
        art = type("Art", (), {"table": {}})()

        def add(self, name, group, pos=(0, 0), scale=(1, 1), tex=None, **kw):
            if tex and tex.startswith("counter_"):
                sizes.add((scale[0], scale[1]))

        def sound_asset(self, *a, **kw):
            pass

    for build in (scenes.level1, scenes.level2, scenes.tutorial):
        build(Recorder())
    for w, h in sorted(sizes):
        key = scenes.counter_key(w, h)
        register(key, "kitchen/%s.png" % key, counter_sized(w, h),
                 note="counter or wall of %g x %g cells, drawn at the kitchens' zoom" % (w, h))


def crate(ing):
    im = new(CELL, CELL)
    paste(im, shadow(100, 20, 80), CELL // 2, CELL - 12)
    two_tone_box(im, (8, 24, CELL - 9, CELL - 8), 10, WOOD_L, WOOD, light=(224, 176, 120, 255))
    d = ImageDraw.Draw(im)
    for y in (52, 78):
        d.line((12, y, CELL - 13, y), fill=WOOD_D, width=3)
    d.line((14, 30, CELL - 15, CELL - 14), fill=WOOD_D, width=2)
    paste(im, outline_of(scaled(raw_picture(ing), 64), (255, 246, 226, 255), 2), CELL // 2, 46)
    return im


def station(kind, t):
    im = new(CELL, CELL)
    paste(im, shadow(110, 20, 80), CELL // 2, CELL - 10)
    if kind == "slice":
        two_tone_box(im, (4, 30, CELL - 5, CELL - 6), 12, WOOD_L, WOOD, light=(230, 184, 130, 255))
        d = ImageDraw.Draw(im)
        d.rounded_rectangle((16, 38, CELL - 17, 76), 10, fill=(236, 200, 150, 255), outline=OUTLINE, width=3)
        k = scaled(emoji("1f52a", "knife (chopping station, cards)"), 64)
        paste(im, k.rotate(-8 + 8 * (t % 2), resample=Image.BICUBIC), CELL // 2 + 6, 46 - 2 * (t % 2))
    else:
        two_tone_box(im, (4, 34, CELL - 5, CELL - 6), 12, STEEL, STEEL_D, light=(236, 240, 244, 255))
        d = ImageDraw.Draw(im)
        for x in (30, 60, 90):
            d.ellipse((x - 6, 92, x + 6, 104), fill=(60, 60, 66, 255), outline=OUTLINE, width=2)
        fl = scaled(emoji("1f525", "fire (stoves, heat)"), 28 + 4 * (t % 2))
        paste(im, fl, CELL // 2, 62)
        if kind == "boil":
            pot = scaled(emoji("1f372", "pot (boiling station)"), 72)
            paste(im, pot, CELL // 2, 34 - (t % 2))
        else:
            pan = scaled(emoji("1f373", "frying pan (frying station)"), 72)
            paste(im, pan, CELL // 2, 38)
        d = ImageDraw.Draw(im)
        for i in range(3):
            x = 36 + i * 24
            y = 6 + ((t + i) % 3) * 4
            d.arc((x - 5, y, x + 5, y + 10), 90, 270, fill=(255, 255, 255, 170), width=3)
    return im


def table(kind):
    im = new(CELL, CELL)
    paste(im, shadow(110, 22, 80), CELL // 2, CELL - 10)
    d = ImageDraw.Draw(im)
    if kind == "table":
        two_tone_box(im, (6, 26, CELL - 7, CELL - 10), 14, WOOD_L, WOOD, light=(230, 184, 130, 255))
    elif kind == "plating":
        two_tone_box(im, (6, 26, CELL - 7, CELL - 10), 14, CREAM, CREAM_D, light=(255, 250, 240, 255))
        d.ellipse((28, 34, 92, 66), fill=(255, 255, 255, 255), outline=OUTLINE, width=3)
        d.ellipse((40, 40, 80, 60), outline=(200, 200, 210, 255), width=2)
        d.rectangle((10, 84, CELL - 11, 92), fill=RED)
    else:  # judge table: a cloth with a bell
        two_tone_box(im, (6, 26, CELL - 7, CELL - 10), 14, (236, 110, 100, 255), (190, 70, 66, 255),
                     light=(250, 160, 150, 255))
        for x in range(14, CELL - 14, 16):
            d.rectangle((x, 30, x + 7, 70), fill=(250, 240, 230, 255))
        d.pieslice((78, 6, 108, 36), 180, 360, fill=GOLD, outline=OUTLINE, width=2)
        d.rectangle((76, 20, 110, 24), fill=(200, 150, 60, 255), outline=OUTLINE, width=2)
    return im


def kitchen():
    floor("floor_warm", TILE_A, TILE_B)
    # Level 2's floor is drawn 23 x 13.5 cells: 1932 x 1134 px at its zoom.
    floor("floor_cool", (232, 236, 238, 255), (168, 196, 206, 255), 1932, 1134)
    register("floor_tile", "kitchen/floor_tile.png", floor_tile(), note="one cell of the warm floor")
    surrounds()
    counters(_scenes())
    wall("wall_warm", WALL, WALL_D, 1596)
    wall("wall_night", (92, 96, 140, 255), (74, 76, 118, 255), 1932)
    for n in (1, 2, 4):
        register("counter_%d" % n, "kitchen/counter_%d.png" % n, counter_piece(n), note="%d cell(s) wide" % n)
    for ing in INGREDIENTS:
        register("crate_" + ing, "kitchen/crate_%s.png" % ing, crate(ing), note="crate of " + ing)
    for kind, key in (("slice", "station_chop"), ("boil", "station_boil"), ("fry", "station_fry")):
        im, cols = sheet([[station(kind, t) for t in range(4)]], CELL, CELL)
        register(key, "kitchen/%s.png" % key, im, cols, 1, [("idle", 0, 3, 0, 6)])
    for kind, key in (("table", "table"), ("plating", "plating_table"), ("judge", "judge_table")):
        register(key, "kitchen/%s.png" % key, table(kind))
    b = new(CELL, CELL)
    paste(b, shadow(80, 18, 80), CELL // 2, CELL - 12)
    paste(b, scaled(emoji("1f5d1-fe0f", "trash bin"), OBJ), CELL // 2, CELL // 2)
    register("trash_bin", "kitchen/trash_bin.png", b)
    glow = new(CELL, CELL)
    for i, a in enumerate((40, 70, 110, 160)):
        ImageDraw.Draw(glow).rounded_rectangle((4 + i * 4, 4 + i * 4, CELL - 5 - i * 4, CELL - 5 - i * 4), 22,
                                               outline=(255, 226, 120, a), width=4)
    register("highlight", "kitchen/highlight.png", glow.filter(ImageFilter.GaussianBlur(1)),
             note="glow frame drawn over the object the cook button acts on")
    thought()
    x = new(CELL, CELL)
    paste(x, scaled(emoji("274c", "cross mark"), OBJ), CELL // 2, CELL // 2)
    register("xmark", "kitchen/xmark.png", x)


def floor_tile():
    im = new(CELL, CELL, TILE_A)
    d = ImageDraw.Draw(im)
    d.rectangle((0, 0, 59, 59), fill=TILE_B)
    d.rectangle((60, 60, 119, 119), fill=TILE_B)
    return im


def thought():
    frames = []
    base = scaled(emoji("1f4ad", "thought bubble"), CELL)
    empty = new(CELL, CELL)
    paste(empty, base, CELL // 2, CELL // 2)
    frames.append(empty)
    for ing in INGREDIENTS:
        f = empty.copy()
        paste(f, scaled(raw_picture(ing), 56), CELL // 2 + 8, CELL // 2 - 10)
        frames.append(f)
    im, cols = sheet([frames], CELL, CELL)
    register("thought_bubble", "kitchen/thought_bubble.png", im, cols, 1,
             [("empty", 0, 0, 0, 1)] + [(ing, i + 1, i + 1, 0, 1) for i, ing in enumerate(INGREDIENTS)], "empty")


# ------------------------------------------------------------ the surround
# The restaurant around each kitchen, one opaque picture per room, drawn at
# the size it is shown: 84 px a cell (a 120-px cell at the kitchens' zoom of
# 0.7). The kitchen's walls are a dark band hugging the floor; the e2e walker
# (tests/e2e/lib/walk.py) finds the room's edges by that band's colour.
SURROUND_PX = 84
WALL_TOP = (30, 24, 34, 255)        # the band; also what the walker looks for
WALL_BAND = 0.45                    # cells
PLANK = ((150, 98, 62, 255), (140, 91, 57, 255), (158, 104, 66, 255))
SEAM = (108, 68, 42, 255)
CLOTH = (250, 240, 222, 255)
CLOTH_EDGE = (200, 72, 60, 255)


def _scenes():
    sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))
    import kitchens as scenes  # noqa: E402  (the room table the scenes are built from)
    return scenes


def dining_table(seats, seed):
    """A round table seen from above: chairs, a checked cloth, plates and a
    bowl; 2.4 cells square."""
    s = SURROUND_PX
    size = int(2.2 * s)
    im = new(size, size)
    d = ImageDraw.Draw(im)
    c = size / 2
    r = rng(seed)
    for i in range(seats):
        a = math.pi / 2 + i * 2 * math.pi / seats
        x, y = c + math.cos(a) * 0.78 * s, c + math.sin(a) * 0.78 * s
        d.rounded_rectangle((x - 0.3 * s, y - 0.3 * s, x + 0.3 * s, y + 0.3 * s), 8, fill=WOOD_D, outline=OUTLINE,
                            width=3)
        d.rounded_rectangle((x - 0.2 * s, y - 0.2 * s, x + 0.2 * s, y + 0.2 * s), 6, fill=WOOD)
    paste(im, shadow(int(1.5 * s), int(1.5 * s), 70), c + 6, c + 8)
    d.ellipse((c - 0.72 * s, c - 0.72 * s, c + 0.72 * s, c + 0.72 * s), fill=CLOTH_EDGE, outline=OUTLINE, width=3)
    d.ellipse((c - 0.6 * s, c - 0.6 * s, c + 0.6 * s, c + 0.6 * s), fill=CLOTH)
    for i in range(seats):
        a = math.pi / 2 + i * 2 * math.pi / seats
        x, y = c + math.cos(a) * 0.4 * s, c + math.sin(a) * 0.4 * s
        d.ellipse((x - 0.16 * s, y - 0.16 * s, x + 0.16 * s, y + 0.16 * s), fill=(255, 255, 255, 255),
                  outline=(190, 184, 176, 255), width=2)
    dish = r.choice(["1f35c", "1f35a", "1f963", "1f372"])
    paste(im, scaled(emoji(dish, "dishes on the dining tables around the kitchens"), int(0.5 * s)), c, c)
    return im


def plank_floor(w, h):
    s = SURROUND_PX
    im = new(w, h, PLANK[0])
    d = ImageDraw.Draw(im)
    r = rng(41)
    ph = s // 2
    for row, y in enumerate(range(0, h, ph)):
        x = -r.randint(0, 3 * s)
        while x < w:
            ln = r.randint(2 * s, 4 * s)
            d.rectangle((x, y, x + ln, y + ph), fill=PLANK[(row + x // s) % 3])
            d.line((x, y, x, y + ph), fill=SEAM, width=2)
            x += ln
        d.line((0, y, w, y), fill=SEAM, width=2)
    return im


def surround(name, room, scenes):
    """The picture behind kitchen `name`: dining tables on a plank floor
    around the kitchen's dark wall band (the floor's rectangle grown by
    WALL_BAND)."""
    s = SURROUND_PX
    sx0, sy0, sx1, sy1 = scenes.surround_rect(*room)
    fx0, fy0, fx1, fy1 = scenes.floor_rect(*room)
    w, h = round((sx1 - sx0) * s), round((sy1 - sy0) * s)

    def px(x, y):  # cells (y up) -> picture pixels (y down)
        return round((x - sx0) * s), round((sy1 - y) * s)

    im = plank_floor(w, h)
    d = ImageDraw.Draw(im)
    b = WALL_BAND
    # A soft shadow of the walls on the dining floor, then the walls.
    sh = new(w, h)
    x0, y0 = px(fx0 - b, fy1 + b)
    x1, y1 = px(fx1 + b, fy0 - b)
    ImageDraw.Draw(sh).rectangle((x0 - 10, y0 - 4, x1 + 14, y1 + 18), fill=(40, 24, 16, 120))
    im.alpha_composite(sh.filter(ImageFilter.GaussianBlur(10)))
    # A runner round the kitchen, with plants at its corners.
    g0, g1 = b + 0.35, b + 1.35
    rx0, ry0 = px(fx0 - g1, fy1 + g1)
    rx1, ry1 = px(fx1 + g1, fy0 - g1)
    d.rectangle((rx0, ry0, rx1, ry1), fill=(168, 62, 56, 255), outline=OUTLINE, width=3)
    d.rectangle((rx0 + 10, ry0 + 10, rx1 - 10, ry1 - 10), outline=(236, 196, 120, 255), width=4)
    ix0, iy0 = px(fx0 - g0, fy1 + g0)
    ix1, iy1 = px(fx1 + g0, fy0 - g0)
    d.rectangle((ix0 - 10, iy0 - 10, ix1 + 10, iy1 + 10), outline=(236, 196, 120, 255), width=4)
    d.rectangle((ix0, iy0, ix1, iy1), fill=PLANK[0], outline=OUTLINE, width=3)
    plant = scaled(emoji("1fab4", "potted plants around the kitchens"), int(1.1 * s))
    for cx, cy in ((fx0 - g1 - 0.6, fy1 + g1 + 0.6), (fx1 + g1 + 0.6, fy1 + g1 + 0.6),
                   (fx0 - g1 - 0.6, fy0 - g1 - 0.6), (fx1 + g1 + 0.6, fy0 - g1 - 0.6)):
        paste(im, plant, *px(cx, cy))
    d.rectangle((x0, y0, x1, y1), fill=WALL_TOP)
    # Tables on a grid around the kitchen, kept clear of its walls.
    r = rng(sum(map(ord, name)))
    step_x, step_y = 3.0, 2.7
    row = 0
    y = sy0 + 1.6
    while y < sy1 - 1.0:
        x = sx0 + 1.6 + (step_x / 2 if row % 2 else 0)
        while x < sx1 - 1.0:
            m = b + 1.35 + 1.3   # past the runner
            clear = x < fx0 - m or x > fx1 + m or y < fy0 - m or y > fy1 + m
            if clear:
                t = dining_table(r.choice((2, 3, 4)), r.randint(0, 999))
                paste(im, t, *px(x, y))
            x += step_x
        y += step_y
        row += 1
    out = new(w, h, WALL_TOP)
    out.alpha_composite(im)
    register("surround_" + name, "kitchen/surround_%s.png" % name, out,
             note="opaque restaurant around the %s kitchen, drawn 1:1 at the kitchens' zoom (84 px a cell); "
                  "the dark band around the floor is the kitchen's wall" % name)


def surrounds():
    scenes = _scenes()
    for name, room in sorted(scenes.ROOMS.items()):
        surround(name, room, scenes)
