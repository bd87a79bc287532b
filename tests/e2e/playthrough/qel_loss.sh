#!/usr/bin/env bash
# A qel meter that fills in five seconds ends level 1 on the qel lose screen;
# Enter goes back to the menu.
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" qel_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 5 600

start_game
sleep 3
menu_to_level1
shot level1
sleep 4
shot level1_qel_high
sleep 6
shot qelbar_lose_screen
press Return
sleep 2
shot main_menu
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
