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

start_game_traced
wait_for_open resources/file/entities/main_menu.json
wait_for_log "NEW LEVEL"
sleep 1.5
shot menu
press Down          # no selection yet: the highest button, New Game
sleep 0.3
shot menu_new_game
press Up            # from the top it wraps to the lowest, Exit
sleep 0.3
shot menu_exit
xdotool mousemove --window "$WID" 960 720
sleep 0.5
shot menu_mouse_credits
press Escape        # closes the how-to-play panel, which is not open
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game died in the menu"
[ "$(grep -c "NEW LEVEL" "$GAME_LOG")" -eq 1 ] || fail "the menu left its state"

if have_scene_art; then
  expect_picture menu
  expect_brighter menu_new_game menu "${NEW_GAME[@]}"
  expect_brighter menu_new_game menu_exit "${NEW_GAME[@]}"
  expect_brighter menu_exit menu_new_game "${EXIT[@]}"
  expect_brighter menu_mouse_credits menu_exit "${CREDITS[@]}"
else
  echo "scene art not in the run directory: pixel checks skipped"
fi

close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
grep -qF "has no buttons" "$WORK/stderr.txt" && fail "the menu scene was refused"
echo "PASS"
