#!/usr/bin/python3
"""Writes the scenes of the two cooking levels, the tutorial and the three
end screens: their entity files, asset lists and the tutorial's dialogue.

    tools/scenes/make_scenes.py [--catalogue DIR]

Sprite-sheet facts come from resources/textures/catalogue.json when it is
there (or from the catalogue in DIR), else from the table in art.py. The
output is deterministic. Keys the catalogue lacks are printed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import hud  # noqa: E402
import kitchens  # noqa: E402
from build import Scene  # noqa: E402
from tutorial_dialogue import LINES  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FILES = os.path.join(ROOT, "resources", "file")
LEVEL_SCRIPTS = ["dutyboard", "knifework", "qelgauge", "simmerpot", "sizzlepan", "staticmend"]
LEVEL_MUSIC = ["bgm", "bgm2"]


def write(rel, data):
    path = os.path.join(FILES, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=4)
        f.write("\n")


def level(catalogue, name, build):
    s = Scene(catalogue)
    build(s)
    hud.masters(s, art.INGREDIENTS)
    hud.hud(s)
    for key in LEVEL_MUSIC:
        s.sound_asset(key, loop=True)
    s.sound_asset("dial_one")
    s.sound_asset("dial_two")
    write("entities/%s.json" % name, s.docs)
    # The task count is written at x 285, right after "TASKS LEFT" at x 80
    # in the same 45 px text: only a narrow face fits it in between.
    write("asset_list/%s.json" % name, s.asset_list(LEVEL_SCRIPTS, text_face="resources/fonts/VT323.ttf"))


def tutorial(catalogue):
    s = Scene(catalogue)
    kitchens.tutorial(s)
    hud.masters(s, ["veg", "beef", "noodle"])
    hud.hud(s, tutorial=True)
    # The pointer arrow and its dimmer, the narrator and the text box.
    s.add("ArrowBackdrop", 3, hud.at(960, 540), hud.size(1920, 1080), "backdrop", active=False, alpha=0.5,
          flags=["PAUSE_UI"])
    s.add("PointerArrow", 3, hud.at(733, 884), hud.size(120, 120), "pointer_arrow", active=False, flags=["QUIT_UI"])
    # The box's name plate sits behind the speaker's name (drawn from window
    # x 495, y 890) and its body holds the line below it (from y 947).
    s.add("DialogueBox", 3, hud.at(983, 100), hud.size(1760, 196), "dialogue_box")
    s.add("Narrator", 3, hud.at(240, 200), hud.size(320, 360), "speakers", flags=["OBJECT_SIDECHAR"],
          default="nana")
    for key in ("bgm", "dial_one", "dial_two"):
        s.sound_asset(key, loop=key == "bgm")
    write("entities/tutorial.json", s.docs)
    # The task count sits beside its label as in the levels: the narrow face.
    write("asset_list/tutorial.json", s.asset_list(LEVEL_SCRIPTS, text_face="resources/fonts/VT323.ttf"))
    write("dialogue/tutorial.json", {"dialogueList": [
        {"name": who, "line": text, "leftChar": "none", "rightChar": pose, "background": "kitchen",
         "speaking": "right"} for who, pose, text in LINES]})


END_SCREENS = [
    ("win_screen", "win_screen", [("audio_cheering_game_win", "audio_cheering_game_win")]),
    ("glitch_lose_screen", "glitch_lose_screen",
     [("audio_gasping_game_over", "audio_gasping_game_over"), ("SFX", "sfx_glitch_whoosh"),
      ("glitch", "sfx_glitch_whoosh", 0.6, True)]),
    ("qelbar_lose_screen", "qelbar_lose_screen",
     [("audio_gasping_game_over", "audio_gasping_game_over"), ("SFX", "sfx_glitch_whoosh")]),
]


def end_screen(catalogue, name, tex, sounds):
    s = Scene(catalogue)
    # Entity 0: the picture the screen animates and plays its sounds on.
    s.add("Picture", 3, hud.at(960, 540), hud.size(1920, 1080), tex, flags=["OBJECT_MAPOBJECT"], sounds=sounds)
    s.sound_asset("bgm", loop=True)
    write("entities/%s.json" % name, s.docs)
    write("asset_list/%s.json" % name, s.asset_list([], fonts=True))


def main():
    root = ROOT
    if len(sys.argv) == 3 and sys.argv[1] == "--catalogue":
        root = os.path.abspath(os.path.join(sys.argv[2], "..", ".."))
    catalogue = art.Catalogue(root)
    level(catalogue, "level1", kitchens.level1)
    level(catalogue, "level2", kitchens.level2)
    tutorial(catalogue)
    for name, tex, sounds in END_SCREENS:
        end_screen(catalogue, name, tex, sounds)
    source = "catalogue.json" if catalogue.from_file else "built-in table"
    print("sprite sheets from the %s" % source)
    if catalogue.missing:
        print("keys the catalogue lacks: " + ", ".join(sorted(catalogue.missing)))


if __name__ == "__main__":
    main()
