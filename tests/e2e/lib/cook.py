#!/usr/bin/python3
"""Plays one kitchen level to its end as a person would, from what the
screen shows: reads the dish the task card asks for, takes the ingredient
from its crate, cooks it at its station (winning the minigame), serves it on
the plating table, and repairs every glitch that comes up by typing its
tiles. Keys go at a human pace (each held at least 100 ms, at least 250 ms
from one key's release to the next press) and every decision starts from a
fresh screenshot.

    cook.py WID RUN_DIR LEVEL SCREENS PERF_LOG END_STATE

Where things are comes from the level's entity file in RUN_DIR (crates,
stations, tables, counters, HUD pictures), the dish count from its tuning
file. Exits 0 once END_STATE's first frame is logged with every dish served
at a qel meter of at most 70 % and no repair failed; otherwise prints the
step, what it waited for and what it saw last, keeps the screenshot, and
exits 1."""
import json
import os
import sys
import time
from collections import deque

import numpy as np
from PIL import Image
from Xlib import X, display

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chop  # noqa: E402  (the chopping readings)
import fix  # noqa: E402  (the glitch tiles)
import pace  # noqa: E402
import tap  # noqa: E402  (the frying player)

CELL = 120.0           # world pixels per cell
ZOOM_CELL = 84.0       # window pixels per cell at the kitchens' zoom
CX, CY = 960, 540      # the chef, in window pixels from the top left
SURROUND = np.array((30, 24, 34))
PANEL = (520, 200, 1400, 760)      # where the minigame panels show
HANDS = (920, 430, 1000, 490)      # what the chef carries, above its head
MAX_QEL = 70.0
SPEED = 4.0            # the chef's walk, cells a second

screen = display.Display()
root = screen.screen().root


class Failed(Exception):
    pass


def look():
    raw = root.get_image(0, 0, 1920, 1080, X.ZPixmap, 0xffffffff).data
    return Image.frombytes("RGB", (1920, 1080), raw, "raw", "BGRX")


class Level:
    """The level's layout, read from its entity and tuning files."""

    def __init__(self, run, level):
        files = os.path.join(run, "resources", "file")
        self.run = run
        self.entities = {}
        for item in json.load(open(os.path.join(files, "entities", "level%s.json" % level))):
            c = item["entity"][0]["component"]
            name = c.get("default", {}).get("mName")
            if name and "transform" in c:
                self.entities[name] = c
        tuning = json.load(open(os.path.join(files, "minigames", "level%s.json" % level)))["minigames"][0]
        self.dishes = len(tuning["tasks"]) // 2
        self.chopping = tuning["chopping"]
        self.tuning = tuning
        cat = json.load(open(os.path.join(run, "resources", "textures", "catalogue.json")))
        self.textures = {t["key"]: t for t in cat["textures"]}
        self.sheets = {}
        floor = self.box("Floor", scale=True)
        self.room = floor      # left, right, bottom, top in cells
        self.walls = [self.box(n) for n, c in self.entities.items()
                      if "FLAG_COLLIDABLE" in c.get("logic", {}).get("mTypeFlag", []) and "collision" in c]
        p = self.entities["Player"]["collision"]
        self.feet = (p["mCollisionWidth"] / CELL / 2, p["mCollisionHeight"] / CELL / 2,
                     p["mCollisionCenterY"] / CELL)

    def flags(self, name):
        return self.entities[name].get("logic", {}).get("mTypeFlag", [])

    def find(self, *flags):
        return [n for n in self.entities if all(f in self.flags(n) for f in flags)]

    def at(self, name):
        x, y = self.entities[name]["transform"]["mPosition"]
        return x / CELL, y / CELL

    def box(self, name, scale=False):
        c = self.entities[name]
        x, y = c["transform"]["mPosition"]
        if scale or "collision" not in c:
            w, h = (v * CELL for v in c["transform"]["mScale"])
            ox = oy = 0.0
        else:
            col = c["collision"]
            w, h, ox, oy = col["mCollisionWidth"], col["mCollisionHeight"], col["mCollisionCenterX"], col[
                "mCollisionCenterY"]
        return ((x + ox - w / 2) / CELL, (x + ox + w / 2) / CELL, (y + oy - h / 2) / CELL, (y + oy + h / 2) / CELL)

    def free(self, x, y, margin):
        hw, hh, oy = self.feet
        l, r, b, t = x - hw - margin, x + hw + margin, y + oy - hh - margin, y + oy + hh + margin
        room = self.room
        if l < room[0] or r > room[1] or b < room[2] or t > room[3]:
            return False
        return not any(l < w[1] and r > w[0] and b < w[3] and t > w[2] for w in self.walls)

    # HUD pictures: window box of a screen-space entity and the frames of
    # its sheet by animation name.
    def hud_box(self, name):
        x, y = self.entities[name]["transform"]["mPosition"]
        w, h = (v * CELL for v in self.entities[name]["transform"]["mScale"])
        return int(x - w / 2), int(1080 - y - h / 2), int(x + w / 2), int(1080 - y + h / 2)

    def frames(self, name):
        key = self.entities[name]["render"]["mTexture"]
        if key not in self.sheets:
            t = self.textures[key]
            sheet = Image.open(os.path.join(self.run, t["file"])).convert("RGBA")
            fw, fh = sheet.size[0] // t["columns"], sheet.size[1] // t["rows"]
            self.sheets[key] = {a["mName"]: sheet.crop((int(a["mStartX"]) * fw, int(a["mY"]) * fh,
                                                         (int(a["mStartX"]) + 1) * fw, (int(a["mY"]) + 1) * fh))
                                for a in t["animations"]}
        return self.sheets[key]


