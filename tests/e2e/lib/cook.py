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
exits 1.

The parts: session.py (screen, keys, log), kitchen.py (the layout),
chef.py (the chef's place and walks), panels.py, glitches.py, chop.py and
zones.py (the minigames)."""
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chef  # noqa: E402
import chop  # noqa: E402
import glitches  # noqa: E402
import panels  # noqa: E402
import zones  # noqa: E402
from session import Failed, Session, changed, look  # noqa: E402

HANDS = (920, 430, 1000, 490)      # what the chef carries, above its head
MAX_QEL = 70.0
STATIONS = {"slice": ("STATION_SLICE", "ChopResult"), "fry": ("STATION_FRY", "FryResult"),
            "boil": ("STATION_BOIL", "BoilResult")}


def qel(s, img):
    """The qel meter's fill in percent: the bar's coloured run from its
    left end, against its run at 100."""
    x0, y0, x1, y1 = s.level.hud_box("QelBar")
    row = np.asarray(img.crop((x0, (y0 + y1) // 2, x1, (y0 + y1) // 2 + 1)).convert("RGB"), dtype=int)[0]
    # A bar pixel: a strong colour, unlike the frame's dark inside.
    strong = (row.max(axis=1) - row.min(axis=1)) > 60
    run = 0
    while run < len(strong) and strong[run]:
        run += 1
    return 100.0 * run / ((x1 - x0) * 0.468)


class Player:
    def __init__(self, argv):
        self.s = Session(*argv[1:6])
        self.end = argv[6]
        self.served = 0
        self.start = time.time()
        self.qel_at_last = None

    def read_task(self):
        """The dish the task card shows, once two clear looks a quarter
        second apart agree on one of the level's dishes (a panel fading out
        or glitch noise can blur one)."""
        lv, last = self.s.level, None
        for _ in range(40):
            img = look()
            now = (lv.read(img, "TaskIngredient"), lv.read(img, "TaskCooking"))
            if now == last and now in lv.dish_list:
                return now, img
            last = now
            time.sleep(0.25)
        self.s.fail("reading the task card",
                    "two clear looks that agree on one of the level's dishes (last: %s)" % (last,))

    def take(self, ing):
        s, lv = self.s, self.s.level
        crate = [n for n in lv.find("CRATE") if "INGREDIENTS_" + ing.upper() in lv.flags(n)][0]
        push = chef.stand_by(s, crate)
        bubble = lv.hud_box("ThoughtBubble")
        for _ in range(6):
            img = look()
            if lv.read(img, "ThoughtBubble", box=bubble) == ing:
                break
            # Not quite by the crate: a short step along the counter.
            s.keys.hold("Right" if lv.at(crate)[0] > s.pos[0] else "Left", 0.1)
            s.keys.hold(push, 0.12)
            chef.settle(s)
        else:
            s.fail("standing by the %s crate" % ing, "the thought bubble showing %s" % ing, img)
        for attempt in range(3):
            s.keys.tap("space", attempt)
            for _ in range(8):
                time.sleep(0.2)
                now = look()
                if lv.read(now, "ThoughtBubble", box=bubble) == "empty" and changed(img, now, HANDS, 4):
                    return
        s.fail("taking %s from its crate" % ing, "the chef's hands full, the bubble empty")

    def cook(self, how):
        s = self.s
        flag, result = STATIONS[how]
        lean = chef.stand_by(s, s.level.find(flag)[0])
        # A glitch's noise over the panel would blur what the minigame
        # shows: it is repaired first.
        glitches.repair(s)
        # A press not taken is first pressed again, longer, where the chef
        # stands; only then does the chef try short steps along the counter.
        presses = iter(range(6))
        panels.open_with(s, lambda: s.keys.tap("space", next(presses)), 6, "the %s station" % how,
                         panels.panel_up, lambda i: i > 1 and chef.slide(s, lean, i - 1))
        if how == "slice":
            chop.play(s)
        else:
            zones.play(s, how == "boil")
        # The result is read while the panel shows it, after the play.
        if panels.result(s, result, how) != "Success":
            s.fail("the %s minigame" % how, "a won minigame")
        # Closed: the panel's dark frame gone (the kitchen behind it has
        # changed: the dish is in the chef's hands).
        s.wait("after the %s minigame" % how, "the panel closed", 10, lambda img: not panels.panel_up(img), 0.25)

    def serve(self):
        s = self.s
        chef.stand_by(s, s.level.find("PLATING_TABLE")[0])
        count = s.level.hud_box("TaskCountCard")
        before = look()
        if self.served == s.level.dishes - 1:
            # The fuller of two looks: a reading never flatters the meter.
            self.qel_at_last = max(qel(s, before), qel(s, look()))
            s.keep(before, "before_last_serve_qel_%d" % self.qel_at_last)
        for attempt in range(3):
            s.keys.tap("space", attempt)
            for _ in range(10):
                time.sleep(0.2)
                now = look()
                # Served: the dishes-left count drops, or the dish leaves
                # the chef's hands for the judges' table.
                if changed(before, now, count, 2) or changed(before, now, HANDS, 4):
                    self.served += 1
                    return
        s.fail("serving at the plating table", "the dishes-left count to drop")

    def play(self):
        s = self.s
        chef.settle(s)
        while self.served < s.level.dishes:
            s.lost()
            glitches.repair(s)
            (ing, how), img = self.read_task()
            print("level %s, %.0f s: dish %d of %d: %s, %s; qel %.0f %%" % (
                s.level_id, time.time() - self.start, self.served + 1, s.level.dishes, ing, how,
                qel(s, img)), flush=True)
            self.take(ing)
            glitches.repair(s)
            self.cook(how)
            glitches.repair(s)
            self.serve()
        for _ in range(100):
            if s.state(self.end):
                break
            s.lost()
            time.sleep(0.2)
        else:
            s.fail("after the last dish", "state %s" % self.end)
        print("level %s won in %.0f s: %d dishes, %d glitch repairs, qel %.0f %% at the last dish" % (
            s.level_id, time.time() - self.start, self.served, s.repairs, self.qel_at_last), flush=True)
        if self.qel_at_last > MAX_QEL:
            raise Failed("the qel meter was %.0f %% full at the last dish (at most %.0f allowed)" % (
                self.qel_at_last, MAX_QEL))


def main(argv):
    p = Player(argv)
    try:
        p.play()
    except Failed as e:
        print("FAIL: level %s: %s" % (p.s.level_id, e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
