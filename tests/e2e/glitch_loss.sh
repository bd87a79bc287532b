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
click_at 1740 840               # FIX
sleep 1.5
shot minigame_fixing
press space                     # the instructions go away, the clock starts
sleep 0.8
shot minigame_fixing_play
wait_for_open "$E/glitch_lose_screen.json" 15
sleep 4
shot glitch_lose_screen
expect_scene glitch_lose_screen
press Return
wait_for_open_count "$E/main_menu.json" 2 10
sleep 1.5
shot main_menu_again
close_game_bounded
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
