#!/usr/bin/env bash
# The title screen: the game starts on the menu, the keys move the selection
# (Down selects the highest button first, Up wraps from the top to the
# bottom), the mouse selects the button under it, Escape is harmless, and the
# window closes with status 0. Screenshots: <build>/e2e_screens/main_menu_keys.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/screens.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
screens_init "$1" main_menu_keys

# Window regions (x, y from the top, width, height) inside two buttons.
NEW_GAME=(860 445 200 50)
EXIT=(860 945 200 50)
CREDITS=(860 695 200 50)

shot before_start               # the empty screen, before the game's window
start_game
menu_shown menu
if have_scene_art; then
  expect_picture menu
  control "a finished screen" finished_picture before_start
  # A button lights up when selected; the keys and the mouse move the
  # selection, each shown before the next.
  step "Down selects the highest button first, New Game"
  act_until "New Game lit" 3 5 "press Down" shot_then menu_new_game brighter menu_new_game menu "${NEW_GAME[@]}"
  expect_brighter menu_new_game menu "${NEW_GAME[@]}"
  step "Up wraps from the top to the lowest, Exit"
  press Up
  wait_for "Exit lit" 10 shot_then menu_exit brighter menu_exit menu_new_game "${EXIT[@]}"
  expect_brighter menu_new_game menu_exit "${NEW_GAME[@]}"
  control "New Game lit" brighter menu_exit menu "${NEW_GAME[@]}"
  step "the mouse selects the button under it"
  xdotool mousemove --window "$WID" 960 720
  wait_for "Credits lit" 10 shot_then menu_mouse_credits brighter menu_mouse_credits menu_exit "${CREDITS[@]}"
  control "Credits lit" brighter menu_exit menu "${CREDITS[@]}"
else
  echo "scene art not in the run directory: pixel checks skipped"
fi
step "Escape is harmless"
press Escape        # closes the how-to-play panel, which is not open
wait_frames 30
kill -0 "$GAME_PID" 2>/dev/null || fail "the game died in the menu"
[ "$(grep -c "NEW LEVEL" "$GAME_LOG")" -eq 1 ] || fail "the menu left its state"

close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
grep -qF "has no buttons" "$WORK/stderr.txt" && fail "the menu scene was refused"
echo "PASS"