def classify(img, level, name, box=None, among=None, scored=False):
    """The animation of entity NAME's sheet that the window box (default:
    the entity's own) looks most like, compared where the frame is opaque
    (with SCORED, also its mean difference, 0 to 255)."""
    box = box or level.hud_box(name)
    seen = np.asarray(img.crop(box).convert("RGB"), dtype=float)
    best, score = None, 1e9
    for anim, frame in level.frames(name).items():
        if among and anim not in among:
            continue
        f = frame.resize((box[2] - box[0], box[3] - box[1]))
        a = np.asarray(f, dtype=float)
        mask = a[:, :, 3] > 200
        if mask.sum() < 20:
            continue
        d = np.abs(seen - a[:, :, :3]).mean(axis=2)[mask].mean()
        if d < score:
            best, score = anim, d
    return (best, score) if scored else best


def zone_colour(c):
    """A target zone's brown or orange on the minigame track, not the gold
    marker or the cream track."""
    return c[0] > 110 and c[0] > c[1] + 30 and c[1] > c[2] + 20 and not tap.gold(c)


def card_up(img):
    """The instruction card shows: the cream band along its bottom, below
    the picture, the dark key label and the line of text, is light."""
    return np.asarray(img.crop((560, 650, 1360, 715)).convert("L"), dtype=float).mean() > 150


def panel_up(img):
    """A minigame panel shows: the dark inside of its frame below the
    instruction card (the kitchen there is light floor and counters)."""
    return np.asarray(img.crop((380, 770, 1540, 860)).convert("L"), dtype=float).mean() < 70


def changed(a, b, box, level=6.0):
    x = np.asarray(a.crop(box).convert("L"), dtype=float)
    y = np.asarray(b.crop(box).convert("L"), dtype=float)
    return np.abs(x - y).mean() > level


