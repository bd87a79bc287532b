"""The panels over the kitchen (a station's minigame, the glitch repair):
opening one, putting away its instruction card, reading its result."""
import time

import numpy as np

from session import changed, look

PANEL = (520, 200, 1400, 760)      # where the panels show


def card_up(img):
    """The instruction card shows: the cream band along its bottom, below
    the picture, the dark key label and the line of text, is light."""
    return np.asarray(img.crop((560, 650, 1360, 715)).convert("L"), dtype=float).mean() > 150


def panel_up(img):
    """A minigame panel shows: the dark inside of its frame below the
    instruction card (the kitchen there is light floor and counters)."""
    return np.asarray(img.crop((380, 770, 1540, 860)).convert("L"), dtype=float).mean() < 70


def open_with(s, action, tries, what, test=lambda img: True, between=None):
    """ACTION (a key or a click) until the panel's part of the screen
    changes and TEST holds, up to TRIES times, three seconds each, with
    BETWEEN(try) before each try after the first; then the panel's
    instruction card is put away."""
    before = look()
    for i in range(tries):
        if i and between:
            between(i)
        action()
        for _ in range(15):
            time.sleep(0.2)
            now = look()
            if changed(before, now, PANEL, 10) and test(now):
                shown = steady(s, what)
                s.keep(shown, what.replace(" ", "_"))
                return dismiss_card(s, shown, what)
    s.fail("opening %s" % what, "its panel over the kitchen")


def steady(s, what):
    """The screen once the panel has finished opening (two looks 0.3 s
    apart alike): a key pressed during its opening is not seen."""
    a = look()
    for _ in range(30):
        time.sleep(0.3)
        b = look()
        if not changed(a, b, (510, 340, 1410, 740), 1.5):
            return b
        a = b
    s.fail("opening %s" % what, "the panel standing still", b)


def dismiss_card(s, shown, what):
    """Space until the instruction card (cream, in the middle of the panel)
    is gone; the card comes up after the panel's fade from black."""
    for _ in range(25):
        if card_up(shown):
            break
        time.sleep(0.2)
        shown = look()
    for _ in range(5):
        if not card_up(shown):
            return shown
        s.keys.tap("space")
        for _ in range(15):
            time.sleep(0.2)
            shown = look()
            if not card_up(shown):
                return shown
    s.fail("putting away the card of %s" % what, "the card gone", shown)


def result_up(s, img, name):
    """(Success or Failure, score) of the result picture NAME: one that is
    up matches its frame closely (about 40 where the other scores over 80);
    the kitchen or the panel behind it scores about 70 against both."""
    seen, score = s.level.classify(img, name, among=("Success", "Failure"), scored=True)
    return seen if score < 52 else None


def result(s, name, what):
    """Success or Failure, read from the result display while it shows."""
    for _ in range(60):
        img = look()
        seen = result_up(s, img, name)
        if seen:
            s.keep(img, "%s_%s" % (name, seen))
            return seen
        time.sleep(0.1)
    s.fail("reading the result of %s" % what, "Success or Failure shown")
