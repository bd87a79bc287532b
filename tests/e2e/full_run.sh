#!/usr/bin/env bash
# The whole story: menu, the opening dialogue, level 1 where the one dish
# asked for is really cooked and served, the chef's dance, the second
# dialogue, level 2 left with the skip code, the win screen and back to the
# menu, then Exit.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" full_run
# One green-onion dish: serving it wins the level.
write_tuning level1.json "INGREDIENTS_GREENONION COOKING_SLICED" 600 600
write_tuning level2.json "INGREDIENTS_BEEF COOKING_FRIED" 600 600

start_game_traced
menu_to_level1
shot level1
expect_picture level1

# The player starts at the left of the kitchen. W walks up to the crates on
# the back counter, where the counter stops it.
hold w 0.8
shot level1_at_counter
hold w 0.5
shot level1_still_at_counter
region_changed level1 level1_at_counter 700 300 1220 780 || fail "W did not move the player"
region_changed level1_at_counter level1_still_at_counter 700 300 1220 780 && fail "the player walked through the counter"

# D walks right to the third crate (green onions); F takes one.
hold d 0.75
shot level1_at_crate
press f
sleep 0.5
shot level1_carrying
region_changed level1_at_crate level1_carrying 900 380 1020 500 || fail "F took nothing"

# Left and Down (arrows) to the chopping board on the left counter.
hold Left 0.75
hold Down 1.2
shot level1_at_station
press space                     # onto the board: the chopping minigame
sleep 1.5
shot minigame_chopping
expect_picture minigame_chopping
press space                     # the instructions go away
sleep 0.5
shot minigame_chopping_play
# Holding Space raises the knife to the target, which waits at the right end
# of the track (test tuning); progress fills while it is held there.
hold space 3.5
shot minigame_chopping_result
sleep 2.5                       # the result, then the panel fades out
shot level1_sliced

# Right along the kitchen to the plating table on the right counter; Space
# serves, the task count drops from 1/1 to 0/1 and the chef dances.
hold Right 4.3
shot level1_before_serving
press space
sleep 1
shot level1_served
region_changed level1_before_serving level1_served 270 380 440 450 || fail "the task count did not drop"
sleep 0.5
shot level1_dance

wait_for_open "$E/dialogue_part2.json" 15
sleep 1.5
shot dialogue_part2
press Shift_L
wait_for_open "$E/level2.json" 10
sleep 2.5
shot level2
expect_picture level2
type_code gowonky
wait_for_open "$E/win_screen.json" 10
sleep 4
shot win_screen
expect_scene win_screen
press Return
sleep 1
wait_for_open_count "$E/main_menu.json" 2 10
sleep 1.5
shot main_menu_again
quit_from_menu
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
