#!/usr/bin/env bash
# "Yes" to the tutorial question opens the tutorial; its first steps are
# played (walk to the guide, take a vegetable, put it down), then holding
# Shift leaves for the second part of the opening dialogue.
source "$(dirname "$0")/../lib/play.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" tutorial

start_game
sleep 3
press Return
sleep 2
hold Shift_L 2
sleep 1
answer_tutorial Yes
sleep 4
shot tutorial
press Return; press Return      # the first two lines
hold Right 1.5; hold Up 0.8     # to the guide
sleep 1
shot tutorial_guide
press Return
hold Shift_L 2
sleep 3
shot dialogue_part1b
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
