#!/usr/bin/env bash
# The whole story: menu, the opening dialogue, level 1 where a dish is really
# cooked and served, the skip code, the second dialogue, level 2, the skip
# code again, the win screen and back to the menu, then Exit.
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" full_run
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED INGREDIENTS_VEG COOKING_SLICED" 600 600
write_tuning level2.json "INGREDIENTS_BEEF COOKING_FRIED" 600 600

start_game
sleep 3
shot main_menu
menu_to_level1
shot level1

# The chopping attempt is won at once in cheat mode.
type_code plumtreeharvests
hold Up 2.5                     # up to the vegetable crate on the back counter
press space                     # take a vegetable
hold Down 2.5                   # down onto the chopping station
shot level1_carrying
press space                     # enter the station
sleep 1.5
shot minigame_chopping
press space                     # dismiss the instructions
sleep 4
shot level1_sliced
hold Right 5                    # along to the plating table
shot level1_before_serving
press space                     # serve
sleep 1
shot level1_served
region_changed level1_before_serving level1_served 270 360 420 420 || fail "the task count did not drop"

type_code gowonky
sleep 3
shot dialogue_part2
hold Shift_L 2
sleep 3
shot level2
type_code gowonky
sleep 3
shot win_screen
sleep 3
press Return
sleep 2
shot main_menu_again
quit_from_menu
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
