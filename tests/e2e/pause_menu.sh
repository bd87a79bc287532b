#!/usr/bin/env bash
# Escape pauses level 1 and Escape again resumes it; then Main Menu and No in
# its confirmation keep the pause, and Main Menu and Yes go back to the title
# screen.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" pause_menu
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600

start_game_traced
menu_to_level1
shot level1
press Escape
sleep 0.8
shot pause_panel
region_changed level1 pause_panel 660 300 1260 780 || fail "Escape showed no pause panel"
press Escape
sleep 0.8
shot resumed
region_changed pause_panel resumed 660 300 1260 780 || fail "Escape did not close the pause panel"
press Escape
sleep 0.8
click_at 960 560                # Main Menu
sleep 0.8
shot main_menu_confirmation
region_changed pause_panel main_menu_confirmation 560 320 1360 780 || fail "no main-menu confirmation"
click_at 1100 620               # No
sleep 0.8
shot confirmation_closed
click_at 960 560                # Main Menu
sleep 0.8
click_at 820 620                # Yes
wait_for_open_count "$E/main_menu.json" 2 10
sleep 1.5
shot main_menu_again
expect_picture main_menu_again
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
