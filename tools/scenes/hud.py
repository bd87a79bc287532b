"""The interface of the kitchens (group 3): task list, qel meter, buttons,
thought bubble, cross mark, the glitch panel, the three cooking minigame
panels, the pause panel and its confirmations. Positions here are window
pixels (y up), converted to cells."""
from art import INGREDIENTS

UI = 3
C = 120.0
ONCE = True
# Sounds posted every frame for as long as they should play: not restarted
# while they still play.
CLICKS = [("Click", "sfx_click"), ("UnClick", "sfx_click")]


def at(x, y):
    return (x / C, y / C)


def size(w, h):
    return (w / C, h / C)


def button_events(**extra):
    events = {"MouseClickSoundPress": "Click", "MouseClickSound": "HandleMainMenuButtonSound"}
    events.update(extra)
    return events


def hud(s, tutorial=False):
    # Task list, top left.
    s.add("TaskList", UI, at(250, 880), size(440, 250), "task_card")
    s.add("TaskIngredient", UI, at(170, 900), size(110, 110), "task_ingredient", flags=["UI_TASKLISTSOBJ"],
          script="dutyboard")
    s.add("TaskCooking", UI, at(320, 900), size(110, 110), "task_cooking", flags=["UI_TASKLISTSOBJ"],
          script="dutyboard")
    s.add("TaskPrevious", UI, at(430, 935), size(64, 64), "button_small", flags=["UI_TASKLISTSBUTTON"],
          script="dutyboard", collision=(64 / C, 64 / C, 0, 0), sounds=["audio_task_list_feedback"],
          default="leftNotPressed")
    s.add("TaskNext", UI, at(430, 865), size(64, 64), "button_small", flags=["UI_TASKLISTSBUTTON"],
          script="dutyboard", collision=(64 / C, 64 / C, 0, 0), sounds=["audio_task_list_feedback"],
          default="rightNotPressed")
    # A card under "TASKS LEFT n/m", which the task script writes at
    # (80, 392) and (285, 392) from the top, so it reads over any floor.
    # The script shows the card only while it writes on it.
    s.add("TaskCountCard", UI, at(215, 665), size(330, 72), "task_card", flags=["UI_TASKLISTS"], script="dutyboard")
    # Qel meter, top right; the bar's crop shows 0.468 of it when full. The
    # tutorial writes "Hold Shift to Skip Tutorial" at the top, ending just
    # left of the meter: there the meter stands a little further right.
    qx = 25 if tutorial else 0
    s.add("QelFrame", UI, at(1560 + qx, 1010), size(640, 96), "qel_frame")
    # The bar starts at the left end of the frame's slot (x 1340, right of
    # the face) and, shown at 0.468, ends at the slot's right end (x 1860).
    slot_left, slot_right = 1340, 1860
    bar_width = (slot_right - slot_left) / 0.468
    s.add("QelBar", UI, at(slot_left + bar_width / 2 + qx, 1010), size(bar_width, 40), "qel_bar",
          flags=["MINIGAME_SUBOBJS"], script="qelgauge", crop=0.0)
    s.add("QelLevel", UI, at(1290 + qx, 1010), size(96, 96), "qel_level", flags=["MINIGAME_MAINOBJ"],
          script="qelgauge")
    s.add("QelOverlay", UI, at(960, 540), size(1920, 1080), "qel_overlay", flags=["MINIGAME_TIMER"],
          script="qelgauge", alpha=0.0, sounds=["audio_bgmTransitionHigh", "audio_bgmTransition"])
    s.add("QelGrader", UI, at(960, 540), size(120, 120), "qel_grader", flags=["QELMETER_GRADER"], script="qelgauge",
          sounds=[("IncreaseSound", "sfx_grade_up"), ("DecreaseSound", "sfx_grade_down")])
    # What the player sees next to it, and the buttons, bottom right. The
    # tutorial's narration box fills the bottom of the screen: there COOK,
    # PICK UP and FIX stand in one row just above it, a tenth narrower, so
    # that none covers the kitchen and the row keeps right of window x 1060
    # (the end-to-end walk helper reads the floor's edge in the columns at
    # x 860 and 1060, down to the box).
    if tutorial:
        bw, bh = 270, 86.4
        cook, pick, fix = at(1205, 240), at(1490, 240), at(1775, 240)
    else:
        bw, bh = 300, 96
        cook, pick, fix = at(1740, 120), at(1420, 120), at(1740, 240)
    s.add("ThoughtBubble", UI, at(1800, 760), size(120, 120), "thought_bubble", flags=["OBJECT_THOUGHT"])
    s.add("CookButton", UI, cook, size(bw, bh), "button_cook", flags=["OBJECT_UI"],
          handlers=button_events(MouseClick="HandleCookButton", SpacePress="HandleCookButton",
                                 MouseClickSoundUp="HandlePickUpButtonSound",
                                 MouseClickSoundDown="HandlePutDownButtonSound"),
          collision=(bw / C, bh / C, 0, 0),
          sounds=CLICKS + [("ReleasePickKey", "sfx_pickup"), ("ReleaseDropKey", "sfx_putdown")])
    s.add("PickUpButton", UI, pick, size(bw, bh), "button_pickup", flags=["OBJECT_UI"],
          handlers={"FPress": "HandlePickUpButton", "FPressSound": "Click",
                    "MouseClickSoundUp": "HandlePickUpButtonSound", "MouseClickSoundDown": "HandlePutDownButtonSound"},
          sounds=CLICKS + [("ReleasePickKey", "sfx_pickup"), ("ReleaseDropKey", "sfx_putdown")])
    s.add("FixButton", UI, fix, size(bw, bh), "button_fix", flags=["OBJECT_UI"],
          handlers={"MouseClick": "HandleFixClick", "MouseClickSoundPress": "Click"},
          collision=(bw / C, bh / C, 0, 0), sounds=CLICKS)
    s.add("XMark", UI, at(960, 760), size(120, 120), "xmark", active=False, flags=["UI_XMARK"],
          sounds=["audio_wrong_interaction"])
    glitch_panel(s, tutorial)
    s.add("Console", UI, None)
    chopping(s)
    boiling(s)
    frying(s)
    if not tutorial:
        pause_panels(s)


