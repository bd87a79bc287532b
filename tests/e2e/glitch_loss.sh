#!/usr/bin/env bash
# A glitch comes after two seconds; the FIX button opens the repair, whose
# three-second clock runs out, and the failed repair ends level 1 on the glitch
# lose screen. Enter goes back to the menu.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" glitch_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 2

start_game_traced
menu_to_level1
sleep 1.5
shot level1_glitching
# FIX opens the repair once the glitch is there: click until its panel shows.
for try in 1 2 3 4 5 6; do
  click_at 1740 840
  sleep 1.5
  shot minigame_fixing
  region_changed level1_glitching minigame_fixing 510 340 1410 740 10 && break
  [ "$try" -lt 6 ] || fail "FIX opened no repair"
done
dismiss_card minigame_fixing     # the clock starts
wait_for_open "$E/glitch_lose_screen.json" 15
sleep 4
leave_ending glitch_lose_screen
