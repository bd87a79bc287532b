"""Minigame pieces (chopping, boiling, frying, the shared frame, timer,
progress, pass/fail, instruction cards), the glitch-fixing panel and its key
tiles, the glitch overlay, and the three end-screen animations."""
import math

from PIL import Image, ImageDraw

from common import (CELL, OUTLINE, INK, CREAM, PANEL, PANEL_L, BORDER, ACCENT, GOLD, GREEN, RED, BLUE, PINK,
                    WOOD, WOOD_L, WOOD_D, STEEL, STEEL_D, new, emoji, scaled, paste, tint, brightness, shadow,
                    register, sheet, rng, outline_of, alpha_mul, two_tone_box)
from kitchen import raw_picture, cooked_picture, sliced, INGREDIENTS
from ui import panel, text_c, font
from characters import chef_frame, back_view

MG = 240   # frame of the big ingredient pictures in the minigame panels
TILE = (39, 48)   # a glitch key tile as drawn: 0.3231 x 0.4 cells


CHOP_INGREDIENTS = ("greenonion", "garlic", "veg", "seaweed")
FRY_INGREDIENTS = ("beef", "chicken", "pork", "shrimp")


def chopping():
    """One board sheet for every ingredient the chopping script can name: a
    row per ingredient, so that switching to "garlicPlay" or "veg3" shows
    that ingredient on the one sprite the panel has."""
    knife = emoji("1f52a", "knife")
    rows, anims = [], []
    for row, ing in enumerate(CHOP_INGREDIENTS):
        frames = []
        raw = scaled(raw_picture(ing), 160)
        for k in range(6):
            f = new(MG, MG)
            d = ImageDraw.Draw(f)
            d.rounded_rectangle((10, 130, MG - 11, MG - 20), 18, fill=WOOD_L, outline=OUTLINE, width=4)
            pic = sliced(raw, 2 + k) if k else raw
            paste(f, pic, MG // 2 - 10, 130)
            up = k % 2 == 0
            kn = scaled(knife, 150).rotate(-30 if up else -5, resample=Image.BICUBIC, expand=True)
            paste(f, kn, 170, 70 if up else 104)
            if not up:
                d.line((120, 196, 150, 190), fill=(255, 255, 255, 200), width=3)
            frames.append(f)
        rows.append(frames)
        anims += [(ing + "Play", 0, 5, row, 8)] + [(ing + str(k), k, k, row, 1) for k in range(6)]
    im, cols = sheet(rows, MG, MG)
    register("chop_board", "minigames/chop_board.png", im, cols, len(rows), anims, CHOP_INGREDIENTS[0] + "0",
             "chopping main object, one row per ingredient (%s): '<ing>Play' cuts, '<ing><k>' holds frame k"
             % ", ".join(CHOP_INGREDIENTS))
    track = new(960, 72)
    d = ImageDraw.Draw(track)
    d.rounded_rectangle((0, 6, 959, 66), 20, fill=(40, 30, 46, 255), outline=BORDER, width=5)
    for x in range(40, 940, 60):
        d.line((x, 20, x, 52), fill=(90, 76, 100, 255), width=3)
    register("chop_track", "minigames/chop_track.png", track, note="chopping / frying / boiling track")
    # Drawn at the size the panel shows it, its rim 10 px thick at the sides
    # and 6 px at the top and bottom (the look of the earlier 120-px picture
    # stretched to this width).
    br = new(190, 96)
    d = ImageDraw.Draw(br)
    d.rounded_rectangle((0, 0, 189, 95), 16, fill=(60, 140, 60, 255))
    d.rounded_rectangle((10, 6, 179, 89), 10, fill=(120, 200, 110, 130))
    register("chop_target", "minigames/chop_target.png", br, note="target window the slider must stay in")
    sl = new(48, 120)
    d = ImageDraw.Draw(sl)
    d.polygon([(24, 110), (4, 80), (14, 80), (14, 4), (34, 4), (34, 80), (44, 80)], fill=GOLD, outline=OUTLINE)
    register("chop_slider", "minigames/chop_slider.png", outline_of(sl, OUTLINE, 2), note="the moving marker")


def boiling():
    pot = emoji("1f372", "pot")
    fire = emoji("1f525", "fire")
    frames = []
    for t in range(4):
        f = new(MG, MG)
        paste(f, scaled(fire, 70 + 6 * (t % 2)), MG // 2, 200)
        paste(f, scaled(pot, 190), MG // 2, 116 - (t % 2) * 2)
        d = ImageDraw.Draw(f)
        r = rng(40 + t)
        for i in range(5):
            x, y = 60 + i * 28, 50 - ((t + i) % 4) * 10
            s = 6 + (i % 2) * 3
            d.ellipse((x - s, y - s, x + s, y + s), outline=(255, 255, 255, 220), width=3)
        frames.append(f)
    im, cols = sheet([frames], MG, MG)
    register("boil_pot", "minigames/boil_pot.png", im, cols, 1, [("idle", 0, 3, 0, 8)])
    zones = []
    for lvl, col in ((1, (250, 210, 90, 200)), (2, (250, 150, 60, 200)), (3, (230, 70, 50, 210))):
        z = new(96, 96)
        ImageDraw.Draw(z).rounded_rectangle((0, 0, 95, 95), 14, fill=col, outline=OUTLINE, width=4)
        zones.append(z)
    im, cols = sheet([zones], 96, 96)
    register("boil_zone", "minigames/boil_zone.png", im, cols, 1,
             [("1", 0, 0, 0, 1), ("2", 1, 1, 0, 1), ("3", 2, 2, 0, 1), ("idle", 1, 1, 0, 1)], "idle",
             "heat zone on the track (scaled by the script)")
    labels = []
    for n in range(4):
        lab = new(96, 96)
        d = ImageDraw.Draw(lab)
        d.ellipse((4, 4, 91, 91), fill=PANEL if n else (70, 64, 80, 255), outline=BORDER, width=4)
        for i in range(n):
            fl = scaled(fire, 34)
            paste(lab, fl, 48 + (i - (n - 1) / 2) * 22, 48 + (8 if i % 2 else -6))
        labels.append(lab)
    im, cols = sheet([labels], 96, 96)
    register("boil_heat", "minigames/boil_heat.png", im, cols, 1, [(str(n), n, n, 0, 1) for n in range(4)], "0",
             "heat label and progress display: '0' empty, '1'..'3' flames")
    bub = []
    for t in range(6):
        f = new(96, 96)
        d = ImageDraw.Draw(f)
        for i in range(4):
            y = 90 - ((t * 14 + i * 22) % 90)
            s = 5 + i % 3 * 2
            x = 16 + i * 20 + int(math.sin(t + i) * 4)
            d.ellipse((x - s, y - s, x + s, y + s), fill=(200, 240, 255, 120), outline=(255, 255, 255, 230), width=2)
        bub.append(f)
    im, cols = sheet([bub], 96, 96)
    register("boil_bubbles", "minigames/boil_bubbles.png", im, cols, 1, [("idle", 0, 5, 0, 10)])


def frying():
    # The pan holds only the ingredient being fried: the emoji's egg (its
    # white and its yolk) is left out.
    pan = emoji("1f373", "pan", drop=("#fff", "#ff8e00", "#ffb502"))
    # One pan sheet for every ingredient the frying script can name, three
    # rows each: the still, the turn and the finished dish side by side, then
    # stage 1 and stage 2, which start at column 0 because the script waits
    # for columns 2 and 4 of them.
    rows, anims = [], []
    for n, ing in enumerate(FRY_INGREDIENTS):
        raw, done = raw_picture(ing), cooked_picture(ing)

        def frame(pic, flip=0, sizzle=0):
            f = new(MG, MG)
            p = scaled(pan, 220)
            paste(f, p, MG // 2 + 10, MG // 2 + 20)
            q = scaled(pic, 110)
            if flip:
                q = q.resize((110, max(8, int(110 * abs(math.cos(flip))))), Image.LANCZOS)
            paste(f, q, MG // 2 - 6, MG // 2 + 12 - int(40 * abs(math.sin(flip))))
            d = ImageDraw.Draw(f)
            for i in range(sizzle):
                x = 50 + i * 34
                d.line((x, 60 - i % 2 * 8, x + 8, 46 - i % 2 * 8), fill=(255, 240, 200, 220), width=3)
            return f
        mid = Image.blend(raw, done, 0.5)
        rows += [[frame(raw), frame(done, 0, 2), frame(done, 0, 4), frame(done, 0, 0),
                  frame(outline_of(done, GOLD, 3), 0, 0)],
                 [frame(raw, 0, 2), frame(raw, 0.8, 3), frame(mid, 0, 3)],
                 [frame(mid, 0, 2), frame(mid, 0.8, 3), frame(mid, 1.4, 4), frame(done, 0.6, 3), frame(done, 0, 3)]]
        y = 3 * n
        anims += [(ing + "Off", 0, 0, y, 1), (ing + "Up", 1, 2, y, 6), (ing + "3", 3, 4, y, 4),
                  (ing + "1", 0, 2, y + 1, 8), (ing + "2", 0, 4, y + 2, 8)]
    im, cols = sheet(rows, MG, MG)
    register("fry_pan", "minigames/fry_pan.png", im, cols, len(rows), anims, FRY_INGREDIENTS[0] + "Off",
             "frying main object, three rows per ingredient (%s): '<ing>1' reaches column 2, '<ing>2' column 4 "
             "(the script waits for them)" % ", ".join(FRY_INGREDIENTS))
    lamps = []
    for t in range(12):
        f = new(96, 96)
        d = ImageDraw.Draw(f)
        lit = t / 11.0
        col = tuple(int(70 + (250 - 70) * lit) if i == 0 else int(64 + (200 - 64) * lit) if i == 1 else 70
                    for i in range(3)) + (255,)
        d.ellipse((8, 8, 87, 87), fill=(40, 30, 46, 255), outline=BORDER, width=4)
        d.pieslice((16, 16, 79, 79), -90, -90 + 360 * lit if t else -89, fill=col)
        d.ellipse((30, 30, 65, 65), fill=GOLD if t == 11 else (60, 50, 70, 255), outline=OUTLINE, width=3)
        lamps.append(f)
    im, cols = sheet([lamps], 96, 96)
    register("fry_lamp", "minigames/fry_lamp.png", im, cols, 1,
             [("Off", 0, 0, 0, 1), ("Run", 0, 11, 0, 24), ("On", 11, 11, 0, 1)], "Off",
             "hit lamp; 'Run' must reach column 11, then the script shows 'On'")
    z = new(184, 84)   # the size the panel first draws it
    ImageDraw.Draw(z).rounded_rectangle((0, 0, 183, 83), 14, fill=(250, 170, 60, 170), outline=(200, 90, 30, 255),
                                        width=6)
    register("fry_zone", "minigames/fry_zone.png", z, note="frying target zone (scaled by the script)")


def shared():
    register("minigame_frame", "minigames/minigame_frame.png", panel(1200, 720))
    t = new(380, 100)   # the size the glitch panel's controller draws it
    d = ImageDraw.Draw(t)
    d.rounded_rectangle((0, 0, 379, 99), 18, fill=(40, 30, 46, 255), outline=BORDER, width=4)
    register("timer_frame", "minigames/timer_frame.png", t, note="time bar frame")
    fills = []
    for col in (GREEN, GOLD, RED):
        f = new(64, 32)
        ImageDraw.Draw(f).rectangle((0, 0, 63, 31), fill=col)
        ImageDraw.Draw(f).rectangle((0, 2, 63, 6), fill=(255, 255, 255, 90))
        fills.append(f)
    im, cols = sheet([fills], 64, 32)
    register("bar_fill", "minigames/bar_fill.png", im, cols, 1,
             [("green", 0, 0, 0, 1), ("gold", 1, 1, 0, 1), ("red", 2, 2, 0, 1)], "green",
             "stretchable fill for time and progress bars (crop or scale it)")
    clock = []
    for t in range(4):
        f = new(CELL, CELL)
        pic = scaled(emoji("23f1-fe0f", "stopwatch (timer)"), 96).rotate([0, 6, 0, -6][t], resample=Image.BICUBIC)
        paste(f, pic, CELL // 2, CELL // 2)
        clock.append(f)
    im, cols = sheet([clock], CELL, CELL)
    register("timer_icon", "minigames/timer_icon.png", im, cols, 1, [("idle", 0, 0, 0, 1), ("ring", 0, 3, 0, 12)])
    pf = [new(480, 240)]
    for kind in ("Success", "Failure"):
        for t in range(4):
            f = new(480, 240)
            d = ImageDraw.Draw(f)
            s = [0.7, 1.1, 0.95, 1.0][t]
            w, h = int(420 * s), int(180 * s)
            col = GREEN if kind == "Success" else RED
            d.rounded_rectangle((240 - w // 2, 120 - h // 2, 240 + w // 2, 120 + h // 2), 30, fill=col,
                                outline=OUTLINE, width=6)
            code = "2705" if kind == "Success" else "274c"
            paste(f, scaled(emoji(code, "check / cross (pass, fail)"), int(110 * s)), 240 - int(120 * s), 120)
            text_c(d, (240 + int(50 * s), 118), "GREAT!" if kind == "Success" else "OOPS!", int(90 * s))
            pf.append(f)
    im, cols = sheet([pf[:1] + pf[1:5], pf[:1] + pf[5:9]], 480, 240)
    register("pass_fail", "minigames/pass_fail.png", im, cols, 2,
             [("Off", 0, 0, 0, 1), ("Success", 1, 4, 0, 8), ("Failure", 1, 4, 1, 8)], "Off",
             "result stamp; column 0 is empty")
    cards = []
    for key, code, line1, line2 in (("chop", "1f52a", "HOLD SPACE", "keep the marker in the green"),
                                    ("boil", "1f372", "SPACE", "stop in the right heat"),
                                    ("fry", "1f373", "SPACE", "hit the orange zone"),
                                    ("fix", "1f527", "TYPE THE KEYS", "left to right, in time")):
        c = panel(900, 400, fill=(250, 240, 220, 255))
        d = ImageDraw.Draw(c)
        paste(c, scaled(emoji(code, "instruction cards"), 160), 150, 190)
        d.rounded_rectangle((290, 100, 840, 180), 14, fill=PANEL, outline=OUTLINE, width=4)
        text_c(d, (565, 138), line1, 64, fill=GOLD)
        d.text((295, 240), line2, font=font(48), fill=INK, anchor="lm")
        register("instructions_" + key, "minigames/instructions_%s.png" % key, c,
                 note="instruction card (hidden by the cook button)")


KEYS = [chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) != "O"] + [str(n) for n in range(1, 10)]


def fixing():
    register("fix_panel", "glitch/fix_panel.png", panel(1300, 700, "FIX THE GLITCH"))
    # The panel draws each tile 0.3231 x 0.4 cells (39 x 48 px at 1920 x
    # 1080), so the frames are drawn at that size, with capitals 30 px tall.
    tw, th = TILE
    f52 = font(52)
    cap = ImageDraw.Draw(new(1, 1)).textbbox((0, 0), "H", font=f52, anchor="lt")
    rows = []
    for pressed in (False, True):
        row = []
        for k in KEYS:
            f = new(tw, th)
            d = ImageDraw.Draw(f)
            oy = 3 if pressed else 0
            d.rounded_rectangle((0, 5, tw - 1, th - 1), 7, fill=OUTLINE)
            d.rounded_rectangle((0, oy, tw - 1, th - 6 + oy), 7, fill=(130, 230, 250, 255) if pressed else CREAM,
                                outline=OUTLINE, width=2)
            # Centred on the capitals' box, so a Q's tail hangs below.
            x0, _, x1, _ = d.textbbox((0, 0), k, font=f52, anchor="lt")
            d.text(((tw - (x1 - x0)) / 2 - x0, (th - 6 - (cap[3] - cap[1])) / 2 - cap[1] + oy), k, font=f52,
                   fill=INK, anchor="lt")
            row.append(f)
        rows.append(row)
    im, cols = sheet(rows, tw, th)
    register("fix_tiles", "glitch/fix_tiles.png", im, cols, 2,
             [(k, i, i, 0, 1) for i, k in enumerate(KEYS)] + [(k + "Click", i, i, 1, 1) for i, k in enumerate(KEYS)],
             "A", "key tiles A-Z without O and 1-9 at the size they are drawn (%d x %d frames); '<k>Click' pressed"
             % TILE)
    lv = []
    for n in range(6):
        f = new(CELL, CELL)
        d = ImageDraw.Draw(f)
        d.rounded_rectangle((4, 4, CELL - 5, CELL - 5), 18, fill=PANEL, outline=BORDER, width=4)
        for i in range(5):
            on = i < n
            d.rectangle((18 + i * 18, 84 - i * 12, 30 + i * 18, 96), fill=(90, 240, 255, 255) if on else
                        (70, 60, 80, 255), outline=OUTLINE, width=2)
        lv.append(f)
    im, cols = sheet([lv], CELL, CELL)
    register("glitch_level", "glitch/glitch_level.png", im, cols, 1, [(str(n), n, n, 0, 1) for n in range(6)], "0",
             "glitch level display")
    register("fix_slider_panel", "glitch/fix_slider_panel.png", panel(1032, 580, fill=(30, 40, 60, 245)),
             note="rising panel of the opening animation (4.3 x 2.42 cells)")
    register("fix_bar_panel", "glitch/fix_bar_panel.png", panel(1032, 200, fill=(30, 40, 60, 245)),
             note="sinking panel of the opening animation")
    gl = []
    for t in range(4):
        f = new(480, 270)
        d = ImageDraw.Draw(f)
        r = rng(500 + t)
        for i in range(18):
            x, y = r.randint(0, 460), r.randint(0, 260)
            w, h = r.randint(20, 120), r.randint(3, 14)
            c = r.choice([(90, 240, 255, 110), (255, 60, 140, 110), (255, 255, 255, 70), (0, 0, 0, 90)])
            d.rectangle((x, y, x + w, y + h), fill=c)
        gl.append(f)
    im, cols = sheet([gl], 480, 270)
    register("glitch_overlay", "glitch/glitch_overlay.png", im, cols, 1, [("idle", 0, 3, 0, 12)],
             note="bands of colour for the entity named \"glitch\" (the shader draws the live glitch over it)")
    icon = []
    for t in range(4):
        f = new(CELL, CELL)
        pic = outline_of(scaled(emoji("1f916", "robot (glitch source)"), 88), (90, 240, 255, 255), 3)
        paste(f, pic, CELL // 2 + [0, 3, -3, 0][t], CELL // 2)
        if t % 2:
            ImageDraw.Draw(f).rectangle((10, 40 + t * 6, 110, 46 + t * 6), fill=(255, 60, 140, 160))
        icon.append(f)
    im, cols = sheet([icon], CELL, CELL)
    register("glitch_source", "glitch/glitch_source.png", im, cols, 1, [("idle", 0, 3, 0, 8)])


# ---------------------------------------------------------------- end screens
EW, EH = 480, 270


def kitchen_scene(t=0):
    f = new(EW, EH, (238, 222, 190, 255))
    d = ImageDraw.Draw(f)
    for y in range(110, EH, 20):
        for x in range(0, EW, 20):
            if (x // 20 + y // 20) % 2:
                d.rectangle((x, y, x + 19, y + 19), fill=(220, 196, 156, 255))
    d.rectangle((0, 0, EW, 100), fill=(120, 150, 160, 255))
    d.rectangle((0, 88, EW, 112), fill=(170, 112, 70, 255))
    d.line((0, 88, EW, 88), fill=OUTLINE, width=2)
    d.line((0, 112, EW, 112), fill=OUTLINE, width=2)
    for x, code in ((90, "1f372"), (240, "1f373"), (390, "1f52a")):
        paste(f, scaled(emoji(code, "end screens"), 36), x, 78)
    return f


def headline(f, title, sub, colour):
    """The banner at the top of an end screen saying what happened: a title
    and a line under it, in hard-edged pixel letters (the frame is shown
    four times enlarged), clear of the prompt at the bottom."""
    d = ImageDraw.Draw(f)
    d.fontmode = "1"
    d.rounded_rectangle((8, 4, EW - 9, 60), 8, fill=PANEL, outline=BORDER, width=3)
    d.text((EW // 2 + 1, 23), title, font=font(32), fill=OUTLINE, anchor="mm")
    d.text((EW // 2, 22), title, font=font(32), fill=colour, anchor="mm")
    d.text((EW // 2, 47), sub, font=font(18), fill=CREAM, anchor="mm")
    return f


WIN_HEADLINE = ("ORDER UP - YOU WON!", "Every dish served, and the critic wants seconds.", GOLD)
QEL_HEADLINE = ("THE QEL BOILED OVER!", "The meter filled before the dishes went out.", (255, 150, 220, 255))
GLITCH_HEADLINE = ("THE GLITCHES TOOK OVER!", "A repair failed and the kitchen went haywire.",
                   (110, 240, 255, 255))


def chef_small(body, **kw):
    return chef_frame(body, **kw).resize((96, 120), Image.LANCZOS)


def confetti(f, t, seed):
    d = ImageDraw.Draw(f)
    r = rng(seed)
    for i in range(60):
        x0, sp = r.randint(0, EW), r.uniform(6, 14)
        y = (r.randint(-EH, 0) + t * sp) % (EH + 20) - 10
        x = x0 + math.sin(t * 0.6 + i) * 8
        c = r.choice([RED, GOLD, GREEN, BLUE, PINK, CREAM])
        d.rectangle((x, y, x + 4, y + 6 if (t + i) % 2 else y + 3), fill=c)


def win_screen():
    cook = emoji("1f9d1-200d-1f373", "cook")
    stars = emoji("2728", "sparkles")
    intro, loop = [], []
    for t in range(16):
        f = kitchen_scene()
        d = ImageDraw.Draw(f)
        grow = min(1.0, t / 8)
        hop = int(abs(math.sin(t * 0.8)) * 14)
        paste(f, chef_small(cook, hop=hop // 2, holding=t > 8), EW // 2, 180 - hop)
        if t >= 4:
            r = int(150 * grow)
            for i in range(12):
                a = i * math.pi / 6 + t * 0.1
                d.line((EW // 2, 150, EW // 2 + math.cos(a) * r, 150 + math.sin(a) * r), fill=(255, 236, 150, 120),
                       width=6)
        if t >= 8:
            confetti(f, t - 8, 77)
        if t >= 10:
            paste(f, scaled(stars, 40 + (t % 2) * 8), 130, 120)
            paste(f, scaled(stars, 48 - (t % 2) * 8), 350, 110)
        if t >= 8:
            headline(f, *WIN_HEADLINE)
        intro.append(f)
    for t in range(8):
        f = kitchen_scene()
        hop = int(abs(math.sin(t * math.pi / 4)) * 16)
        paste(f, chef_small(cook, hop=hop // 2, holding=True, sparkle=t), EW // 2, 180 - hop)
        confetti(f, t + 8, 77)
        paste(f, scaled(stars, 40 + (t % 2) * 8), 130, 120)
        paste(f, scaled(stars, 48 - (t % 2) * 8), 350, 110)
        paste(f, scaled(emoji("1f389", "party popper (win)"), 56).rotate(10), 80, 200)
        paste(f, scaled(emoji("1f38a", "confetti ball (win)"), 56), 400, 200)
        loop.append(headline(f, *WIN_HEADLINE))
    im, cols = sheet([intro, loop], EW, EH)
    register("win_screen", "endscreens/win_screen.png", im, cols, 2,
             [("WinAnim", 0, 15, 0, 10), ("WinAnimLoop", 0, 7, 1, 10)], "WinAnim",
             "entity 0 of the win screen: the intro passes column 15, then 'WinAnimLoop'")


def qel_screen():
    cook = emoji("1f9d1-200d-1f373", "cook")
    intro, loop = [], []
    for t in range(23):
        f = kitchen_scene()
        d = ImageDraw.Draw(f)
        fill = min(1.0, t / 14)
        if t <= 12:
            d.rounded_rectangle((60, 16, 420, 44), 8, fill=PANEL, outline=BORDER, width=3)
            d.rounded_rectangle((64, 20, 64 + int(352 * fill), 40), 6, fill=RED if fill > 0.7 else PINK)
        if t > 12:
            level = int((t - 12) * 22)
            d.rectangle((0, EH - level, EW, EH), fill=(214, 84, 170, 200))
            for x in range(0, EW, 24):
                d.ellipse((x, EH - level - 6 + (x // 24 + t) % 3 * 2, x + 24, EH - level + 6), fill=(234, 120, 200, 220))
            for i in range(min(12, t - 12)):
                y = 44 + ((t - 12) * 18 + i * 11) % (EH - 44)
                d.ellipse((80 + i * 26, y, 92 + i * 26, y + 12), fill=(214, 84, 170, 220))
        scared = t > 8
        c = chef_small(cook, bob=(t % 2) * 2 if scared else 0)
        paste(f, c, EW // 2 + (((t % 2) * 4 - 2) if scared else 0), 180)
        if t > 12:
            headline(f, *QEL_HEADLINE)
        intro.append(f)
    for t in range(8):
        f = kitchen_scene()
        d = ImageDraw.Draw(f)
        d.rectangle((0, 0, EW, EH), fill=(214, 84, 170, 215))
        for x in range(0, EW, 24):
            d.ellipse((x, 6 + (x // 24 + t) % 3 * 3, x + 24, 22), fill=(234, 120, 200, 255))
        c = alpha_mul(chef_small(cook, rot=[0, 8, 0, -8][t % 4]), 0.9)
        paste(f, c, EW // 2, 160 + [0, -4, -6, -4, 0, 2, 4, 2][t])
        for i in range(6):
            y = (EH - (t * 14 + i * 47) % EH)
            d.ellipse((40 + i * 76, y, 52 + i * 76, y + 12), outline=(255, 220, 250, 255), width=2)
        loop.append(headline(f, *QEL_HEADLINE))
    im, cols = sheet([intro, loop], EW, EH)
    register("qelbar_lose_screen", "endscreens/qelbar_lose_screen.png", im, cols, 2,
             [("QelbarLoseAnim", 0, 22, 0, 10), ("QelbarLoseAnimLoop", 0, 7, 1, 8)], "QelbarLoseAnim",
             "entity 0 of the qel loss: the meter overflows; the intro passes column 22, then the loop")


def glitch_blocks(f, t, seed, amount):
    out = f.copy()
    r = rng(seed + t)
    for i in range(int(amount)):
        x, y = r.randint(0, EW - 40), r.randint(0, EH - 20)
        w, h = r.randint(16, 90), r.randint(6, 30)
        block = f.crop((x, y, x + w, y + h))
        out.paste(block, (x + r.randint(-30, 30), y + r.randint(-6, 6)))
    red = tint(out, (255, 40, 90), 0.9)
    blue = tint(out, (40, 220, 255), 0.9)
    shift = int(min(8, amount / 4))
    res = new(EW, EH, (0, 0, 0, 255))
    res.alpha_composite(alpha_mul(red, 0.5), (shift, 0))
    res.alpha_composite(alpha_mul(blue, 0.5), (max(0, -shift), 0), (shift, 0))
    res.alpha_composite(alpha_mul(out, 0.75))
    return res


# The rows of the end screens' "Press Enter" prompt, in frame pixels (a
# quarter of the window's): its letters take window y 1006 to 1041.
PROMPT_ROWS = (248, 264)


def glitch_screen():
    cook = emoji("1f9d1-200d-1f373", "cook")
    robot = emoji("1f916", "robot")
    cols = 12
    intro, anim2, loop = [], [], []
    for t in range(cols):
        f = kitchen_scene()
        paste(f, chef_small(cook), EW // 2, 180)
        intro.append(glitch_blocks(f, t, 900, t * 3))
    for t in range(9):
        f = kitchen_scene()
        paste(f, chef_small(back_view(cook)), EW // 2, 180)
        g = glitch_blocks(f, t, 950, 36 + t * 3)
        d = ImageDraw.Draw(g)
        for y in range(0, EH, 6):
            d.line((0, y, EW, y), fill=(0, 0, 0, 60 + t * 10))
        paste(g, outline_of(scaled(robot, 40 + t * 10), (90, 240, 255, 255), 2), EW // 2, 120)
        anim2.append(headline(g, *GLITCH_HEADLINE))
    for t in range(8):
        f = new(EW, EH, (16, 10, 24, 255))
        d = ImageDraw.Draw(f)
        r = rng(990 + t)
        for i in range(30):
            x, y = r.randint(0, EW), r.randint(0, EH)
            x1, y1 = x + r.randint(10, 80), y + r.randint(2, 10)
            colour = r.choice([(90, 240, 255, 200), (255, 60, 140, 200), (60, 50, 80, 255)])
            # The screen writes "Press Enter ..." over the loop (window y
            # 1000, 64 px): no bar crosses that strip.
            for top, bottom in ((y, min(y1, PROMPT_ROWS[0] - 1)), (max(y, PROMPT_ROWS[1] + 1), y1)):
                if top <= bottom:
                    d.rectangle((x, top, x1, bottom), fill=colour)
        paste(f, outline_of(scaled(robot, 120), (90, 240, 255, 255), 3), EW // 2 + r.randint(-4, 4), 140)
        loop.append(headline(f, *GLITCH_HEADLINE))
    im, ncols = sheet([intro, anim2, loop], EW, EH)
    assert ncols == cols
    register("glitch_lose_screen", "endscreens/glitch_lose_screen.png", im, ncols, 3,
             [("GlitchLoseAnim", 0, cols - 1, 0, 10), ("GlitchLoseAnim2", 0, 8, 1, 10),
              ("GlitchLoseAnimLoop", 0, 7, 2, 10)], "GlitchLoseAnim",
             "entity 0 of the glitch loss: the intro runs to column 11 = mMaxX - 1, 'GlitchLoseAnim2' through "
             "column 8, the loop only over columns 0-7 (never 11)")


def minigames():
    chopping()
    boiling()
    frying()
    shared()
    fixing()
    win_screen()
    qel_screen()
    glitch_screen()
