#!/usr/bin/env bash
# Glitches that rise every second, and a failed repair, end level 1 on the
# glitch lose screen; Enter goes back to the menu.
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" glitch_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 1

start_game
sleep 3
menu_to_level1
sleep 2
shot level1_glitching
click_at 1740 840               # the FIX button (window pixels from the top)
sleep 2.5
shot minigame_fixing
press space                     # dismiss the instructions
sleep 1
press q                         # a wrong key loses the attempt
sleep 8
shot glitch_lose_screen
press Return
sleep 2
shot main_menu
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