class Player:
    def __init__(self, argv):
        self.wid, self.run, self.level_id = argv[1], argv[2], argv[3]
        self.screens, self.perf, self.end = argv[4], argv[5], argv[6]
        self.level = Level(self.run, self.level_id)
        self.keys = pace.Keys(self.wid)
        self.pos = None
        self.shots = 0
        self.served = 0
        self.repairs = 0
        self.start = time.time()
        self.qel_at_last = None

    # --- looking --------------------------------------------------------
    def keep(self, img, what):
        self.shots += 1
        path = os.path.join(self.screens, "L%s_%03d_%s.png" % (self.level_id, self.shots, what))
        img.save(path)
        return path

    def fail(self, step, waited, img):
        path = self.keep(img, "failed")
        raise Failed("step: %s; waited for: %s; last screen: %s" % (step, waited, path))

    def state(self, name):
        try:
            return ("Game state %s first frame" % name) in open(self.perf).read()
        except OSError:
            return False

    def lost(self):
        for name in ("GS_QELBARLOSESCREEN", "GS_GLITCHLOSESCREEN"):
            if self.state(name):
                raise Failed("the level was lost (%s opened)" % name)

    def glitch_level(self, img):
        return int(classify(img, self.level, "GlitchLevel"))

    def qel(self, img):
        """The qel meter's fill in percent: the bar's coloured run from its
        left end, against its run at 100."""
        x0, y0, x1, y1 = self.level.hud_box("QelBar")
        row = np.asarray(img.crop((x0, (y0 + y1) // 2, x1, (y0 + y1) // 2 + 1)).convert("RGB"), dtype=int)[0]
        frame = np.asarray(self.level.frames("QelBar")["Blue"].convert("RGB"), dtype=int)
        # A bar pixel: a strong colour, unlike the frame's dark inside.
        strong = (row.max(axis=1) - row.min(axis=1)) > 60
        run = 0
        while run < len(strong) and strong[run]:
            run += 1
        full = (x1 - x0) * 0.468
        return 100.0 * run / full

    def where(self, img):
        a = np.asarray(img, dtype=int)
        sur = np.all(np.abs(a - SURROUND) <= 4, axis=2)
        left, right, bottom, top = self.level.room

        def edge(line, start, step):
            run, i = 0, start
            while 0 <= i < len(line):
                run = run + 1 if line[i] else 0
                if run == 6:
                    return abs(i - 5 * step - start)
                i += step
            return None

        x = y = None
        d = edge(sur[CY], CX, -1)
        if d is not None:
            x = left + d / ZOOM_CELL
        else:
            d = edge(sur[CY], CX, 1)
            if d is not None:
                x = right - d / ZOOM_CELL
        cx = CX - 100 if x is not None and x > (left + right) / 2 else CX + 100
        d = edge(sur[:, cx], CY, 1)
        if d is not None and d > 10:
            y = bottom + d / ZOOM_CELL
        else:
            d = edge(sur[:, cx], CY, -1)
            if d is not None and d > 10:
                y = top - d / ZOOM_CELL
        return x, y

    def settle(self):
        """The chef's place once two looks agree; an axis that cannot be
        seen keeps its last known value (the first look waits for the
        level's fade-in)."""
        last, img = None, None
        for _ in range(40 if self.pos is None else 15):
            time.sleep(0.12)
            img = look()
            x, y = self.where(img)
            if self.pos:
                x = self.pos[0] if x is None else x
                y = self.pos[1] if y is None else y
            if x is None or y is None:
                last = None
                continue
            if last and abs(x - last[0]) < 0.03 and abs(y - last[1]) < 0.03:
                self.pos = (x, y)
                return self.pos
            last = (x, y)
        if last:
            self.pos = last
            return last
        self.fail("reading the chef's place", "the kitchen's edges on screen", img)

    # --- walking --------------------------------------------------------
    def path(self, goal):
        """Waypoints from the chef's place to GOAL around the counters: a
        breadth-first search on a quarter-cell grid, kept to its corners,
        clear of the counters by more than a step's tolerance where the
        kitchen allows."""
        return self.search(goal, 0.3) or self.search(goal, 0.1) or [goal]

    def search(self, goal, margin):
        step, lv = 0.25, self.level
        sx, sy = self.pos

        def node(p):
            return round(p[0] / step), round(p[1] / step)

        def ok(n):
            return lv.free(n[0] * step, n[1] * step, margin)

        def near_free(n):
            best = None
            for dx in range(-4, 5):
                for dy in range(-4, 5):
                    m = (n[0] + dx, n[1] + dy)
                    if ok(m) and (best is None or dx * dx + dy * dy < best[0]):
                        best = (dx * dx + dy * dy, m)
            return best[1] if best else n

        a, b = near_free(node((sx, sy))), near_free(node(goal))
        prev = {a: None}
        queue = deque([a])
        while queue:
            n = queue.popleft()
            if n == b:
                break
            for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                m = (n[0] + d[0], n[1] + d[1])
                if m not in prev and ok(m):
                    prev[m] = n
                    queue.append(m)
        if b not in prev:
            return None
        nodes = []
        n = b
        while n is not None:
            nodes.append(n)
            n = prev[n]
        nodes.reverse()
        corners = [nodes[i] for i in range(1, len(nodes) - 1)
                   if (nodes[i][0] - nodes[i - 1][0], nodes[i][1] - nodes[i - 1][1]) !=
                   (nodes[i + 1][0] - nodes[i][0], nodes[i + 1][1] - nodes[i][1])]
        return [(n[0] * step, n[1] * step) for n in corners] + [goal]

    def walk(self, goal, tolerance=0.25):
        self.settle()
        for point in self.path(goal):
            self.leg(point, tolerance)

    def leg(self, target, tolerance):
        stuck, before = 1.0, None
        for _ in range(24):
            # A glitch blurs the kitchen's edges: it is repaired first.
            self.repair_glitches()
            x, y = self.settle()
            dx, dy = target[0] - x, target[1] - y
            if abs(dx) <= tolerance and abs(dy) <= tolerance:
                return
            stuck = min(3.0, stuck * 1.6) if before and abs(before[0] - x) < 0.02 and abs(before[1] - y) < 0.02 \
                else 1.0
            before = (x, y)
            # Stuck against a counter's corner: the smaller error first.
            if (abs(dx) >= abs(dy)) != (stuck > 2.0 and min(abs(dx), abs(dy)) > 0.05):
                key, d = ("Right" if dx > 0 else "Left"), abs(dx)
            else:
                key, d = ("Up" if dy > 0 else "Down"), abs(dy)
            held = max(0.1, d / SPEED * 0.9) * stuck
            self.keys.hold(key, held)
            # In the middle of a large kitchen neither edge of an axis may
            # be on screen: that axis is then reckoned from the step taken
            # (the next look replaces it wherever an edge shows).
            sign = 1 if key in ("Right", "Up") else -1
            if key in ("Right", "Left"):
                self.pos = (x + sign * min(d, held * SPEED), y)
            else:
                self.pos = (x, y + sign * min(d, held * SPEED))
        self.fail("walking to %.2f %.2f" % target, "the chef within %.2f cells" % tolerance, look())

    def stand_by(self, name):
        """Walks next to entity NAME, where the cook's action reaches it
        (within 0.7 cells), and leans towards it."""
        tx, ty = self.level.at(name)
        best = None
        for i in range(-28, 29):
            for j in range(-28, 29):
                x, y = tx + i * 0.025, ty + j * 0.025
                d = (x - tx) ** 2 + (y - ty) ** 2
                if d <= 0.42 and self.level.free(x, y, 0.04) and (best is None or d < best[0]):
                    best = (d, x, y)
        if best is None:
            self.fail("finding a place by %s" % name, "a free spot within reach", look())
        _, x, y = best
        self.walk((x, y), 0.25)
        dx, dy = tx - self.pos[0], ty - self.pos[1]
        key = ("Right" if dx > 0 else "Left") if abs(dx) > abs(dy) else ("Up" if dy > 0 else "Down")
        self.keys.hold(key, 0.15)
        self.settle()
        return key

    # --- glitches -------------------------------------------------------
    def repair_glitches(self):
        img = look()
        g = self.glitch_level(img)
        if g == 0:
            return
        before = img
        self.keep(img, "glitch_%d" % g)
        fx0, fy0, fx1, fy1 = self.level.hud_box("FixButton")
        opened = None
        for _ in range(4):
            self.keys.click((fx0 + fx1) // 2, (fy0 + fy1) // 2)
            for _ in range(15):
                time.sleep(0.2)
                now = look()
                if changed(before, now, PANEL, 10):
                    opened = now
                    break
            if opened:
                break
        if not opened:
            self.fail("opening the glitch panel (FIX)", "the panel over the kitchen", look())
        self.dismiss_card(opened, "the glitch panel's instructions")
        if fix.main(["fix", self.wid, os.path.join(self.run, "resources/textures/glitch/fix_tiles.png"), "40"]) != 0:
            self.fail("typing the glitch tiles", "every tile gone", look())
        result = self.result("FixResult", "the glitch repair")
        if result != "Success":
            self.fail("repairing glitch level %d" % g, "a won repair", look())
        for _ in range(30):
            time.sleep(0.3)
            img = look()
            # Closed: the result gone and the glitch level back to 0 (the
            # chef may stand elsewhere: the camera follows).
            gone = classify(img, self.level, "FixResult", among=("Success", "Failure"), scored=True)[1] > 60
            if gone and self.glitch_level(img) == 0:
                self.repairs += 1
                return
        self.fail("after the repair", "glitch level 0 and the panel closed", img)

    def steady(self, what):
        """The screen once the panel has finished opening (two looks 0.3 s
        apart alike): a key pressed during its opening is not seen."""
        a = look()
        for _ in range(30):
            time.sleep(0.3)
            b = look()
            if not changed(a, b, (510, 340, 1410, 740), 1.5):
                return b
            a = b
        self.fail("opening %s" % what, "the panel standing still", b)

    def dismiss_card(self, shown, what):
        """Space until the instruction card (cream, in the middle of the
        panel) is gone."""
        shown = self.steady(what)
        # The card comes up after the panel's fade from black.
        for _ in range(25):
            if card_up(shown):
                break
            time.sleep(0.2)
            shown = look()
        for _ in range(5):
            if not card_up(shown):
                return shown
            self.keys.tap("space")
            for _ in range(15):
                time.sleep(0.2)
                shown = look()
                if not card_up(shown):
                    return shown
        self.fail("putting away %s" % what, "the card gone", shown)

    def result(self, name, what):
        """Success or Failure, read from the result display while it shows."""
        for _ in range(60):
            img = look()
            # A result picture that is up matches its frame closely (about
            # 40 where the other scores over 80); the kitchen or the panel
            # behind it scores about 70 against both.
            seen, score = classify(img, self.level, name, among=("Success", "Failure"), scored=True)
            if score < 52:
                self.keep(img, "%s_%s" % (name, seen))
                return seen
            time.sleep(0.1)
        self.fail("reading the result of %s" % what, "Success or Failure shown", look())

    # --- cooking --------------------------------------------------------
    def read_task(self, img):
        ing = classify(img, self.level, "TaskIngredient")
        how = classify(img, self.level, "TaskCooking")
        return ing, how

    def take(self, ing):
        crate = [n for n in self.level.find("CRATE") if "INGREDIENTS_" + ing.upper() in self.level.flags(n)][0]
        push = self.stand_by(crate)
        bubble = self.level.hud_box("ThoughtBubble")
        for i in range(6):
            img = look()
            seen = classify(img, self.level, "ThoughtBubble", box=bubble)
            if seen == ing:
                break
            # Not quite by the crate: a short step along the counter.
            tx = self.level.at(crate)[0]
            self.keys.hold("Right" if tx > self.pos[0] else "Left", 0.1)
            self.keys.hold(push, 0.12)
            self.settle()
        else:
            self.fail("standing by the %s crate" % ing, "the thought bubble showing %s" % ing, img)
        for _ in range(3):
            self.keys.tap("space")
            for _ in range(8):
                time.sleep(0.2)
                now = look()
                if classify(now, self.level, "ThoughtBubble", box=bubble) == "empty" and changed(img, now, HANDS, 4):
                    return
        self.fail("taking %s from its crate" % ing, "the chef's hands full, the bubble empty", look())

    def cook(self, how):
        flag = {"slice": "STATION_SLICE", "fry": "STATION_FRY", "boil": "STATION_BOIL"}[how]
        station = self.level.find(flag)[0]
        self.stand_by(station)
        # A glitch's noise over the panel would blur what the minigame
        # shows: it is repaired first.
        self.repair_glitches()
        before = look()
        opened = None
        for _ in range(3):
            self.keys.tap("space")
            for _ in range(15):
                time.sleep(0.2)
                now = look()
                if changed(before, now, PANEL, 10) and panel_up(now):
                    opened = now
                    break
            if opened:
                break
        if not opened:
            self.fail("opening the %s station" % how, "its minigame panel", look())
        shown = self.steady("the %s panel" % how)
        self.keep(shown, "%s_card" % how)
        self.dismiss_card(shown, "the %s instructions" % how)
        play = {"slice": self.play_chop, "fry": self.play_fry, "boil": self.play_boil}[how]
        name = {"slice": "ChopResult", "fry": "FryResult", "boil": "BoilResult"}[how]
        # The result is read while the panel shows it, after the play.
        play()
        if self.result(name, how) != "Success":
            self.fail("the %s minigame" % how, "a won minigame", look())
        for _ in range(40):
            time.sleep(0.25)
            now = look()
            # Closed: the panel's dark frame gone (the kitchen behind it
            # has changed: the dish is in the chef's hands).
            if not panel_up(now):
                return
        self.fail("after the %s minigame" % how, "the panel closed", look())

    def play_chop(self):
        held, shown, limit, noted = False, False, time.time() + 40, 0.0
        try:
            while time.time() < limit:
                centre, value, marker = chop.reading()
                if centre is None:
                    if shown:
                        return    # the panel closed
                    time.sleep(0.05)
                    continue
                if not shown:
                    self.keep(look(), "chop_start")
                shown = True
                if time.time() >= noted:
                    print("  chop: target %.2f, slider %.2f, progress at %s, Space %s" % (
                        centre, value, marker, "held" if held else "up"), flush=True)
                    noted = time.time() + 1.0
                # Decided once the result picture is up (the progress must
                # reach the very end of its run: letting go just short of it
                # loses ground); looked for often near the end.
                near_end = marker is not None and marker >= chop.MARKER_START + chop.MARKER_RUN - 30
                if near_end or time.time() + 0.98 < noted:
                    if classify(look(), self.level, "ChopResult", among=("Success", "Failure"), scored=True)[1] < 52:
                        return
                up, down = self.level.chopping["SliderIncrementSpd"], self.level.chopping["SliderDecrementSpd"]
                want = value + (up if held else -down) * 0.12 < centre
                if want != held:
                    if want and self.keys.ready():
                        self.keys.down("space")
                        held = True
                    elif not want and self.keys.held_long():
                        self.keys.up("space")
                        held = False
                time.sleep(0.02)
        finally:
            if held:
                self.keys.up("space")

    def play_fry(self):
        self.play_zones(False)

    def play_boil(self):
        self.play_zones(True)

    def play_zones(self, heats):
        """Space while the marker is about to be inside a target zone (with
        HEATS, only the zone whose flames match the heat asked for), until
        the marker stops."""
        lv = self.level
        order_box = lv.hud_box("BoilOrder0")
        label_h = lv.hud_box("BoilLabel0")
        lw, lh = label_h[2] - label_h[0], label_h[3] - label_h[1]
        label_y = 1080 - int(lv.entities["BoilLabel0"]["transform"]["mPosition"][1])
        limit = time.time() + 40
        seen, speed, moved = None, 0.0, time.time()
        labels, want, pressed, read_at = {}, None, False, 0.0
        game = lv.tuning["boiling" if heats else "frying"]
        track = lv.entities["FryTrack"]["transform"]["mScale"][0] * 620 / 648 * CELL
        rate = (game["SliderIncrementSpd"] + game["SliderDecrementSpd"]) / 2 * track
        while time.time() < limit:
            marker, zones = tap.reading(zone_colour)
            now = time.time()
            if marker is None:
                if pressed:
                    return
                time.sleep(0.05)
                continue
            if seen is not None and abs(marker - seen[0]) >= 1.0:
                # Only the direction is taken from the screen: the marker's
                # speed is the tuning's (a speed measured between two close
                # looks is too noisy to aim with).
                moved = now
                if now - seen[1] < 0.3:
                    speed = rate if marker > seen[0] else -rate
            seen = (marker, now)
            if now - moved > 0.6 and pressed:
                return            # the marker stopped after a press: decided
            if heats and ([tuple(z) for z in zones] != list(labels) or now - read_at > 0.5):
                # The zones were laid out anew (or half a second passed):
                # their flames and the heat asked for are read again.
                read_at = now
                img = look()
                want = classify(img, lv, "BoilOrder0", box=order_box, among=("1", "2", "3"))
                labels = {}
                for z in zones:
                    cx = tap.TRACK_LEFT + (z[0] + z[1]) // 2
                    box = (cx - lw // 2, label_y - lh // 2, cx + lw // 2, label_y + lh // 2)
                    labels[tuple(z)] = classify(img, lv, "BoilLabel0", box=box, among=("1", "2", "3"))
                continue
            if abs(speed) < 50 or not self.keys.ready():
                time.sleep(0.01)
                continue
            # Where the marker will be when the game sees the key: between
            # 0.03 and 0.17 s from this reading, both inside the zone.
            late = time.time() - now
            near, far = marker + speed * (late + 0.03), marker + speed * (late + 0.17)
            if min(near, far) < 40 or max(near, far) > 890:
                continue          # the marker may turn at the track's end
            for z in zones:
                if heats and labels.get(tuple(z)) != want:
                    continue
                if z[0] + 4 <= min(near, far) and max(near, far) <= z[1] - 4:
                    self.keys.tap("space")
                    pressed = True
                    print("  hit %s at %d in %d-%d" % (want, marker, z[0], z[1]), flush=True)
                    speed, labels = 0.0, {}
                    break
            time.sleep(0.01)

    def serve(self):
        plate = self.level.find("PLATING_TABLE")[0]
        self.stand_by(plate)
        count = self.level.hud_box("TaskCountCard")
        before = look()
        if self.served == self.level.dishes - 1:
            self.qel_at_last = self.qel(before)
            self.keep(before, "before_last_serve_qel_%d" % self.qel_at_last)
        for _ in range(3):
            self.keys.tap("space")
            for _ in range(10):
                time.sleep(0.2)
                now = look()
                # Served: the dishes-left count drops, or the dish leaves
                # the chef's hands for the judges' table.
                if changed(before, now, count, 2) or changed(before, now, HANDS, 4):
                    self.served += 1
                    return
        self.fail("serving at the plating table", "the dishes-left count to drop", look())

    # --- the level ------------------------------------------------------
    def play(self):
        self.settle()
        while self.served < self.level.dishes:
            self.lost()
            self.repair_glitches()
            img = look()
            ing, how = self.read_task(img)
            print("level %s, %.0f s: dish %d of %d: %s, %s; qel %.0f %%" % (
                self.level_id, time.time() - self.start, self.served + 1, self.level.dishes, ing, how,
                self.qel(img)), flush=True)
            self.take(ing)
            self.repair_glitches()
            self.cook(how)
            self.repair_glitches()
            self.serve()
        for _ in range(100):
            if self.state(self.end):
                break
            self.lost()
            time.sleep(0.2)
        else:
            self.fail("after the last dish", "state %s" % self.end, look())
        took = time.time() - self.start
        print("level %s won in %.0f s: %d dishes, %d glitch repairs, qel %.0f %% at the last dish" % (
            self.level_id, took, self.served, self.repairs, self.qel_at_last), flush=True)
        if self.qel_at_last > MAX_QEL:
            raise Failed("the qel meter was %.0f %% full at the last dish (at most %.0f allowed)" % (
                self.qel_at_last, MAX_QEL))


def main(argv):
    p = Player(argv)
    try:
        p.play()
    except Failed as e:
        print("FAIL: level %s: %s" % (p.level_id, e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
