#!/usr/bin/python3
"""Writes the scenes of the main menu (state 0) and the three dialogue parts
(states 5, 6 and 7): their asset lists, entity files and dialogue files under
resources/file/. The output is deterministic; run it again after changing the
story, the layout or the texture and sound keys below.

Positions are window pixels with the origin at the bottom left (y up), as the
engine reads them; scales are grid cells (120 px). Every entity sits in the
interface layer group 3."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FILES = os.path.join(ROOT, "resources", "file")

# Textures: key -> (file, columns, animations as (name, startX, endX, row, fps)).
TEX = "resources/textures/"
# Keys, files, sheet sizes and animations as the art and sound catalogues
# (resources/textures/CATALOGUE.md, resources/sounds/CATALOGUE.md) give them.
BUTTON = ([("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1), ("Down", 2, 2, 0, 1)], (3, 1))
TEXTURES = {
    "menu_bg": ("ui/menu_bg.png", ([], (1, 1))),
    "title": ("ui/title.png", ([], (1, 1))),
    "backdrop": ("ui/backdrop.png", ([], (1, 1))),
    "button_new_game": ("ui/button_new_game.png", BUTTON),
    "button_how_to_play": ("ui/button_how_to_play.png", BUTTON),
    "button_credits": ("ui/button_credits.png", BUTTON),
    "button_volume": ("ui/button_volume.png", BUTTON),
    "button_exit": ("ui/button_exit.png", BUTTON),
    "button_back": ("ui/button_back.png", BUTTON),
    "button_yes": ("ui/button_yes.png", BUTTON),
    "button_no": ("ui/button_no.png", BUTTON),
    "htp_credits": ("ui/htp_credits.png", ([("htp", 0, 0, 0, 1), ("credits", 0, 0, 1, 1)], (1, 2))),
    "panel_volume": ("ui/panel_volume.png", ([], (1, 1))),
    "slider_track": ("ui/slider_track.png", ([], (1, 1))),
    "slider_knob": ("ui/slider_knob.png", ([("notPressed", 0, 0, 0, 1), ("Pressed", 1, 1, 0, 1)], (2, 1))),
    "panel_quit": ("ui/panel_quit.png", ([], (1, 1))),
    "panel_tutorial": ("ui/panel_tutorial.png", ([], (1, 1))),
    "dialogue_bg": ("dialogue/dialogue_bg.png", ([("kitchen", 0, 1, 0, 2), ("kitchen_night", 0, 1, 1, 2),
                                                  ("street", 0, 1, 2, 2), ("black", 0, 1, 3, 2)], (2, 4))),
    "dialogue_box": ("dialogue/dialogue_box.png", ([], (1, 1))),
    "dialogue_overlay": ("dialogue/dialogue_overlay.png", ([("memory", 0, 3, 0, 4), ("glitch", 0, 3, 1, 10)],
                                                           (4, 2))),
}
SPEAKER_NAMES = ["chef", "nana", "critic", "vorn", "miso"]
# The portraits: per speaker one row (two idle frames, four talking, one
# dimmed listener), "none" in column 7 of row 0.
SPEAKER_ANIMS = []
for i, name in enumerate(SPEAKER_NAMES):
    SPEAKER_ANIMS += [(name, 0, 1, i, 2), (name + "_talk", 2, 5, i, 10), (name + "_quiet", 6, 6, i, 1)]
SPEAKER_ANIMS.append(("none", 7, 7, 0, 1))
TEXTURES["portraits"] = ("dialogue/portraits.png", (SPEAKER_ANIMS, (8, len(SPEAKER_NAMES))))
PORTRAIT = (4.6667, 5.6667)   # cells: the portraits' frames (560 x 680 px) drawn 1:1

# Sounds: key -> (file, loop).
SND = "resources/sounds/"
SOUNDS = {
    "bgm": ("kitchen_bgm.wav", True),
    "dial_one": ("dial_one.wav", False),
    "dial_two": ("dial_two.wav", False),
    "sfx_click": ("click.wav", False),
    "sfx_hover": ("hover.wav", False),
    "appear": ("appear.wav", False),
}
FONTS = [("AsepriteFont", "resources/fonts/asepritefont.ttf"), ("E1234", "resources/fonts/E1234.ttf"),
         ("VT323", "resources/fonts/VT323.ttf")]


def animations(key):
    return TEXTURES[key][1]


def entity(name, layer, pos, scale, texture, active=True, alpha=1.0, flags=None, events=None, collision=None,
           default_anim=None, sounds=None):
    comp = {
        "default": {"mName": name, "mLayer": layer, "mLayerGroup": 3, "isActive": active},
        "transform": {"mPosition": [float(pos[0]), float(pos[1])], "mScale": [float(scale[0]), float(scale[1])],
                      "mRotation": 0.0},
        "render": {"mColor": [1.0, 1.0, 1.0], "mAlpha": alpha, "mTexture": texture, "mMesh": "quad"},
    }
    if collision:
        comp["collision"] = {"mCollisionWidth": float(collision[0]), "mCollisionHeight": float(collision[1]),
                             "mCollisionCenterX": 0.0, "mCollisionCenterY": 0.0}
    if flags is not None:
        comp["logic"] = {"mTypeFlag": flags, "mSpecificHandler": events or {}}
    anims, (cols, rows) = animations(texture)
    if anims:
        comp["animation"] = {
            "mMaxX": float(cols), "mMaxY": float(rows), "default": default_anim or anims[0][0],
            "mAnimationList": [{"mName": n, "mStartX": float(s), "mEndX": float(e), "mY": float(y),
                                "mFramesPerSecond": float(f)} for n, s, e, y, f in anims]}
    if sounds:
        comp["sound"] = {"mSoundList": [{"mTrigger": t, "mName": n, "mIsLooping": False, "mPlayOnce": once,
                                         "mLoopTime": 0.0, "mVolume": v} for t, n, once, v in sounds]}
    return {"entity": [{"component": comp}]}


CLICK_SOUNDS = [("ReleaseButton", "sfx_click", False, 0.8), ("HoverSound", "sfx_hover", False, 0.6),
                ("Click", "sfx_click", False, 0.8)]


def button(name, layer, pos, texture, flags, events, size=(3.375, 0.9), active=True, sounds=CLICK_SOUNDS):
    return entity(name, layer, pos, size, texture, active=active, flags=flags, events=events,
                  collision=(size[0] * 120, size[1] * 120), sounds=sounds)


def main_menu():
    ev = lambda handler, sound="HandleMainMenuButtonSound": {  # noqa: E731
        "MouseClick": handler, "MouseClickSound": sound, "MouseClickSoundPress": "HandleMainMenuButtonSound"}
    menu = ["OBJECT_UI", "OBJECT_BUTTON"]
    small = (3.0, 0.8)  # button frames at their own size, 360 x 96 px
    ents = [
        entity("menu_background", 0, (960, 540), (16, 9), "menu_bg"),
        entity("menu_title", 1, (960, 860), (10, 2.8889), "title"),
        button("button_new_game", 2, (960, 610), "button_new_game", menu,
               ev("HandleNewGameButton", "HandleNewGameButtonSound")),
        button("button_how_to_play", 2, (960, 485), "button_how_to_play", menu, ev("HandleHowToPlayButton")),
        button("button_credits", 2, (960, 360), "button_credits", menu, ev("HandleCreditsButton")),
        button("button_volume", 2, (960, 235), "button_volume", menu, ev("HandleVolumeButton")),
        button("button_exit", 2, (960, 110), "button_exit", menu, ev("HandleExitButton")),
        # The how-to-play panel: one sheet with the "htp" and "credits" pages
        # over a dimmed menu; Escape closes it.
        entity("how_to_play_backdrop", 10, (960, 540), (16, 9), "backdrop", active=False, flags=["HOW_TO_PLAY_UI"]),
        entity("how_to_play_page", 11, (960, 540), (11.6667, 7.1667), "htp_credits", active=False,
               flags=["HOW_TO_PLAY_UI"], events={"MouseClickSound": "HandleMainMenuButtonSound"},
               sounds=[("ReleaseButton", "sfx_click", False, 0.8)]),
        # The panels sit above the menu buttons: the menu buttons stay live
        # under a panel, and some of their handlers (how to play, credits)
        # do not ask whether a panel is open, so a panel button lying over
        # one of them would click both.
        # The volume panel: the knob travels 720 to 1200 px along the track.
        entity("volume_backdrop", 20, (960, 540), (16, 9), "backdrop", active=False, flags=["MINIGAME_FIX"]),
        entity("volume_panel", 21, (960, 850), (7.5, 3.5), "panel_volume", active=False, flags=["MINIGAME_FIX"]),
        entity("volume_track", 22, (960, 870), (4.3333, 0.4), "slider_track", active=False, flags=["MINIGAME_FIX"]),
        entity("volume_knob", 23, (960, 870), (0.5333, 0.5333), "slider_knob", active=False,
               flags=["OBJECT_UI", "MINIGAME_FIX", "MINIGAME_SLIDER"], events={"MouseHeld": "HandleVolumeSlider"},
               collision=(64, 64)),
        button("volume_back", 23, (960, 720), "button_back", ["OBJECT_UI", "MINIGAME_FIX"],
               ev("HandleVolumeBack"), size=small, active=False),
        # The exit confirmation; its buttons sit 300 px below the panel's top.
        entity("quit_backdrop", 30, (960, 540), (16, 9), "backdrop", active=False, flags=["QUIT_UI"]),
        entity("quit_panel", 31, (960, 830), (6.8333, 3.6667), "panel_quit", active=False, flags=["QUIT_UI"]),
        button("quit_yes", 32, (760, 750), "button_yes", ["OBJECT_UI", "QUIT_UI"], ev("HandleExitYes"), size=small,
               active=False),
        button("quit_no", 32, (1160, 750), "button_no", ["OBJECT_UI", "QUIT_UI"], ev("HandleExitNo"), size=small,
               active=False),
    ]
    textures = ["menu_bg", "title", "backdrop", "button_new_game", "button_how_to_play", "button_credits",
                "button_volume", "button_exit", "htp_credits", "panel_volume", "slider_track", "slider_knob",
                "button_back", "panel_quit", "button_yes", "button_no"]
    return ents, textures, ["bgm", "sfx_click", "sfx_hover"]


def dialogue_scene(speaker_flag, overlay_flag, overlay_anim, left, right, bg, question=False):
    ents = [
        entity("dialogue_background", 0, (960, 540), (16, 9), "dialogue_bg", flags=["COOKING_FRIED"],
               default_anim=bg),
        entity("dialogue_overlay", 1, (960, 640), (3, 3), "dialogue_overlay", alpha=0.0, flags=[overlay_flag],
               default_anim=overlay_anim),
        entity("speaker_left", 2, (400, 620), PORTRAIT, "portraits", flags=[speaker_flag], default_anim=left),
        entity("speaker_right", 2, (1520, 620), PORTRAIT, "portraits", flags=[speaker_flag], default_anim=right),
        # The text box, squeezed so that its name tag (window y 731 to 807)
        # holds the speaker's name drawn at y 745 and ends above the line
        # drawn at y 810; the box spans window y 728 to 978.
        entity("dialogue_box", 3, (960, 227), (16, 2.0833), "dialogue_box"),
        # A dim strip behind the white skip hint (window x 1560 to 1896, y 52
        # to 71), so it reads over the light backgrounds too.
        entity("skip_hint_backing", 4, (1728, 1018), (3.0, 0.3333), "backdrop"),
    ]
    textures = ["dialogue_bg", "dialogue_overlay", "portraits", "dialogue_box", "backdrop"]
    sounds = ["bgm", "dial_one", "dial_two"]
    if question:
        # The tutorial question, shown once the dialogue has ended.
        appear = ("appear", "appear", True, 1.0)
        answer = lambda h: {"MouseClick": h, "MouseClickSound": "HandleNewGameButtonSound",  # noqa: E731
                            "MouseClickSoundPress": "HandleMainMenuButtonSound"}
        small = (3.0, 0.8)
        ents += [
            entity("tutorial_backdrop", 10, (960, 540), (16, 9), "backdrop", active=False,
                   flags=["MINIGAME_INSTRUCTIONS"], sounds=[appear]),
            entity("tutorial_question", 11, (960, 600), (6.8333, 3.6667), "panel_tutorial", active=False,
                   flags=["MINIGAME_INSTRUCTIONS"], sounds=[appear]),
            button("tutorial_yes", 12, (760, 520), "button_yes", ["OBJECT_UI", "MINIGAME_INSTRUCTIONS"],
                   answer("HandleTutorialYes"), size=small, active=False, sounds=CLICK_SOUNDS + [appear]),
            button("tutorial_no", 12, (1160, 520), "button_no", ["OBJECT_UI", "MINIGAME_INSTRUCTIONS"],
                   answer("HandleTutorialNo"), size=small, active=False, sounds=CLICK_SOUNDS + [appear]),
        ]
        textures += ["backdrop", "panel_tutorial", "button_yes", "button_no"]
        sounds += ["appear", "sfx_click", "sfx_hover"]
    return ents, textures, sounds


# The story. Each line: (speaker, text, speaking side, background). The left
# speaker talks with "<name>_talk" while the other listens "<name>_quiet".
NAMES = {"chef": "Pim", "nana": "Nana", "vorn": "Vorn"}

PART1A = ("chef", "nana", [
    ("nana", "There you are, Pim! Mind the third step.", "street"),
    ("chef", "The one that was a door a moment ago?", "street"),
    ("nana", "That's the one. Come in, come in. Welcome to Vornhale.", "street"),
    ("chef", "It smells like bread and... thunder?", "kitchen"),
    ("nana", "Thunder is the broth. It has simmered since spring.", "kitchen"),
    ("chef", "Nana, the spoon rack just blinked.", "kitchen"),
    ("nana", "It does that. This kitchen is old, and a bit thin.", "kitchen"),
    ("nana", "Reality wears through here, like a tea towel.", "kitchen"),
    ("chef", "And when it wears through?", "kitchen"),
    ("nana", "We patch it. Gently. With a good meal.", "kitchen"),
    ("chef", "You fix the world with soup?", "kitchen"),
    ("nana", "Warm food holds things together. Cold orders don't.", "kitchen"),
    ("chef", "What happens if the orders go cold?", "kitchen"),
    ("nana", "Then the qel rises. Shh. Hear that humming?", "kitchen"),
    ("nana", "I cooked my first bowl here the night the qel came up.", "kitchen"),
    ("nana", "Noodles, broth, one green onion. The humming stopped.", "kitchen"),
    ("chef", "So I keep the bowls coming, and the qel stays down.", "kitchen"),
    ("nana", "Just so. Shall I show you the ropes before service?", "kitchen"),
])

PART1B = ("chef", "vorn", [
    ("vorn", "Beep. Hello, new chef. I am Vorn. I mostly help.", "kitchen"),
    ("chef", "Mostly?", "kitchen"),
    ("vorn", "Sometimes I help the kettle boil backwards.", "kitchen"),
    ("chef", "Nana says I can skip the lessons. I learn fast.", "kitchen"),
    ("vorn", "Good. Orders arrive on the board. Cook what it asks.", "kitchen"),
    ("chef", "Chop, boil, fry, plate, serve. I know the dance.", "kitchen"),
    ("vorn", "If a station flickers, fix it before it spreads.", "kitchen"),
    ("chef", "And if I don't?", "kitchen"),
    ("vorn", "Then the qel rises, and we all swim in soup.", "kitchen"),
    ("chef", "Understood. No swimming.", "kitchen"),
    ("vorn", "Bzzt. My face is doing the thing again. Ignore it.", "kitchen"),
    ("chef", "Doors open! Let's feed them.", "kitchen"),
])

PART2 = ("chef", "nana", [
    ("chef", "That was the last plate! Everyone ate. Everyone!", "kitchen"),
    ("nana", "You did well, Pim. The dining room is purring.", "kitchen"),
    ("chef", "Purring? Rooms don't purr.", "kitchen"),
    ("nana", "This one does when it's full. The cat taught it.", "kitchen"),
    ("chef", "Nana, the clock says tomorrow. It was just tonight.", "kitchen"),
    ("nana", "Time skipped a stitch. It happens after a rush.", "kitchen"),
    ("chef", "Does it skip back?", "kitchen"),
    ("nana", "Usually. Unless the qel got into the gears.", "kitchen"),
    ("chef", "The pantry door is humming the way the floor did.", "kitchen"),
    ("nana", "Stay by the stove. Whatever happens, keep warm.", "kitchen"),
    ("chef", "Nana? The lights are going out... Nana?", "kitchen"),
    ("nana", "Still here. The kitchen blinked, that's all.", "black"),
    ("chef", "I can't see my own hands.", "black"),
    ("nana", "There. Lamps back on. Mostly.", "kitchen_night"),
    ("chef", "Everything moved one step to the left.", "kitchen_night"),
    ("nana", "And Vorn is flickering again. The qel is up.", "kitchen_night"),
    ("chef", "Then no time to waste. Fire up the pans!", "kitchen_night"),
])


def dialogue_list(story):
    left, right, lines = story
    out = []
    for who, text, bg in lines:
        side = "left" if who == left else "right"
        out.append({
            "name": NAMES[who], "line": text,
            "leftChar": left + ("_talk" if side == "left" else "_quiet"),
            "rightChar": right + ("_talk" if side == "right" else "_quiet"),
            "background": bg, "speaking": side,
        })
    return {"dialogueList": out}


def asset_list(textures, sounds):
    return {
        "texture": [{"key": k, "path": TEX + TEXTURES[k][0]} for k in sorted(set(textures))],
        "shader": [],
        "font": [{"key": k, "path": p} for k, p in FONTS],
        "sound": [{"key": k, "path": SND + SOUNDS[k][0], "loop": SOUNDS[k][1]} for k in sorted(set(sounds))],
        "mesh": [{"key": "quad", "path": "resources/file/data/quad.json"}],
        "script": [],
    }


def write(rel, data):
    with open(os.path.join(FILES, rel), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=4)
        f.write("\n")


def main():
    scenes = {
        "main_menu": main_menu(),
        "dialogue_part1a": dialogue_scene("MINIGAME_FIX", "COOKING_BOILED", "memory", "chef_quiet", "nana_talk",
                                          "street", question=True),
        "dialogue_part1b": dialogue_scene("MINIGAME_FIX", "COOKING_SLICED", "glitch", "chef_quiet", "vorn_talk",
                                          "kitchen"),
        "dialogue_part2": dialogue_scene("OBJECT_UI", "COOKING_SLICED", "glitch", "chef_talk", "nana_quiet",
                                         "kitchen"),
    }
    for name, (ents, textures, sounds) in scenes.items():
        write("entities/%s.json" % name, ents)
        write("asset_list/%s.json" % name, asset_list(textures, sounds))
    write("dialogue/dialogue_part1a.json", dialogue_list(PART1A))
    write("dialogue/dialogue_part1b.json", dialogue_list(PART1B))
    write("dialogue/dialogue_part2.json", dialogue_list(PART2))


if __name__ == "__main__":
    main()
