#!/usr/bin/env bash
# A qel meter that fills in six seconds ends level 1 on the qel lose screen;
# Enter goes back to the menu.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" qel_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 6 600

start_game
menu_to_level1
shot level1_qel_rising
leave_ending GS_QELBARLOSESCREEN qelbar_lose_screen
