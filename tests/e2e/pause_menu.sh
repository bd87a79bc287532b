#!/usr/bin/env bash
# Escape pauses level 1 and Escape again resumes it; then Main Menu and No in
# its confirmation keep the pause, and Main Menu and Yes go back to the title
# screen.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" pause_menu
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600

PAUSE=(660 300 1260 780)         # the pause panel
COUNT_CARD=(52 381 378 449)      # the TASKS LEFT card, inside its edge
CONFIRM=(560 320 1360 780)       # the main-menu confirmation over it

start_game
menu_to_level1
shot level1
step "Escape pauses"
act_until "the pause panel" 3 5 "press Escape" shot_then pause_panel region_changed level1 pause_panel "${PAUSE[@]}"
step "the TASKS LEFT card under the pause panel shows whole or not at all"
probe blank level1 pause_panel "${COUNT_CARD[@]}" || fail "a blank TASKS LEFT card ($SEEN)"
step "Escape resumes"
act_until "the pause panel gone" 3 5 "press Escape" shot_then resumed region_changed pause_panel resumed "${PAUSE[@]}"
control "the pause panel showing" region_changed level1 resumed "${PAUSE[@]}" 10
step "Main Menu asks for a confirmation"
act_until "the pause panel" 3 5 "press Escape" shot_then paused_again region_changed resumed paused_again "${PAUSE[@]}"
act_until "the main-menu confirmation" 3 5 "click_at 960 560" \
  shot_then main_menu_confirmation region_changed paused_again main_menu_confirmation "${CONFIRM[@]}"
step "No keeps the pause"
act_until "the confirmation gone" 3 5 "click_at 1100 620" \
  shot_then confirmation_closed region_changed main_menu_confirmation confirmation_closed "${CONFIRM[@]}"
control "the panel changing" region_changed paused_again confirmation_closed "${PAUSE[@]}" 10
[ "$(visits GS_MAINMENU)" -eq 1 ] || fail "No left the level"
step "Main Menu and Yes go back to the title screen"
act_until "the main-menu confirmation" 3 5 "click_at 960 560" \
  shot_then main_menu_confirmation region_changed confirmation_closed main_menu_confirmation "${CONFIRM[@]}"
act_until "the title screen" 3 20 "click_at 820 620" visited GS_MAINMENU 2
settled
shot main_menu_again
expect_picture main_menu_again
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
