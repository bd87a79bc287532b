#!/usr/bin/env bash
# A glitch comes after two seconds; the FIX button opens the repair, whose
# three-second clock runs out, and the failed repair ends level 1 on the glitch
# lose screen. Enter goes back to the menu.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" glitch_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 2

start_game
menu_to_level1
shot level1_glitching
# FIX opens the repair once the glitch is there: click until its panel shows.
step "FIX opens the repair"
act_until "the repair panel" 10 3 "click_at 1740 840" \
  shot_then minigame_fixing region_changed level1_glitching minigame_fixing 510 340 1410 740 10
settled
shot minigame_fixing
dismiss_card minigame_fixing     # the clock starts
leave_ending GS_GLITCHLOSESCREEN glitch_lose_screen
