#!/usr/bin/env bash
# Both kitchens won by playing them, with the shipped tuning and no code
# typed: from the title screen to level 1, every dish the task card asks for
# taken from its crate, cooked at its station (each minigame won) and served,
# every glitch repaired by typing its tiles, then level 2 the same way, to
# the win screen. lib/cook.py plays each level from what the screen shows, at
# a person's pace, and fails when the qel meter is over 70 % full at the last
# dish or a repair fails. Screenshots: <build>/e2e_screens/honest_win.
source "$(dirname "$0")/lib/honest.sh"
e2e_under_xvfb "$@"
play_init "$1" honest_win

start_game
menu_to_kitchen
cook_level 1 GS_DIALOGUEPART2
until_state GS_LEVEL2 4 press Shift_L
cook_level 2 GS_WINSCREEN
step "the win screen"
# The end screens play a loop animation: they never stand still.
wait_for "a drawn scene" 30 shot_then win_screen scene_shown win_screen
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
