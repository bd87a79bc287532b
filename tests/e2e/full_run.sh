#!/usr/bin/env bash
# The whole story: menu, the opening dialogue, level 1 where the one dish
# asked for is really cooked and served, the chef's dance, the second
# dialogue, level 2 left with the skip code, the win screen and back to the
# menu, then Exit.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" full_run
# One chopped vegetable: serving it wins the level.
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600
write_tuning level2.json "INGREDIENTS_BEEF COOKING_FRIED" 600 600

start_game
menu_to_level1
shot level1
expect_picture level1

# Every leg of the walk ends against a counter or a wall (walk_to_stop), so
# the route does not depend on how long a key is held.
step "WASD and the arrows walk to the vegetable crate"
# W walks up to the vegetable crate at the left end of the back counter,
# where the counter stops the player: Up then moves nothing.
walk_to_stop w level1_at_crate
stands Up level1_still_at_crate "the player walked through the counter"

# F takes a vegetable: it shows in the player's hands, above the head.
step "F takes a vegetable"
shot level1_empty_handed
act_until "the vegetable in the player's hands" 3 5 "press f" \
  shot_then level1_carrying region_changed level1_empty_handed level1_carrying "${HANDS[@]}"

# A walks left to the wall, S down to the left counter and its chopping
# board; Space there opens the chopping minigame.
walk_to_stop a level1_at_wall
walk_to_stop s level1_at_station
open_station minigame_chopping
dismiss_card minigame_chopping
chop                             # the knife kept on target until the progress is full
shot level1_sliced

# The Right arrow walks along the kitchen to the plating table on the right
# counter (D then moves nothing more); Space serves, the task count drops
# from 1/1 to 0/1 and the chef dances.
walk_to_stop Right level1_at_plating
stands d level1_before_serving "the player walked through the right counter"
step "Space serves the dish"
act_until "the task count's digits to change" 3 5 "press space" \
  shot_then level1_served probe text level1_before_serving level1_served "${DIGITS[@]}"
# The walk to the table changed the kitchen, not the count.
control "the task count changing" probe text level1_sliced level1_before_serving "${DIGITS[@]}"

step "the dance leads to the second dialogue"
wait_for_state GS_DIALOGUEPART2 1 60
settled
shot dialogue_part2
step "Shift skips the second dialogue"
act_until "level 2" 3 20 "press Shift_L" visited GS_LEVEL2 1
settled
shot level2
expect_picture level2
step "the skip code wins level 2"
type_code gowonky
leave_ending GS_WINSCREEN win_screen quit_from_menu