def glitch_panel(s, tutorial=False):
    sounds = [("glitchsound", "audio_level3_glitchbackgroundnoise", 0.5, ONCE), "audio_level3_glitchbackgroundnoise",
              ("fix", "sfx_fix")] + [("level%d" % n, "sfx_glitch_level") for n in range(1, 7)]
    s.add("glitch", UI, at(960, 540), size(1920, 1080), "glitch_overlay", flags=["GLITCH"], script="staticmend",
          alpha=0.0, sounds=sounds)
    s.add("GlitchLevel", UI, at(1790, 340), size(96, 96), "glitch_level", flags=["MINIGAME_SUBOBJS"],
          script="staticmend")
    # The repair's lockout bar runs under FIX.
    lockout_x, lockout_w = (1775, 270) if tutorial else (1740, 300)
    s.add("FixLockout", UI, at(lockout_x, 180), size(lockout_w, 16), "bar_fill", flags=["MINIGAME_PROGRESS"],
          script="staticmend", crop=1.0, default="red")
    fix = ["MINIGAME_FIX"]
    s.add("FixPanel", UI, at(960, 540), size(1300, 700), "fix_panel", active=False, flags=fix)
    # In the levels one panel sinks and the other rises and grows while the
    # repair opens, each by 140 px (the script's steps): both stay inside
    # the frame, and the sinking one ends under the risen one, narrower
    # than it. The tutorial marks the repair's instructions as read when it
    # opens, so that opening never plays there: its panels start where the
    # opening leaves them.
    sinking_y, sinking_w, rising_y, rising_scale = ((-90, 1032, 540, (8.1, 4.55625)) if tutorial
                                                    else (540, 940, 400, (4.3, 2.41875)))
    s.add("FixSinkingPanel", UI, at(960, sinking_y), size(sinking_w, 200), "fix_bar_panel", active=False,
          flags=fix + ["MINIGAME_BARRANGE"], script="staticmend")
    s.add("FixRisingPanel", UI, at(960, rising_y), rising_scale, "fix_slider_panel", active=False,
          flags=fix + ["MINIGAME_SLIDER"], script="staticmend")
    # The repair's countdown is written from (1541, 123), window pixels from
    # the top, 70 px high: its frame sits behind that text.
    s.add("FixController", UI, at(1700, 922), size(380, 100), "timer_frame", active=False,
          flags=fix + ["OBJECT_UI"], script="staticmend",
          sounds=["audio_glitch_timer", ("1", "sfx_glitch1"), ("2", "sfx_glitch2"),
                  ("3", "sfx_glitch3")])
    for i in range(8):
        s.add("FixTile%d" % i, UI, (18.0, 4.5), (0.3231, 0.4), "fix_tiles", active=False,
              flags=["MINIGAME_MAINOBJ"], script="staticmend", glow=True,
              sounds=[("Click", "sfx_click")] + [(str(n), "sfx_key") for n in range(1, 9)])
    s.add("FixResult", UI, at(960, 300), size(480, 240), "pass_fail", active=False,
          flags=fix + ["MINIGAME_PASSFAIL"], script="staticmend",
          sounds=[("passsound", "passsound"), ("failsound", "failsound"), ("exitminigame", "sfx_enter")])
    # The card is put away by the cook button once the opening is over; in
    # the tutorial the opening never ends (above) and the narration gives
    # the instructions, so a card there would hide the tiles for good.
    if not tutorial:
        s.add("FixInstructions", UI, at(960, 540), size(900, 400), "instructions_fix", active=False,
              flags=fix + ["MINIGAME_INSTRUCTIONS"], sounds=[("enterminigame", "sfx_enter")])


