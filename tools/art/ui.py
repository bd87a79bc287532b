"""Interface art: menu background and title, buttons (normal, hover,
pressed), panels, the how-to-play and credits pages, the volume slider, the
cursor, the task list, the qel meter, the three cooking minigames and the
glitch-fixing panel. Words the game prints itself are not drawn here; button
labels and page texts are, because the menu draws no text of its own."""
import os

from PIL import Image, ImageDraw, ImageFont

from common import (ROOT, CELL, OUTLINE, INK, CREAM, PANEL, PANEL_L, BORDER, ACCENT, ACCENT_D, GOLD, GREEN, RED,
                    BLUE, PINK, WOOD, WOOD_D, new, emoji, scaled, paste, tint, brightness, shadow, register,
                    sheet, rng, outline_of, alpha_mul, two_tone_box, ScaledDraw)
from kitchen import INGREDIENTS, raw_picture

FONTS = os.path.join(ROOT, "resources", "fonts")


def font(size, face="VT323.ttf"):
    return ImageFont.truetype(os.path.join(FONTS, face), size)


def text_c(d, xy, s, size, fill=CREAM, face="VT323.ttf", shadow_c=OUTLINE):
    f = font(size, face)
    if shadow_c:
        d.text((xy[0] + 2, xy[1] + 3), s, font=f, fill=shadow_c, anchor="mm")
    d.text(xy, s, font=f, fill=fill, anchor="mm")


