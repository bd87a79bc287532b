"""The chef's sprite sheet (stand, walks, walks while holding, dances), the
tutorial guide, the dialogue speakers, backgrounds, overlays and text box.
Frames are made by transforming the Noto pictures and drawing onto them:
legs that step, bobs and leans, a back view, raised arms, hops and spins."""
import math

import numpy as np

from PIL import Image, ImageDraw, ImageFilter

from common import (CELL, OUTLINE, INK, CREAM, GOLD, PANEL, BORDER, new, emoji, scaled, paste, tint,
                    brightness, shadow, register, sheet, rng, alpha_mul, outline_of, ScaledDraw)

FW, FH = 120, 150          # one chef frame: a cell wide, 1.25 cells tall
BODY = 96                  # the bust drawn 1.5x
TROUSERS = (64, 62, 86, 255)
SHOE = (52, 36, 30, 255)
SKIN = (250, 200, 120, 255)
JACKET = (246, 246, 246, 255)
HAIR = (92, 58, 40, 255)


def back_view(im):
    """Hat as drawn, head filled with hair, shoulders in the jacket colour,
    the pan hidden in front. The bands are given on a 64-unit grid and
    scaled to the picture's size."""
    k = im.size[0] / 64.0
    a = np.asarray(im, dtype=np.int32).copy()
    h, w = a.shape[:2]
    y, x = np.mgrid[0:h, 0:w] / k
    s = a[..., 0] + a[..., 1] + a[..., 2]
    on = a[..., 3] > 0
    pan = on & (x >= 44) & (y >= 24) & (y <= 62)
    head = on & ~pan & (y >= 22) & (y <= 46)
    body = on & ~pan & (y > 46) & (s < 600)
    a[pan] = 0
    a[head & (s < 200)] = OUTLINE
    a[head & (s >= 200)] = HAIR
    a[body & (s > 200)] = (214, 214, 220, 255)
    a[body & (s <= 200)] = OUTLINE
    out = Image.fromarray(a.astype(np.uint8), "RGBA")
    return outline_of(out, OUTLINE, max(1, round(k)))


def legs(d, cx, top, phase, side=False):
    """Two legs; phase in [-1, 1] swings them apart."""
    for sgn in (-1, 1):
        off = int(round(phase * 7 * sgn))
        x = cx + (0 if side else sgn * 12) + off
        lift = max(0, int(round(-phase * sgn * 5)))
        d.rounded_rectangle((x - 8, top, x + 8, top + 30 - lift), 5, fill=TROUSERS, outline=OUTLINE, width=2)
        d.rounded_rectangle((x - 10 + (4 if side else 0), top + 24 - lift, x + 12, top + 34 - lift), 5,
                            fill=SHOE, outline=OUTLINE, width=2)


def arms_up(d, cx, top):
    """Both arms raised in front of the chest, hands holding up."""
    for sgn in (-1, 1):
        x = cx + sgn * 30
        d.line((x, top + 52, cx + sgn * 22, top + 14), fill=OUTLINE, width=12)
        d.line((x, top + 52, cx + sgn * 22, top + 14), fill=JACKET, width=8)
        d.ellipse((cx + sgn * 22 - 8, top + 4, cx + sgn * 22 + 8, top + 20), fill=SKIN, outline=OUTLINE, width=2)