# The cooking panels share a layout: the frame, the track across the middle,
# the time bar above it, then (see stamp_and_card) the result stamp and the
# instruction card.
TRACK_X, TRACK_Y, TRACK_W = 960, 470, 960
BAR_SCALE = TRACK_W / C * 620 / 648
TRACK_LEFT = TRACK_X / C - BAR_SCALE / 2


def frame(s, kind, flag, script):
    hidden = dict(active=False, script=script)
    s.add(kind + "Frame", UI, at(960, 540), size(1200, 720), "minigame_frame", active=False, flags=[flag])
    s.add(kind + "Track", UI, at(TRACK_X, TRACK_Y), size(TRACK_W, 72), "chop_track",
          flags=[flag, "MINIGAME_BAROVERALL"], **hidden)
    s.add(kind + "Timer", UI, at(960, 820), size(480, 32), "bar_fill", flags=[flag, "MINIGAME_TIMER"], crop=1.0,
          **hidden)


def stamp_and_card(s, kind, flag, script):
    """The result stamp and the instruction card, added after the panel's
    other pieces so that they are drawn over them."""
    s.add(kind + "Result", UI, at(960, 620), size(480, 240), "pass_fail", flags=[flag, "MINIGAME_PASSFAIL"],
          sounds=[("passsound", "passsound"), ("failsound", "failsound"), ("exitminigame", "sfx_enter"),
                  ("audio_timer_ticking", "audio_timer_ticking", 1.0, ONCE)], active=False, script=script)
    s.add(kind + "Instructions", UI, at(960, 540), size(900, 400), "instructions_" + kind.lower(), active=False,
          flags=[flag, "MINIGAME_INSTRUCTIONS"], script=script, sounds=[("enterminigame", "sfx_enter")])


SLIDER_SOUNDS = [("audio_timer_ticking", "audio_timer_ticking", 1.0, ONCE),
                 ("audio_timer_ringing", "audio_timer_ringing", 1.0, ONCE), ("hit", "sfx_hit")]


def chopping(s):
    f, sc = "MINIGAME_SLICE", "knifework"
    frame(s, "Chop", f, sc)
    target = 2 * 16 / 155 * BAR_SCALE
    s.add("ChopTarget", UI, (TRACK_LEFT + target / 2, TRACK_Y / C), (target, 0.8), "chop_target", active=False,
          flags=[f, "MINIGAME_BARRANGE"], script=sc)
    s.add("ChopSlider", UI, at(TRACK_X, TRACK_Y - 70), (BAR_SCALE, 0.3), "bar_fill", active=False,
          flags=[f, "MINIGAME_SLIDER"], script=sc, crop=0.0, default="gold", sounds=SLIDER_SOUNDS)
    s.add("ChopProgress", UI, at(760, 380), size(48, 120), "chop_slider", active=False,
          flags=[f, "MINIGAME_PROGRESS"], script=sc)
    # The board's sheet holds a row of cutting pictures for every ingredient
    # the script can name, so its animation names pick the ingredient.
    s.add("ChopMain", UI, at(960, 640), size(240, 240), "chop_board", active=False, flags=[f, "MINIGAME_MAINOBJ"],
          script=sc, sounds=[("chopping", "audio_cutting_board", 1.0, ONCE), "audio_cutting_board",
                             ("audio_timer_ticking", "audio_timer_ticking", 1.0, ONCE)])
    stamp_and_card(s, "Chop", f, sc)


