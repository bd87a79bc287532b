#!/usr/bin/env bash
# Glitches that rise every two seconds end level 1 on the glitch lose screen
# when the top level's repair runs out of time; Enter goes back to the menu.
source "$(dirname "$0")/../lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" glitch_loss
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 2

start_game_traced
menu_to_level1
sleep 2
shot level1_glitching
wait_for_open "$E/glitch_lose_screen.json" 40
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