def chef_frame(body, phase=0.0, bob=0, lean=0.0, side=False, holding=False, flip=False, sx=1.0, sy=1.0,
               hop=0, rot=0.0, sparkle=None):
    f = new(FW, FH)
    sh = shadow(84 - hop, 16, 90 - hop * 2)
    paste(f, sh, FW // 2, FH - 10)
    d = ImageDraw.Draw(f)
    legs_top = FH - 46 - hop
    legs(d, FW // 2, legs_top, phase, side)
    b = scaled(body, BODY)
    if sx != 1.0 or sy != 1.0:
        b = b.resize((int(BODY * sx), int(BODY * sy)), Image.LANCZOS)
    if lean or rot:
        b = b.rotate(lean + rot, resample=Image.BICUBIC, expand=True)
    if flip:
        b = b.transpose(Image.FLIP_LEFT_RIGHT)
    cy = legs_top - b.size[1] // 2 + 10 + bob
    paste(f, b, FW // 2, cy)
    if holding:
        arms_up(ImageDraw.Draw(f), FW // 2, legs_top - 60 + bob)
    if sparkle is not None:
        dd = ImageDraw.Draw(f)
        for i in range(3):
            a = sparkle * 0.9 + i * 2.1
            x = FW // 2 + int(math.cos(a) * 46)
            y = 40 + int(math.sin(a) * 26)
            dd.line((x - 5, y, x + 5, y), fill=GOLD, width=2)
            dd.line((x, y - 5, x, y + 5), fill=GOLD, width=2)
    return f


def chef_sheet():
    cook = emoji("1f9d1-200d-1f373", "cook: the chef")
    back = back_view(cook)
    walk = [math.sin(i * math.pi / 2) for i in range(8)]   # 0, 1, 0, -1, ...
    walk = [math.sin(i * 2 * math.pi / 8) for i in range(8)]
    bobs = [0, -2, -3, -2, 0, -2, -3, -2]
    rows, names = [], []

    def add(name, frames, fps, last=None):
        rows.append(frames)
        names.append((name, 0, (len(frames) - 1) if last is None else last, len(rows) - 1, fps))

    add("stand", [chef_frame(cook, bob=b) for b in (0, 0, -1, -1, 0, 0, 1, 1)], 6)
    add("standHolding", [chef_frame(cook, bob=b, holding=True) for b in (0, 0, -1, -1, 0, 0, 1, 1)], 6)
    for holding in (False, True):
        suffix = "Holding" if holding else ""
        add("walkDown" + suffix, [chef_frame(cook, phase=p, bob=b, holding=holding) for p, b in zip(walk, bobs)], 10)
        add("walkUp" + suffix, [chef_frame(back, phase=p, bob=b, holding=holding) for p, b in zip(walk, bobs)], 10)
        add("walkLeft" + suffix, [chef_frame(cook, phase=p, bob=b, lean=5, side=True, holding=holding, flip=True)
                                  for p, b in zip(walk, bobs)], 10)
        add("walkRight" + suffix, [chef_frame(cook, phase=p, bob=b, lean=-5, side=True, holding=holding)
                                   for p, b in zip(walk, bobs)], 10)
    # dance1: hops with squash and stretch; dance2: a spin (front, side,
    # back, side); dance3: sway with sparkles; dance4: a jump for joy.
    hops = [0, 0, 6, 14, 18, 14, 6, 0]
    squash = [(1.1, 0.9), (1.05, 0.95), (0.95, 1.06), (0.92, 1.1), (0.94, 1.08), (0.96, 1.04), (1.0, 1.0),
              (1.1, 0.9)]
    d1 = [chef_frame(cook, hop=h, sx=s[0], sy=s[1], phase=0.3 * (1 if h else 0)) for h, s in zip(hops, squash)]
    spin = [(cook, False, 1.0), (cook, False, 0.6), (cook, False, 0.25), (back, True, 0.6),
            (back, False, 1.0), (back, True, 0.6), (cook, True, 0.25), (cook, True, 0.6)]
    d2 = [chef_frame(b, sx=w, flip=fl, hop=4 if i % 2 else 0) for i, (b, fl, w) in enumerate(spin)]
    d3 = [chef_frame(cook, rot=r, phase=p, sparkle=i) for i, (r, p) in
          enumerate(zip((0, 6, 10, 6, 0, -6, -10, -6), (0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5)))]
    d4 = [chef_frame(cook, hop=h, holding=h > 4, sparkle=i, sx=s[0], sy=s[1]) for i, (h, s) in
          enumerate(zip((0, 8, 20, 26, 20, 8, 0, 0), squash))]
    # dance1 and dance2 end on the column equal to the sheet's column count
    # (8): the level switches to the next dance as soon as that column is
    # reached, so it is never drawn.
    add("dance1", d1, 10, last=8)
    add("dance2", d2, 10, last=8)
    add("dance3", d3, 10)
    add("dance4", d4, 10)
    add("standholding", [chef_frame(cook, bob=b, holding=True) for b in (0, 0, -1, -1, 0, 0, 1, 1)], 6)
    im, cols = sheet(rows, FW, FH)
    register("chef", "characters/chef.png", im, cols, len(rows), names, "stand",
             "the player; 'dance1' and 'dance2' run to column 8 = mMaxX (never drawn); 'standholding' repeats "
             "'standHolding' under the other spelling the tutorial uses")


def guide_sheet():
    nana = emoji("1f475", "older woman: the guide, Nana")
    rows = [[chef_frame(nana, bob=b) for b in (0, 0, -1, -1, 0, 0, 1, 1)],
            [chef_frame(nana, bob=b, sx=1.0, sy=1.0 + 0.03 * (i % 2)) for i, b in enumerate((0, -2, 0, -2, 0, -2,
                                                                                              0, -2))]]
    im, cols = sheet(rows, FW, FH)
    register("guide", "characters/guide.png", im, cols, 2, [("stand", 0, 7, 0, 6), ("talk", 0, 7, 1, 10)],
             "stand", "the tutorial's guide")


SPEAKERS = [("chef", "1f9d1-200d-1f373", "the chef"), ("nana", "1f475", "Nana, who owns the kitchen"),
            ("critic", "1f935", "the food critic"), ("vorn", "1f916", "Vorn, the kitchen's glitchy robot"),
            ("miso", "1f431", "Miso the cat")]
PW = 320


def speaker_frame(pic, bob=0, sy=1.0, dim=False, size=(PW, PW + 40), k=1, floor=32):
    """One portrait frame of `size`: the picture 256k px tall with a k-times
    outline, its feet `floor` px above the frame's bottom on a soft shadow."""
    w, h = size
    f = new(w, h)
    paste(f, shadow(220 * k, 30 * k, 80), w // 2, h - floor + 8 * k)
    b = scaled(pic, 256 * k)
    if sy != 1.0:
        b = b.resize((b.size[0], int(b.size[1] * sy)), Image.LANCZOS)
    b = outline_of(b, BORDER, 4 * k)
    if dim:
        b = brightness(b, 0.55)
    paste(f, b, w // 2, h - floor - b.size[1] // 2 + bob)
    return f


def speakers():
    rows, anims = [], []
    for name, code, who in SPEAKERS:
        pic = emoji(code, who)
        rows.append([speaker_frame(pic, bob=b) for b in (0, -2, -4, -2)])
        anims.append((name, 0, 3, len(rows) - 1, 4))
        rows.append([speaker_frame(pic, bob=b, sy=s) for b, s in ((0, 1.0), (-6, 1.04), (-2, 0.98), (-8, 1.05))])
        anims.append((name + "_talk", 0, 3, len(rows) - 1, 10))
        rows.append([speaker_frame(pic, dim=True, bob=b) for b in (0, 0, -2, -2)])
        anims.append((name + "_quiet", 0, 3, len(rows) - 1, 2))
    rows.append([new(PW, PW + 40)])
    anims.append(("none", 0, 0, len(rows) - 1, 1))
    im, cols = sheet(rows, PW, PW + 40)
    register("speakers", "dialogue/speakers.png", im, cols, len(rows), anims, "chef",
             "the tutorial narrator's portraits (drawn 1:1): '<name>' idle, '<name>_talk' talking, "
             "'<name>_quiet' dimmed listener, 'none'")


# The dialogue scenes' portraits, drawn at the size those scenes show them
# (PORTRAIT = 4.6667 x 5.6667 cells): per speaker one row of two idle frames,
# four talking frames and one dimmed listener; "none" is the empty eighth
# column of the first row.
PORTRAIT = (560, 680)


def portrait_frame(pic, bob=0, sy=1.0, dim=False):
    return speaker_frame(pic, bob, sy, dim, PORTRAIT, 2, 44)


def portraits():
    rows, anims = [], []
    for name, code, who in SPEAKERS:
        pic = emoji(code, who)
        rows.append([portrait_frame(pic, bob=b) for b in (0, -6)] +
                    [portrait_frame(pic, bob=b, sy=s) for b, s in ((0, 1.0), (-12, 1.04), (-4, 0.98), (-16, 1.05))] +
                    [portrait_frame(pic, dim=True)])
        y = len(rows) - 1
        anims += [(name, 0, 1, y, 2), (name + "_talk", 2, 5, y, 10), (name + "_quiet", 6, 6, y, 1)]
    rows[0].append(new(*PORTRAIT))
    anims.append(("none", 7, 7, 0, 1))
    im, cols = sheet(rows, *PORTRAIT)
    register("portraits", "dialogue/portraits.png", im, cols, len(rows), anims, "chef",
             "dialogue-scene portraits at the size shown (4.6667 x 5.6667 cells): '<name>' idle, '<name>_talk' "
             "talking, '<name>_quiet' dimmed listener, 'none' (row 0, column 7)")


def background(kind, t, k=2):
    """A dialogue background laid out on a 960 x 540 grid and drawn k times
    that: the screen's size."""
    w, h = 960, 540
    r = rng(100 + t)
    im = new(w * k, h * k)
    d = ScaledDraw(im, k)
    if kind in ("kitchen", "kitchen_night"):
        night = kind == "kitchen_night"
        wall_c = (92, 96, 140, 255) if night else (128, 158, 168, 255)
        d.rectangle((0, 0, w, 330), fill=wall_c)
        for x in range(0, w, 24):
            d.rectangle((x, 0, x + 2, 310), fill=tuple(max(0, c - 22) for c in wall_c[:3]) + (255,))
        for x in range(0, w, 40):
            for y in range(330, h, 40):
                c = (238, 222, 190, 255) if (x // 40 + y // 40) % 2 else (220, 196, 156, 255)
                if night:
                    c = tuple(int(v * 0.6) for v in c[:3]) + (255,)
                d.rectangle((x, y, x + 40 - 1 / k, y + 40 - 1 / k), fill=c)
        for x in (120, 600):
            d.rounded_rectangle((x, 50, x + 240, 190), 10, fill=(40, 44, 90, 255) if night else (255, 214, 150, 255),
                                outline=OUTLINE, width=4)
            d.line((x + 120, 52, x + 120, 188), fill=OUTLINE, width=4)
            if night:
                for i in range(6):
                    sx, sy = x + 12 + r.randint(0, 210), 60 + r.randint(0, 120)
                    d.point((sx, sy), fill=(255, 255, 220, 255))
                d.ellipse((x + 160, 70, x + 200, 110), fill=(250, 240, 200, 255))
        d.rounded_rectangle((-10, 260, w + 10, 350), 10, fill=(170, 112, 70, 255), outline=OUTLINE, width=4)
        d.rectangle((0, 262, w, 280), fill=(246, 232, 204, 255))
        for x, code in ((200, "1f372"), (470, "1f373"), (720, "1f52a")):
            pic = scaled(emoji(code, "kitchen props in dialogue backgrounds"), 96 * k)
            paste(im, pic, x * k, (230 - (t % 2) * 2 if code == "1f372" else 230) * k)
        for i in range(3):
            x, y = 186 + i * 14, 150 - ((t + i) % 2) * 8
            d.arc((x - 6, y, x + 6, y + 16), 90, 270, fill=(255, 255, 255, 170), width=3)
    elif kind == "street":
        d.rectangle((0, 0, w, h), fill=(250, 196, 140, 255))
        d.ellipse((700, 60, 820, 180), fill=(255, 236, 170, 255))
        for i, x in enumerate(range(-20, w, 150)):
            hh = 200 + (i * 53) % 120
            col = [(170, 100, 90, 255), (120, 110, 150, 255), (200, 140, 90, 255)][i % 3]
            d.rounded_rectangle((x, h - 120 - hh, x + 130, h - 100), 8, fill=col, outline=OUTLINE, width=4)
            for wy in range(h - 100 - hh + 20, h - 130, 50):
                lit = (wy + i + t) % 3 != 0
                d.rectangle((x + 24, wy, x + 50, wy + 24), fill=(255, 230, 150, 255) if lit else (90, 70, 80, 255))
                d.rectangle((x + 80, wy, x + 106, wy + 24), fill=(255, 230, 150, 255) if not lit else (90, 70, 80, 255))
        d.rectangle((0, h - 100, w, h), fill=(120, 100, 90, 255))
        d.line((0, h - 100, w, h - 100), fill=OUTLINE, width=4)
        lantern_y = 150 + (t % 2) * 3
        for x in range(60, w, 180):
            d.line((x, 0, x + 90, 40), fill=OUTLINE, width=2)
            d.ellipse((x + 80, lantern_y - 40, x + 110, lantern_y - 4), fill=(230, 80, 60, 255), outline=OUTLINE, width=2)
    else:  # black: a dark room for the scene change
        d.rectangle((0, 0, w, h), fill=(18, 14, 24, 255))
        for i in range(40):
            x, y = r.randint(0, w), r.randint(0, h)
            d.point((x, y), fill=(80, 70, 110, 255))
    return im


def dialogue():
    kinds = ["kitchen", "kitchen_night", "street", "black"]
    rows = [[background(k, t) for t in range(2)] for k in kinds]
    im, cols = sheet(rows, 1920, 1080)
    register("dialogue_bg", "dialogue/dialogue_bg.png", im, cols, len(rows),
             [(k, 0, 1, i, 2) for i, k in enumerate(kinds)], "kitchen",
             "full-screen backgrounds at the screen's size (draw at 16 x 9 cells)")
    # The text box, drawn at the size the dialogue scenes show it (1920 x
    # 250): the name and the line the game prints land inside it.
    bw, bh = 1920, 250
    ky = bh / 190
    box = new(bw, bh)
    d = ImageDraw.Draw(box)
    d.rounded_rectangle((4, 30 * ky, bw - 5, 187 * ky), 24, fill=(250, 240, 220, 255), outline=OUTLINE, width=8)
    d.rounded_rectangle((20, 38 * ky + 4, bw - 21, 46 * ky + 4), 6, fill=(255, 250, 240, 255))
    d.rounded_rectangle((400, 2, 1040, 60 * ky), 20, fill=(244, 196, 120, 255), outline=OUTLINE, width=8)
    d.polygon([(1800, 160 * ky), (1860, 160 * ky), (1830, 176 * ky)], fill=(200, 110, 70, 255), outline=OUTLINE)
    register("dialogue_box", "dialogue/dialogue_box.png", box, note="text box at the size the dialogue scenes "
             "show it (16 x 2.0833 cells)")
    # Overlays faded in and out over the scene.
    frames = []
    for t in range(4):
        f = new(480, 480)
        pic = scaled(emoji("1f35c", "noodle bowl (memory overlay)"), 320)
        paste(f, outline_of(pic, BORDER, 6), 240, 250 - t)
        dd = ImageDraw.Draw(f)
        for i in range(8):
            a = i * math.pi / 4 + t * 0.2
            x, y = 240 + math.cos(a) * 210, 250 + math.sin(a) * 210
            dd.line((x - 10, y, x + 10, y), fill=GOLD, width=4)
            dd.line((x, y - 10, x, y + 10), fill=GOLD, width=4)
        frames.append(f)
    gl = []
    for t in range(4):
        f = new(480, 480)
        pic = scaled(emoji("1f916", "robot (glitch overlay)"), 320)
        pic = outline_of(pic, (90, 240, 255, 255), 4)
        rr = rng(300 + t)
        for y in range(0, 320, 16):
            band = pic.crop((0, y, 320, y + 16))
            f.alpha_composite(band, (80 + rr.randint(-14, 14), 80 + y))
        red = tint(f, (255, 40, 80), 0.8)
        out = new(480, 480)
        out.alpha_composite(alpha_mul(red, 0.6), (6, 0))
        out.alpha_composite(f)
        gl.append(out)
    im, cols = sheet([frames, gl], 480, 480)
    register("dialogue_overlay", "dialogue/dialogue_overlay.png", im, cols, 2,
             [("memory", 0, 3, 0, 4), ("glitch", 0, 3, 1, 10)], "memory", "picture faded over a dialogue scene")


def characters():
    chef_sheet()
    guide_sheet()
    speakers()
    portraits()
    dialogue()