def boiling(s):
    f, sc = "MINIGAME_BOIL", "simmerpot"
    frame(s, "Boil", f, sc)
    for i in range(3):
        s.add("BoilZone%d" % i, UI, at(TRACK_X, TRACK_Y), (0.1 * BAR_SCALE, 0.7), "boil_zone", active=False,
              flags=[f, "MINIGAME_BARRANGE"], script=sc)
    # The heat labels ride under their zones: above the track the pot's fire
    # would cover the label of a zone near the middle.
    for i in range(3):
        s.add("BoilLabel%d" % i, UI, at(TRACK_X, TRACK_Y - 70), size(56, 56), "boil_heat", active=False,
              flags=[f, "MINIGAME_SUBOBJS"], script=sc)
    for i in range(3):
        s.add("BoilOrder%d" % i, UI, at(780 + 90 * i, 740), size(80, 80), "boil_heat", active=False,
              flags=[f, "MINIGAME_PROGRESS"], script=sc)
    s.add("BoilSlider", UI, (TRACK_LEFT, TRACK_Y / C), size(48, 120), "chop_slider", active=False,
          flags=[f, "MINIGAME_SLIDER"], script=sc, sounds=SLIDER_SOUNDS)
    s.add("BoilMain", UI, at(960, 640), size(200, 200), "boil_pot", active=False, flags=[f, "MINIGAME_MAINOBJ"],
          script=sc, sounds=[("boil", "audio_boiling_minigame", 1.0, ONCE), "audio_boiling_minigame",
                             ("audio_timer_ticking", "audio_timer_ticking", 1.0, ONCE)])
    stamp_and_card(s, "Boil", f, sc)


def frying(s):
    f, sc = "MINIGAME_FRY", "sizzlepan"
    frame(s, "Fry", f, sc)
    s.add("FryZone", UI, at(TRACK_X, TRACK_Y), (0.2 * BAR_SCALE, 0.7), "fry_zone", active=False,
          flags=[f, "MINIGAME_BARRANGE"], script=sc)
    for i in range(3):
        s.add("FryLamp%d" % i, UI, at(840 + 120 * i, 740), size(80, 80), "fry_lamp", active=False,
              flags=[f, "MINIGAME_PROGRESS"], script=sc)
    s.add("FrySlider", UI, (TRACK_LEFT, TRACK_Y / C), size(48, 120), "chop_slider", active=False,
          flags=[f, "MINIGAME_SLIDER"], script=sc, sounds=SLIDER_SOUNDS)
    # Like the board, the pan's sheet holds every fried ingredient's stages.
    s.add("FryMain", UI, at(960, 620), size(240, 240), "fry_pan", active=False, flags=[f, "MINIGAME_MAINOBJ"],
          script=sc, sounds=[("audio_deep_fryer", "audio_deep_fryer", 1.0, ONCE),
                             ("audio_timer_ticking", "audio_timer_ticking", 1.0, ONCE)])
    stamp_and_card(s, "Fry", f, sc)


def pause_panels(s):
    pause = ["PAUSE_UI"]
    s.add("PauseBackdrop", UI, at(960, 540), size(1920, 1080), "backdrop", active=False, flags=pause,
          sounds=[("ReleasePauseButton", "sfx_pause"), ("ReleaseUnpauseButton", "sfx_pause")])
    s.add("PausePanel", UI, at(960, 540), size(720, 620), "panel_pause", active=False, flags=pause)
    buttons = [("ResumeButton", "button_resume", 640, "HandleResumeButton"),
               ("MainMenuButton", "button_main_menu", 520, "HandleMainMenuButton"),
               ("ExitButton", "button_exit", 400, "HandleExitButton")]
    for name, tex, y, handler in buttons:
        s.add(name, UI, at(960, y), size(360, 96), tex, active=False, flags=pause + ["OBJECT_UI"],
              handlers=button_events(MouseClick=handler), collision=(360 / C, 96 / C, 0, 0),
              sounds=CLICKS + [("ReleaseButton", "sfx_click")])
    for flag, tex, yes, no in (("MM_UI", "panel_mainmenu", "HandleMMYes", "HandleMMNo"),
                               ("QUIT_UI", "panel_quit", "HandleExitYes", "HandleExitNo")):
        tag = "MainMenu" if flag == "MM_UI" else "Quit"
        s.add(tag + "Confirm", UI, at(960, 540), size(820, 440), tex, active=False, flags=pause + [flag])
        for label, x, handler in (("Yes", 820, yes), ("No", 1100, no)):
            s.add(tag + label, UI, at(x, 460), size(240, 80), "button_" + label.lower(), active=False,
                  flags=pause + [flag, "OBJECT_UI"], handlers=button_events(MouseClick=handler),
                  collision=(240 / C, 80 / C, 0, 0), sounds=CLICKS + [("ReleaseButton", "sfx_click")])


def masters(s, kinds, where=(-20.0, -20.0)):
    """The hidden master of every offered ingredient, far outside the
    kitchen; crates hand over clones of them."""
    for ing in kinds:
        s.add("Master_" + ing, 2, where, (0.8, 0.8), "item_" + ing, active=False,
              flags=["MASTER_INGREDIENT", "INGREDIENTS_" + ing.upper()])


ALL_KINDS = INGREDIENTS
