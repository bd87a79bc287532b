#!/usr/bin/env bash
# A glitch letter that is also a walking key reaches only the glitch panel:
# S goes down while the repair is open (and again once its tiles are typed,
# in case one of them was an S), stays down until well after the panel has
# closed, and the chef has not moved (the camera follows the chef, so the
# kitchen would have slid on screen). Let go and pressed again, S walks the
# chef, which shows the check can see a move.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" glitch_keys
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 5   # a 20-second clock
# The repair's result stays up four seconds, so S goes down again (after a
# tile that was an S let it go) while the panel is surely still open.
/usr/bin/python3 - "$WORK/resources/file/minigames/level1.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc["minigames"][0]["fixing"]["SuccessTimerLimit"] = 4.0
json.dump(doc, open(sys.argv[1], "w"), indent=4)
PY

# panel_open NAME: a corner of the repair panel's dark inner box, clear of
# the tiles, is dark in the screenshot; without the panel the kitchen's
# back counter shows there (glitch noise does not darken it that far).
panel_open() {
  SEEN="$(region "$1" 1300 300 100 40)"
  awk -v m="$SEEN" 'BEGIN { exit !(m < 80) }'
}
moved() { region_changed "$1" "$2" "${KITCHEN[@]}" 6; }
# The repair's frame, and the kitchen below it; the TASKS LEFT card and the
# countdown's frame (inside their edges), which show whole or not at all.
FRAME_BELOW=(310 895 1610 1080)
COUNT_CARD=(52 381 378 449)
TIMER=(1512 110 1888 206)
# below_frame NAME: a piece of the repair panel shows below its frame in the
# screenshot NAME (a part of the kitchen there differs whole from
# level1_before, which glitch specks do not do).
below_frame() { probe blocks level1_before "$1" "${FRAME_BELOW[@]}" 0.9; }

start_game
menu_to_level1
shot level1_before
step "FIX opens the repair"
act_until "the repair panel" 10 3 "click_at 1740 840" shot_then minigame_fixing panel_open minigame_fixing
step "the repair panel opens inside its frame"
# Its opening moves two panels for two seconds, under the instructions.
for i in 1 2 3 4 5 6; do
  shot "opening_$i"
  not below_frame "opening_$i" || fail "a piece of the repair panel below its frame in opening_$i ($SEEN)"
done
settled                          # the opening fade, dark too, is over
shot_until minigame_fixing 10 "the repair panel open" panel_open minigame_fixing
control "the panel being open" panel_open level1_before
not below_frame minigame_fixing || fail "a piece of the repair panel below its frame ($SEEN)"
dismiss_card minigame_fixing
step "the HUD cards show whole or not at all"
for name in minigame_fixing minigame_fixing_play; do
  probe blank level1_before "$name" "${COUNT_CARD[@]}" || fail "a blank TASKS LEFT card in $name ($SEEN)"
  probe blank minigame_fixing_play "$name" "${TIMER[@]}" || fail "a blank countdown frame in $name ($SEEN)"
done

step "S held while the tiles are typed and the repair closes"
xdotool keydown --window "$WID" s
type_tiles
xdotool keydown --window "$WID" s
shot_until panel_state 30 "the repair panel closing" not panel_open panel_state
settled                          # the closing fade is over
wait_frames 60                   # S still down: time enough to walk
shot after_close
xdotool keyup --window "$WID" s
step "the chef stood still"
moved level1_before after_close && fail "S typed into the repair panel moved the chef"

step "S pressed again walks the chef"
# Held for ten frames at least; pressed again (at most three times) when a
# loaded machine lost the press.
act_until "the kitchen to slide (the chef walking)" 3 5 "hold_seen s 0.6 10" shot_then walked moved after_close walked
control "the kitchen below the frame changing" not below_frame walked
close_game
echo "PASS"
