#!/usr/bin/env bash
# "Yes" to the tutorial question opens the tutorial, and its opening steps are
# played for real: walk to the guide, take a vegetable from its crate, put it
# on the table, take it again, carry it to the chopping board and chop it,
# then plate the dish. A short press of Shift then leaves the tutorial alone;
# holding it for 1.5 s leaves for the second part of the opening dialogue.
# Screenshots: <build>/e2e_screens/tutorial_skip.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" tutorial_skip
source "$(dirname "$0")/lib/tutorial.sh"

start_game
menu_to_tutorial
tutorial_opening
tutorial_first_dish
for s in 07_chopping_open 11_served_1; do expect_picture "$s"; done

# A short press of Shift does not skip: thirty frames after it the tutorial
# is still there. Holding it 1.5 s does.
step "a short press of Shift stays in the tutorial"
press Shift_L
wait_frames 30
[ "$(visits GS_DIALOGUEPART1B)" -eq 0 ] || fail "a short press of Shift left the tutorial"
step "holding Shift leaves the tutorial"
act_until "the second part of the opening dialogue" 3 20 "hold Shift_L 2.2" visited GS_DIALOGUEPART1B 1
settled
shot 17_dialogue_part1b
expect_picture 17_dialogue_part1b
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
