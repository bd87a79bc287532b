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

start_game_traced
menu_to_level1
shot level1
expect_picture level1

# Every leg of the walk ends against a counter or a wall, so the route does
# not depend on how long a key is held. The camera follows the player: a
# walk shows as a change of the picture around the centre of the screen.
KITCHEN=(700 300 1220 780)

# walk BEFORE KEY SECONDS AFTER moves|stays WHY: KEY held for SECONDS, the
# result shot as AFTER; the picture around the centre must change from
# BEFORE (moves) or must not (stays), else the test fails with WHY.
walk() {
  hold "$2" "$3"
  shot "$4"
  if region_changed "$1" "$4" "${KITCHEN[@]}"; then
    [ "$5" = moves ] || fail "$6"
  else
    [ "$5" = stays ] || fail "$6"
  fi
}

# W walks up to the vegetable crate at the left end of the back counter,
# where the counter stops the player: Up then moves nothing.
walk level1 w 1.5 level1_at_crate moves "W did not move the player"
walk level1_at_crate Up 0.5 level1_still_at_crate stays "the player walked through the counter"

# F takes a vegetable: it shows in the player's hands, above the head.
press f
sleep 0.5
shot level1_carrying
region_changed level1_at_crate level1_carrying 900 380 1020 500 || fail "F took nothing"

# A walks left to the wall, S down to the left counter and its chopping
# board.
walk level1_carrying a 1 level1_at_wall moves "A did not move the player"
hold s 1.5
shot level1_at_station
press space                     # onto the board: the chopping minigame
sleep 2
shot minigame_chopping
expect_picture minigame_chopping
dismiss_card minigame_chopping
# Holding Space raises the knife to the target, which waits at the right end
# of the track (test tuning); progress fills while it is held there. Space
# comes up while the result shows (three seconds), before the panel closes:
# a release after that would be a second, refused, press on the board.
hold space 2.5
shot minigame_chopping_result
sleep 3.5                       # the result, then the panel fades out
shot level1_sliced

# The Right arrow walks along the kitchen to the plating table on the right
# counter (D then moves nothing more); Space serves, the task count drops
# from 1/1 to 0/1 and the chef dances.
hold Right 5.5
shot level1_at_plating
walk level1_at_plating d 0.5 level1_before_serving stays "the player walked through the right counter"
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
leave_ending win_screen quit_from_menu
