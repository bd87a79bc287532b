#!/usr/bin/env bash
# Escape pauses level 1; Main Menu and Yes in its confirmation go back to the
# title screen.
source "$(dirname "$0")/../lib/play.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" pause_menu
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600

start_game
sleep 3
menu_to_level1
press Escape
sleep 1
shot pause_panel
click_at 960 560                # Main Menu
sleep 1
shot main_menu_confirmation
click_at 820 620                # Yes
sleep 3
shot main_menu
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