def panel(w, h, title=None, fill=PANEL):
    im = new(w, h)
    d = ImageDraw.Draw(im)
    d.rounded_rectangle((6, 10, w - 1, h - 1), 22, fill=(0, 0, 0, 90))
    d.rounded_rectangle((0, 0, w - 7, h - 11), 22, fill=fill, outline=BORDER, width=5)
    d.rounded_rectangle((10, 10, w - 17, h - 21), 16, outline=(120, 100, 130, 255), width=2)
    if title:
        d.rounded_rectangle((w // 2 - 220, 24, w // 2 + 214, 92), 14, fill=ACCENT, outline=OUTLINE, width=4)
        text_c(d, (w // 2 - 3, 56), title, 56)
    return im


def close_hint(im, y, before, key, after="to close"):
    """How to close a panel, centred on row y: "<before> [key] <after>",
    with the key in a gold cap like the key names of the how-to-play page."""
    d = ImageDraw.Draw(im)
    f = font(46)
    bw, kw, aw = d.textlength(before, font=f), d.textlength(key, font=f) + 36, d.textlength(after, font=f)
    x = (im.size[0] - 7 - bw - kw - aw - 32) / 2
    d.text((x, y), before, font=f, fill=CREAM, anchor="lm")
    x += bw + 16
    d.rounded_rectangle((x, y - 30, x + kw, y + 30), 10, fill=GOLD, outline=BORDER, width=3)
    d.text((x + kw / 2, y), key, font=f, fill=INK, anchor="mm")
    d.text((x + kw + 16, y), after, font=f, fill=CREAM, anchor="lm")


def button_frames(label, w=360, h=96, icon=None, k=1):
    """The three states of a button laid out on a w x h grid and drawn k
    times that size."""
    frames = []
    for state in range(3):   # 0 normal, 1 hover (lit, raised), 2 pressed (pushed down)
        im = new(round(w * k), round(h * k))
        d = ScaledDraw(im, k)
        top = 8 if state == 2 else 0
        face = [(244, 196, 120, 255), (255, 222, 150, 255), (226, 170, 96, 255)][state]
        d.rounded_rectangle((0, 10, w - 1, h - 1), 18, fill=OUTLINE)
        d.rounded_rectangle((0, top, w - 1, h - 11 + top), 18, fill=face, outline=OUTLINE, width=4)
        d.rounded_rectangle((12, top + 8, w - 13, top + 14), 3, fill=(255, 240, 210, 255))
        if state == 1:
            d.rounded_rectangle((-0, top, w - 1, h - 11 + top), 18, outline=(255, 250, 220, 255), width=2)
        x = w // 2
        if icon is not None:
            paste(im, scaled(icon, round(56 * k)), 46 * k, ((h - 11) // 2 + top) * k)
            x += 24
        text_c(d.d, (x * k, ((h - 11) // 2 + top - 2) * k), label, round(54 * k), fill=INK, shadow_c=None)
        frames.append(im)
    return frames


BUTTONS = [("new_game", "NEW GAME"), ("how_to_play", "HOW TO PLAY"), ("credits", "CREDITS"), ("volume", "VOLUME"),
           ("exit", "EXIT"), ("yes", "YES"), ("no", "NO"), ("resume", "RESUME"), ("main_menu", "MAIN MENU"),
           ("back", "BACK")]
BUTTON_ANIMS = [("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1), ("Down", 2, 2, 0, 1)]


# Buttons only the main menu shows, 1.125 times the others' size (405 x 108):
# drawn at that size.
MENU_ONLY = {"new_game", "how_to_play", "credits", "volume"}


def buttons():
    for key, label in BUTTONS:
        k = 1.125 if key in MENU_ONLY else 1
        frames = button_frames(label, k=k)
        im, cols = sheet([frames], *frames[0].size)
        register("button_" + key, "ui/button_%s.png" % key, im, cols, 1, BUTTON_ANIMS, "notPressed",
                 "menu button: notPressed normal, Pressed lit (selection, hover, held), Down pushed")
    for key, label, code, use in (("cook", "COOK", "1f373", "pan (cook button)"),
                                  ("pickup", "PICK UP", "1f44b", "hand (pick-up button)"),
                                  ("fix", "FIX", "1f527", "wrench (fix button)")):
        im, cols = sheet([button_frames(label, 300, 96, emoji(code, use))], 300, 96)
        register("button_" + key, "ui/button_%s.png" % key, im, cols, 1, BUTTON_ANIMS, "notPressed")
    small = []
    for sym in ("<", ">", "x"):
        small.append([f for f in button_frames(sym, 96, 96)])
    im, cols = sheet(small, 96, 96)
    register("button_small", "ui/button_small.png", im, cols, 3,
             [("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1), ("leftNotPressed", 0, 0, 0, 1),
              ("leftPressed", 1, 1, 0, 1), ("rightNotPressed", 0, 0, 1, 1), ("rightPressed", 1, 1, 1, 1),
              ("closeNotPressed", 0, 0, 2, 1), ("closePressed", 1, 1, 2, 1)], "notPressed",
             "small square buttons: row 0 '<', row 1 '>', row 2 'x'; one sheet per entity needs only its row's "
             "notPressed/Pressed, so entity files point notPressed/Pressed at the row they want")


def menu(k=2):
    """The menu background, laid out on a 960 x 540 grid and drawn k times
    that (the screen's size), and the title, drawn at the size the menu
    shows it (1200 x 346)."""
    w, h = 960, 540
    im = new(w * k, h * k, (250, 214, 160, 255))
    d = ScaledDraw(im, k)
    for y in range(0, h, 40):
        for x in range(0, w, 40):
            if (x // 40 + y // 40) % 2:
                d.rectangle((x, y, x + 40 - 1 / k, y + 40 - 1 / k), fill=(242, 200, 142, 255))
    r = rng(11)
    for i in range(16):
        code = ["1f35c", "1f969", "1f9c4", "1f990", "1f35a", "1f96c", "1f357", "1f955"][i % 8]
        pic = alpha_mul(scaled(emoji(code, "menu background pattern"), 64 * k), 0.35)
        paste(im, pic.rotate(r.randint(-20, 20), resample=Image.BICUBIC),
              (60 + (i % 8) * 120 + (i // 8) * 60) * k, (90 + (i // 8) * 360) * k)
    d.rounded_rectangle((-10, 430, w + 10, h + 10), 10, fill=WOOD, outline=OUTLINE, width=4)
    d.rectangle((0, 432, w, 450), fill=CREAM)
    register("menu_bg", "ui/menu_bg.png", im, note="main menu background (16 x 9 cells, drawn 1:1)")
    # Title: the game's name as art, with the steaming bowl.
    k = 4 / 3
    t = new(1200, 347)
    d = ScaledDraw(t, k)
    f = font(round(200 * k))
    for dx, dy in ((6, 8), (4, 6)):
        d.d.text(((450 + dx) * k, (120 + dy) * k), "VORNHALE", font=f, fill=OUTLINE, anchor="mm")
    d.d.text((450 * k, 120 * k), "VORNHALE", font=f, fill=(255, 236, 190, 255), anchor="mm",
             stroke_width=round(5 * k), stroke_fill=ACCENT_D)
    d.d.text((450 * k, 120 * k), "VORNHALE", font=f, fill=(255, 236, 190, 255), anchor="mm")
    d.rounded_rectangle((250, 200, 650, 250), 12, fill=ACCENT, outline=OUTLINE, width=4)
    text_c(d.d, (450 * k, 224 * k), "a glitchy kitchen", round(44 * k))
    bowl = scaled(emoji("1f35c", "steaming bowl (title)"), round(96 * k))
    paste(t, bowl, 60 * k, 120 * k)
    paste(t, bowl.transpose(0), 840 * k, 120 * k)
    register("title", "ui/title.png", t, note="title art, drawn at the size the menu shows it")


def pages():
    w, h = 1400, 860
    htp = panel(w, h, "HOW TO PLAY")
    d = ImageDraw.Draw(htp)
    lines = [("W A S D / ARROWS", "walk around the kitchen"), ("F", "pick up and put down"),
             ("SPACE", "cook: take from crates, use stations, serve"), ("ESC", "pause the game"),
             ("", ""), ("", "Cook the dishes on the task list and serve"),
             ("", "them at the plating table before the qel meter"), ("", "fills. Fix glitches with the FIX button.")]
    for i, (k, v) in enumerate(lines):
        y = 160 + i * 78
        if k:
            d.rounded_rectangle((70, y - 30, 480, y + 30), 10, fill=PANEL_L, outline=BORDER, width=3)
            text_c(d, (275, y), k, 46, fill=GOLD)
            d.text((520, y), v, font=font(48), fill=CREAM, anchor="lm")
        elif v:
            d.text((110, y), v, font=font(46), fill=CREAM, anchor="lm")
    close_hint(htp, 790, "Press", "ESC")
    cr = panel(w, h, "CREDITS")
    d = ImageDraw.Draw(cr)
    lines = ["VORNHALE - a game and its engine, ombrelune", "",
             "Food, people and object pictures: Noto Emoji by Google,",
             "  Apache License 2.0 (SVG, package @iconify-json/noto 1.2.9)",
             "Fonts: VT323 by Peter Hull, DotGothic16 by Fontworks,",
             "  Sixtyfour by Jens Kutilek - SIL Open Font License 1.1",
             "Everything else drawn and composed by our own generators", "", "Thank you for playing!"]
    for i, s in enumerate(lines):
        d.text((80, 160 + i * 70), s, font=font(46), fill=GOLD if i in (0, 8) else CREAM, anchor="lm")
    close_hint(cr, 790, "Press", "ESC")
    im, cols = sheet([[htp], [cr]], w, h)
    register("htp_credits", "ui/htp_credits.png", im, cols, 2, [("htp", 0, 0, 0, 1), ("credits", 0, 0, 1, 1)],
             "htp", "how-to-play and credits pages of one panel")


def panels():
    register("panel_pause", "ui/panel_pause.png", panel(720, 620, "PAUSED"))
    for key, title, q in (("panel_quit", "EXIT", "Quit the game?"), ("panel_mainmenu", "MAIN MENU",
                                                                     "Back to the main menu?"),
                          ("panel_tutorial", "TUTORIAL", "Play the tutorial?")):
        p = panel(820, 440, title)
        text_c(ImageDraw.Draw(p), (407, 180), q, 64)
        register(key, "ui/%s.png" % key, p, note="confirmation panel; yes/no buttons sit at y ~300 of it")
    # The track sits 190 px and the back button 340 px below the panel's top.
    p = panel(900, 420, "VOLUME")
    close_hint(p, 258, "Click", "BACK")
    register("panel_volume", "ui/panel_volume.png", p)
    tr = new(520, 48)
    d = ImageDraw.Draw(tr)
    d.rounded_rectangle((0, 8, 519, 40), 16, fill=(30, 24, 36, 255), outline=BORDER, width=4)
    for x in range(40, 500, 48):
        d.line((x, 16, x, 32), fill=(110, 96, 120, 255), width=3)
    register("slider_track", "ui/slider_track.png", tr, note="volume track; 480 px of travel")
    knob = []
    for st in range(2):
        k = new(64, 64)
        d = ImageDraw.Draw(k)
        d.ellipse((4, 8, 60, 62), fill=OUTLINE)
        d.ellipse((4, 2 + st * 4, 60, 56 + st * 4), fill=GOLD if st == 0 else (255, 226, 130, 255),
                  outline=OUTLINE, width=4)
        d.ellipse((18, 12 + st * 4, 30, 22 + st * 4), fill=(255, 250, 220, 255))
        knob.append(k)
    im, cols = sheet([knob], 64, 64)
    register("slider_knob", "ui/slider_knob.png", im, cols, 1, BUTTON_ANIMS[:2], "notPressed")
    # The tutorial's pointer arrow (laid out on a 96-px grid, drawn at the
    # 120 px the tutorial shows it) and backdrop.
    arrows = []
    k = 1.25
    for t in range(4):
        a = new(120, 120)
        d = ScaledDraw(a, k)
        y = [0, 6, 10, 6][t]
        d.polygon([(48, 88 - 10 + y), (12, 44 + y), (34, 44 + y), (34, 6 + y), (62, 6 + y), (62, 44 + y), (84, 44 + y)],
                  fill=GOLD, outline=OUTLINE)
        arrows.append(outline_of(a, OUTLINE, 3))
    im, cols = sheet([arrows], 120, 120)
    register("pointer_arrow", "ui/pointer_arrow.png", im, cols, 1, [("idle", 0, 3, 0, 8)])
    register("backdrop", "ui/backdrop.png", new(64, 36, (20, 14, 28, 170)), note="translucent dimmer, stretch over "
                                                                                    "the screen")
    dpad()


def dpad():
    names = ["0", "U", "D", "L", "R", "UR", "UL", "DR", "DL"]
    frames = []
    for n in names:
        im = new(192, 192)
        d = ImageDraw.Draw(im)
        for key, (x, y), sym in (("U", (64, 0), "^"), ("D", (64, 128), "v"), ("L", (0, 64), "<"), ("R", (128, 64), ">")):
            on = key in n
            d.rounded_rectangle((x + 2, y + 6, x + 62, y + 62), 10, fill=OUTLINE)
            oy = 4 if on else 0
            d.rounded_rectangle((x + 2, y + oy, x + 62, y + 56 + oy), 10, fill=GOLD if on else CREAM, outline=OUTLINE,
                                width=3)
            text_c(d, (x + 32, y + 26 + oy), sym, 44, fill=INK, shadow_c=None)
        frames.append(im)
    im, cols = sheet([frames], 192, 192)
    register("dpad", "ui/dpad.png", im, cols, 1, [(n, i, i, 0, 1) for i, n in enumerate(names)], "0",
             "direction-pad display")


def cursor():
    """The 32 x 32 mouse cursor: a warm arrow with a dark outline, hot spot at
    the top-left pixel (pixel-for-pixel the earlier hand-drawn cursor)."""
    fill, edge = (250, 214, 160, 255), (40, 24, 20, 255)

    def inside(x, y):
        if y < 22 and x <= y * 0.62:
            return True
        return 10 <= y < 30 and 6 + (y - 10) * 0.35 <= x <= 10 + (y - 10) * 0.35 and y >= 16
    im = new(32, 32)
    px = im.load()
    for y in range(32):
        for x in range(32):
            if inside(x, y):
                e = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                px[x, y] = edge if e else fill
    register("cursor", "cursor.png", im, note="custom cursor (config 'customCursor'), hot spot 0,0")


def tasks():
    card = panel(440, 250, fill=(250, 240, 220, 255))   # the size the HUD draws it
    register("task_card", "ui/task_card.png", card, note="task-list card; the game prints 'TASKS LEFT' and the count")
    frames = [new(CELL, CELL)]
    for ing in INGREDIENTS:
        f = new(CELL, CELL)
        paste(f, outline_of(scaled(raw_picture(ing), 88), (255, 250, 240, 255), 3), CELL // 2, CELL // 2)
        frames.append(f)
    im, cols = sheet([frames], CELL, CELL)
    register("task_ingredient", "ui/task_ingredient.png", im, cols, 1,
             [("none", 0, 0, 0, 1)] + [(ing, i + 1, i + 1, 0, 1) for i, ing in enumerate(INGREDIENTS)], "none")
    frames = [new(CELL, CELL)]
    for code, use in (("1f373", "pan (fry)"), ("1f372", "pot (boil)"), ("1f52a", "knife (slice)")):
        f = new(CELL, CELL)
        d = ImageDraw.Draw(f)
        d.ellipse((6, 6, CELL - 7, CELL - 7), fill=(255, 236, 200, 255), outline=OUTLINE, width=4)
        paste(f, scaled(emoji(code, use), 80), CELL // 2, CELL // 2)
        frames.append(f)
    im, cols = sheet([frames], CELL, CELL)
    register("task_cooking", "ui/task_cooking.png", im, cols, 1,
             [("none", 0, 0, 0, 1), ("fry", 1, 1, 0, 1), ("boil", 2, 2, 0, 1), ("slice", 3, 3, 0, 1)], "none")


def qel():
    fr = new(640, 96)
    d = ImageDraw.Draw(fr)
    d.rounded_rectangle((0, 0, 639, 95), 20, fill=PANEL, outline=BORDER, width=5)
    d.rounded_rectangle((96, 26, 620, 70), 12, fill=(24, 18, 30, 255), outline=OUTLINE, width=3)
    paste(fr, scaled(emoji("1f35c", "bowl (qel meter)"), 64), 50, 48)
    register("qel_frame", "ui/qel_frame.png", fr, note="qel meter frame; the bar fills x 100..616")
    bars = []
    bw = 1112   # the bar's length when the meter is full
    for col, hi in ((PINK, (240, 150, 210, 255)), (RED, (255, 150, 130, 255))):
        row = []
        for t in range(4):
            b = new(bw, 40)
            d = ImageDraw.Draw(b)
            d.rounded_rectangle((0, 0, bw - 1, 39), 10, fill=col)
            for x in range(-40 + t * 12, bw, 48):
                d.polygon([(x, 0), (x + 20, 0), (x + 40, 39), (x + 20, 39)], fill=hi)
            d.rectangle((6, 4, bw - 7, 9), fill=(255, 255, 255, 90))
            row.append(b)
        bars.append(row)
    im, cols = sheet(bars, bw, 40)
    register("qel_bar", "ui/qel_bar.png", im, cols, 2, [("Blue", 0, 3, 0, 8), ("Red", 0, 3, 1, 12)], "Blue",
             "fill of the qel meter, as long as the full meter (scaled down by the script); 'Blue' calm (pink), "
             "'Red' high")
    faces = []
    for code in ("1f60c", "1f62c", "1f631"):
        f = new(CELL, CELL)
        d = ImageDraw.Draw(f)
        d.ellipse((4, 4, CELL - 5, CELL - 5), fill=PANEL, outline=BORDER, width=4)
        paste(f, scaled(emoji(code, "faces (qel level)"), 80), CELL // 2, CELL // 2)
        faces.append(f)
    im, cols = sheet([faces], CELL, CELL)
    register("qel_level", "ui/qel_level.png", im, cols, 1, [("0", 0, 0, 0, 1), ("1", 1, 1, 0, 1), ("2", 2, 2, 0, 1)],
             "0", "qel level face")
    gr = [new(CELL, CELL)]
    for s, c in (("+", RED), ("-", GREEN)):
        f = new(CELL, CELL)
        d = ImageDraw.Draw(f)
        d.ellipse((14, 14, CELL - 15, CELL - 15), fill=c, outline=OUTLINE, width=5)
        text_c(d, (CELL // 2, CELL // 2 - 4), s, 110, fill=CREAM)
        gr.append(f)
    im, cols = sheet([gr], CELL, CELL)
    register("qel_grader", "ui/qel_grader.png", im, cols, 1,
             [("Default", 0, 0, 0, 1), ("Increase", 1, 1, 0, 1), ("Decrease", 2, 2, 0, 1)], "Default",
             "grade that flies to the meter: Increase adds qel, Decrease removes it")
    ov = new(1920, 1080)   # drawn at the screen's size
    d = ImageDraw.Draw(ov)
    for i in range(96):
        d.rectangle((i, i, 1919 - i, 1079 - i), outline=(220, 40, 60, int(150 * (1 - i / 96))))
    register("qel_overlay", "ui/qel_overlay.png", ov, note="red vignette shown while the meter is high")
