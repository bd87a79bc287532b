"""A kitchen level's layout as the honest player knows it: where the
crates, stations, tables and counters stand (its entity file), the dish
count and minigame speeds (its tuning file), and the HUD pictures with the
frames of their sheets, to tell what a part of the screen shows."""
import json
import os

import numpy as np
from PIL import Image

CELL = 120.0           # world pixels per cell
# The largest mean difference of a clear read. A HUD picture read through
# glitch noise or half under a closing panel scores up to about 42; the
# same screen dimmed by a fade to 40 % scores over 80, and a dark screen
# looks most like the darkest picture of a sheet (the seaweed).
CLEAR = 50.0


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
        # The dishes as the task card names them: ("beef", "fry"), ...
        cooking = {"COOKING_FRIED": "fry", "COOKING_BOILED": "boil", "COOKING_SLICED": "slice"}
        words = tuning["tasks"]
        self.dish_list = [(words[i][len("INGREDIENTS_"):].lower(), cooking[words[i + 1]])
                          for i in range(0, len(words) - 1, 2)]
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
        """The chef's feet at X, Y (cells) lie in the room, clear of every
        counter by MARGIN."""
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

    def classify(self, img, name, box=None, among=None, scored=False):
        """The animation of entity NAME's sheet that the window box
        (default: the entity's own) looks most like, compared where the
        frame is opaque (with SCORED, also its mean difference, 0 to 255).
        IMG is a screenshot of the window or of the box alone."""
        box = box or self.hud_box(name)
        part = img if img.size == (box[2] - box[0], box[3] - box[1]) else img.crop(box)
        seen = np.asarray(part.convert("RGB"), dtype=float)
        best, score = None, 1e9
        for anim, frame in self.frames(name).items():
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

    def read(self, img, name, box=None):
        """What entity NAME shows when the screen shows it clearly (see
        CLEAR), otherwise None: a fading screen is read again later."""
        best, score = self.classify(img, name, box=box, scored=True)
        return best if score <= CLEAR else None
