"""Sprite-sheet facts the scenes need: for each texture key its file, its
columns and rows (the entities' "mMaxX" and "mMaxY") and its animations.

The art catalogue (resources/textures/catalogue.json, written by the art
generator) is the source; the table below holds what the scenes expect when
the catalogue is not there, and names the files by the same rules."""
import json
import os

INGREDIENTS = ["garlic", "chicken", "greenonion", "miso", "pork", "rice", "shoyu", "veg", "seaweed",
               "noodle", "beef", "shrimp"]
# The ingredients whose cutting and frying pictures the minigame scripts name.
CHOP_INGREDIENTS = ["greenonion", "garlic", "veg", "seaweed"]
FRY_INGREDIENTS = ["beef", "chicken", "pork", "shrimp"]
KEYS = [chr(c) for c in range(ord("A"), ord("Z") + 1) if chr(c) != "O"] + [str(n) for n in range(1, 10)]
BUTTON = [("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1), ("Down", 2, 2, 0, 1)]


def _still(key, rel):
    return key, rel, 1, 1, []


def _fallback():
    t = {}

    def add(key, rel, cols=1, rows=1, anims=None, default=None):
        anims = anims or []
        t[key] = {"file": "resources/textures/" + rel, "columns": cols, "rows": rows,
                  "default": default or (anims[0][0] if anims else ""),
                  "animations": [{"mName": n, "mStartX": s, "mEndX": e, "mY": y, "mFramesPerSecond": f}
                                 for n, s, e, y, f in anims]}

    walk = []
    names = ["stand", "standHolding"] + [w + h for h in ("", "Holding")
                                         for w in ("walkDown", "walkUp", "walkLeft", "walkRight")]
    for i, n in enumerate(names):
        walk.append((n, 0, 7, i, 6 if n.startswith("stand") else 10))
    walk += [("dance1", 0, 8, 10, 10), ("dance2", 0, 8, 11, 10), ("dance3", 0, 7, 12, 10), ("dance4", 0, 7, 13, 10),
             ("standholding", 0, 7, 14, 6)]
    add("chef", "characters/chef.png", 8, 15, walk, "stand")
    add("guide", "characters/guide.png", 8, 2, [("stand", 0, 7, 0, 6), ("talk", 0, 7, 1, 10)], "stand")
    sp = []
    for i, who in enumerate(["chef", "nana", "critic", "vorn", "miso"]):
        sp += [(who, 0, 3, 3 * i, 4), (who + "_talk", 0, 3, 3 * i + 1, 10), (who + "_quiet", 0, 3, 3 * i + 2, 2)]
    sp.append(("none", 0, 0, 15, 1))
    add("speakers", "dialogue/speakers.png", 4, 16, sp, "chef")
    add("dialogue_box", "dialogue/dialogue_box.png")
    for ing in INGREDIENTS:
        add("item_" + ing, "items/item_%s.png" % ing, 2, 6,
            [(ing, 0, 0, 0, 1), ("Slot_" + ing, 0, 0, 1, 1), ("Cooked", 0, 1, 2, 4), ("Slot_Cooked", 0, 1, 3, 4),
             ("Trash", 0, 0, 4, 1), ("Slot_Trash", 0, 0, 5, 1)], ing)
        add("crate_" + ing, "kitchen/crate_%s.png" % ing)
    for key in ("floor_warm", "floor_cool", "wall_warm", "wall_night", "counter_1", "counter_2", "counter_4",
                "table", "plating_table", "judge_table", "trash_bin", "xmark", "highlight"):
        add(key, "kitchen/%s.png" % key)
    for key in ("station_chop", "station_boil", "station_fry"):
        add(key, "kitchen/%s.png" % key, 4, 1, [("idle", 0, 3, 0, 6)])
    add("thought_bubble", "kitchen/thought_bubble.png", 13, 1,
        [("empty", 0, 0, 0, 1)] + [(ing, i + 1, i + 1, 0, 1) for i, ing in enumerate(INGREDIENTS)], "empty")
    chop = []
    for row, ing in enumerate(CHOP_INGREDIENTS):
        chop += [(ing + "Play", 0, 5, row, 8)] + [(ing + str(k), k, k, row, 1) for k in range(6)]
    add("chop_board", "minigames/chop_board.png", 6, len(CHOP_INGREDIENTS), chop, "greenonion0")
    for key in ("chop_track", "chop_target", "chop_slider", "fry_zone", "minigame_frame", "timer_frame",
                "instructions_chop", "instructions_boil", "instructions_fry", "instructions_fix"):
        add(key, "minigames/%s.png" % key)
    add("boil_pot", "minigames/boil_pot.png", 4, 1, [("idle", 0, 3, 0, 8)])
    add("boil_zone", "minigames/boil_zone.png", 3, 1,
        [("1", 0, 0, 0, 1), ("2", 1, 1, 0, 1), ("3", 2, 2, 0, 1), ("idle", 1, 1, 0, 1)], "idle")
    add("boil_heat", "minigames/boil_heat.png", 4, 1, [(str(n), n, n, 0, 1) for n in range(4)], "0")
    fry = []
    for n, ing in enumerate(FRY_INGREDIENTS):
        y = 3 * n
        fry += [(ing + "Off", 0, 0, y, 1), (ing + "Up", 1, 2, y, 6), (ing + "3", 3, 4, y, 4),
                (ing + "1", 0, 2, y + 1, 8), (ing + "2", 0, 4, y + 2, 8)]
    add("fry_pan", "minigames/fry_pan.png", 5, 3 * len(FRY_INGREDIENTS), fry, "beefOff")
    add("fry_lamp", "minigames/fry_lamp.png", 12, 1, [("Off", 0, 0, 0, 1), ("Run", 0, 11, 0, 24), ("On", 11, 11, 0, 1)])
    add("bar_fill", "minigames/bar_fill.png", 3, 1, [("green", 0, 0, 0, 1), ("gold", 1, 1, 0, 1), ("red", 2, 2, 0, 1)])
    add("pass_fail", "minigames/pass_fail.png", 5, 2,
        [("Off", 0, 0, 0, 1), ("Success", 1, 4, 0, 8), ("Failure", 1, 4, 1, 8)], "Off")
    for key in ("fix_panel", "fix_slider_panel", "fix_bar_panel"):
        add(key, "glitch/%s.png" % key)
    add("fix_tiles", "glitch/fix_tiles.png", len(KEYS), 2,
        [(k, i, i, 0, 1) for i, k in enumerate(KEYS)] + [(k + "Click", i, i, 1, 1) for i, k in enumerate(KEYS)], "A")
    add("glitch_level", "glitch/glitch_level.png", 6, 1, [(str(n), n, n, 0, 1) for n in range(6)], "0")
    add("glitch_overlay", "glitch/glitch_overlay.png", 4, 1, [("idle", 0, 3, 0, 12)])
    add("win_screen", "endscreens/win_screen.png", 16, 2,
        [("WinAnim", 0, 15, 0, 10), ("WinAnimLoop", 0, 7, 1, 10)], "WinAnim")
    add("qelbar_lose_screen", "endscreens/qelbar_lose_screen.png", 23, 2,
        [("QelbarLoseAnim", 0, 22, 0, 10), ("QelbarLoseAnimLoop", 0, 7, 1, 8)], "QelbarLoseAnim")
    add("glitch_lose_screen", "endscreens/glitch_lose_screen.png", 12, 3,
        [("GlitchLoseAnim", 0, 11, 0, 10), ("GlitchLoseAnim2", 0, 8, 1, 10), ("GlitchLoseAnimLoop", 0, 7, 2, 10)],
        "GlitchLoseAnim")
    for key in ("resume", "main_menu", "exit", "yes", "no", "cook", "pickup", "fix"):
        add("button_" + key, "ui/button_%s.png" % key, 3, 1, BUTTON, "notPressed")
    add("button_small", "ui/button_small.png", 2, 3,
        [("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1), ("leftNotPressed", 0, 0, 0, 1),
         ("leftPressed", 1, 1, 0, 1), ("rightNotPressed", 0, 0, 1, 1), ("rightPressed", 1, 1, 1, 1)], "notPressed")
    for key in ("panel_pause", "panel_quit", "panel_mainmenu", "backdrop", "task_card", "qel_frame", "qel_overlay"):
        add(key, "ui/%s.png" % key)
    add("pointer_arrow", "ui/pointer_arrow.png", 4, 1, [("idle", 0, 3, 0, 8)])
    add("task_ingredient", "ui/task_ingredient.png", 13, 1,
        [("none", 0, 0, 0, 1)] + [(ing, i + 1, i + 1, 0, 1) for i, ing in enumerate(INGREDIENTS)], "none")
    add("task_cooking", "ui/task_cooking.png", 4, 1,
        [("none", 0, 0, 0, 1), ("fry", 1, 1, 0, 1), ("boil", 2, 2, 0, 1), ("slice", 3, 3, 0, 1)], "none")
    add("qel_bar", "ui/qel_bar.png", 4, 2, [("Blue", 0, 3, 0, 8), ("Red", 0, 3, 1, 12)], "Blue")
    add("qel_level", "ui/qel_level.png", 3, 1, [("0", 0, 0, 0, 1), ("1", 1, 1, 0, 1), ("2", 2, 2, 0, 1)], "0")
    add("qel_grader", "ui/qel_grader.png", 3, 1,
        [("Default", 0, 0, 0, 1), ("Increase", 1, 1, 0, 1), ("Decrease", 2, 2, 0, 1)], "Default")
    return t


# Sound keys the scenes use, with their files and loop flags, as the sound
# catalogue (resources/sounds/catalogue.json) lists them.
SOUNDS = {
    "audio_bgmTransition": ("bgm_transition", False), "audio_bgmTransitionHigh": ("bgm_transition_high", False),
    "audio_boiling_minigame": ("boiling_loop", True), "audio_cheering_game_win": ("cheering", False),
    "audio_cutting_board": ("chopping", False), "audio_deep_fryer": ("fryer_loop", True),
    "audio_gasping_game_over": ("game_over", False), "audio_glitch_timer": ("glitch_timer", False),
    "audio_level3_glitchbackgroundnoise": ("glitch_noise_loop", True),
    "audio_task_list_feedback": ("task_flip", False), "audio_timer_ringing": ("timer_ring", False),
    "audio_timer_ticking": ("tick", False), "audio_wrong_interaction": ("wrong", False),
    "audio_wrong_interaction2": ("trash", False), "bgm": ("kitchen_bgm", True), "bgm2": ("rush_bgm", True),
    "dial_one": ("dial_one", False), "dial_two": ("dial_two", False), "failsound": ("failure", False),
    "passsound": ("success", False), "sfx_click": ("click", False), "sfx_enter": ("enter_station", False),
    "sfx_fix": ("fix", False), "sfx_glitch1": ("glitch1", False), "sfx_glitch2": ("glitch2", False),
    "sfx_glitch3": ("glitch3", False), "sfx_glitch_level": ("glitch_level", False),
    "sfx_glitch_whoosh": ("glitch_whoosh", False), "sfx_grade_down": ("grade_down", False),
    "sfx_grade_up": ("grade_up", False), "sfx_hit": ("hit", False), "sfx_key": ("key", False),
    "sfx_pause": ("pause_toggle", False), "sfx_pickup": ("pickup", False), "sfx_plating": ("plating", False),
    "sfx_putdown": ("putdown", False), "sfx_serve": ("serve", False), "sfx_step": ("step", False),
}


class Catalogue:
    def __init__(self, root):
        self.table = _fallback()
        self.missing = set()
        path = os.path.join(root, "resources", "textures", "catalogue.json")
        self.from_file = os.path.exists(path)
        if self.from_file:
            with open(path, encoding="utf-8") as f:
                for entry in json.load(f)["textures"]:
                    self.table[entry["key"]] = entry
        self.sounds = {k: ("resources/sounds/%s.wav" % f, loop) for k, (f, loop) in SOUNDS.items()}
        path = os.path.join(root, "resources", "sounds", "catalogue.json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for entry in json.load(f)["sounds"]:
                    self.sounds[entry["key"]] = (entry["file"], bool(entry.get("loop")))

    def sound(self, key):
        if key not in self.sounds:
            self.missing.add("sound " + key)
            return "resources/sounds/%s.wav" % key, False
        return self.sounds[key]

    def use(self, key):
        if key not in self.table:
            self.missing.add(key)
            entry = {"file": "resources/textures/%s.png" % key, "columns": 1, "rows": 1, "default": "",
                     "animations": []}
        else:
            entry = self.table[key]
        return entry
