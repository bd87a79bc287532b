"""Glitch repairs as a player makes them: when the glitch meter shows a
glitch, FIX opens the panel, its tiles are read and typed (fix.py), and the
result must be a success."""
import os
import time

import fix
import panels
from session import look


def level(s, img):
    """The glitch meter's level, 0 when no glitch is up."""
    return int(s.level.classify(img, "GlitchLevel"))


def repair(s):
    img = look()
    g = level(s, img)
    if g == 0:
        return
    s.keep(img, "glitch_%d" % g)
    fx0, fy0, fx1, fy1 = s.level.hud_box("FixButton")
    panels.open_with(s, lambda: s.keys.click((fx0 + fx1) // 2, (fy0 + fy1) // 2), 4, "the glitch panel")
    sheet = os.path.join(s.run, "resources/textures/glitch/fix_tiles.png")
    if fix.main(["fix", s.wid, sheet, "40"]) != 0:
        s.fail("typing the glitch tiles", "every tile gone")
    if panels.result(s, "FixResult", "the glitch repair") != "Success":
        s.fail("repairing glitch level %d" % g, "a won repair")
    for _ in range(30):
        time.sleep(0.3)
        img = look()
        # Closed: the result gone and the glitch level back to 0 (the chef
        # may stand elsewhere: the camera follows).
        gone = s.level.classify(img, "FixResult", among=("Success", "Failure"), scored=True)[1] > 60
        if gone and level(s, img) == 0:
            s.repairs += 1
            return
    s.fail("after the repair", "glitch level 0 and the panel closed", img)
