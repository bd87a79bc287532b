#!/usr/bin/env bash
# The first minutes of the game through the buttons' event handlers: the
# how-to-play and credits pages, the volume panel (its value survives a
# restart), the exit confirmation, then New Game -> dialogue 1a typed line by
# line -> Shift -> the tutorial question -> "No" -> dialogue 1b -> level 1,
# and "Yes" -> the tutorial; a broken dialogue scene leads back to the menu.
# States are recognised by the scene files the game opens. Screenshots:
# <build>/e2e_screens/story_flow.
#
# Needs the engine's event handler table (eventHandlerMapping) and the scene
# art; without either it reports itself skipped (status 77).
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/screens.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
screens_init "$1" story_flow
if ! have_event_handlers || ! have_scene_art; then
  echo "SKIP: needs the event handlers and the scene art"
  exit 77
fi

E="resources/file/entities"
click() { click_at "$(($1))" "$(($2))"; sleep 0.3; }
# Button centres in window pixels (y from the top). The panels sit above the
# menu buttons, so a click on a panel button reaches no menu button.
VOLUME=(960 845); EXIT=(960 970); KNOB_Y=210; BACK=(960 360); YES=(760 330); NO=(1160 330)
Q_YES=(760 560); Q_NO=(1160 560)

# --- Menu pages and panels -------------------------------------------------
start_game_traced
wait_for_open "$E/main_menu.json"
sleep 1.5
press Down; press Down; press Return        # How to Play
sleep 0.5; shot how_to_play; expect_picture how_to_play
press Escape; sleep 0.4
press Down; press Return                      # Credits
sleep 0.5; shot credits
press Escape; sleep 0.4; shot menu_after_pages

click "${VOLUME[@]}"; sleep 0.4; shot volume_panel
xdotool mousemove --window "$WID" 960 "$KNOB_Y"; sleep 0.1
xdotool mousedown 1
for x in $(seq 970 10 1080); do xdotool mousemove --window "$WID" "$x" "$KNOB_Y"; sleep 0.05; done
sleep 0.2; xdotool mouseup 1; sleep 0.3
shot volume_moved
click "${BACK[@]}"

click "${EXIT[@]}"; sleep 0.4; shot exit_confirmation
click "${NO[@]}"; sleep 0.4
kill -0 "$GAME_PID" 2>/dev/null || fail "No on the exit confirmation ended the game"
click "${EXIT[@]}"; sleep 0.4
click "${YES[@]}"
wait_game_exit 10
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC after Yes"
/usr/bin/python3 - "$CONFIG" <<'PY' || fail "config.json lost its members or the volume"
import json, sys
c = json.load(open(sys.argv[1]))
assert set(c) >= {"width", "height", "cellWidth", "cellHeight", "defaultVol", "fps"}, c
assert abs(c["defaultVol"] - 0.5) > 0.1, c   # the dragged volume was saved
PY

# --- New Game, dialogue 1a, the question, "No" -> 1b -> level 1 --------------
start_game_traced
wait_for_open "$E/main_menu.json"
sleep 1.5; shot menu_restarted
press Down; press Return                      # New Game
wait_for_open "$E/dialogue_part1a.json"
sleep 0.3; shot dialogue_1a_typing
sleep 2.3; shot dialogue_1a_line
# The line is typed out: "Press Enter to continue..." shows only once it is
# whole, and the end of the line is still missing while it is typed.
expect_brighter dialogue_1a_typing dialogue_1a_line 1240 945 310 24
expect_brighter dialogue_1a_typing dialogue_1a_line 1100 815 340 40
press Return; sleep 0.2; press Return; sleep 1.5; shot dialogue_1a_next
press Shift_L; sleep 1.0; shot tutorial_question; expect_picture tutorial_question
click "${Q_NO[@]}"
wait_for_open "$E/dialogue_part1b.json"
sleep 1.5; shot dialogue_1b
press Shift_L
wait_for_open "$E/level1.json"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"

# --- "Yes" -> the tutorial ---------------------------------------------------
start_game_traced
wait_for_open "$E/main_menu.json"; sleep 1.5
press Down; press Return
wait_for_open "$E/dialogue_part1a.json"; sleep 0.8
press Shift_L; sleep 1.0
click "${Q_YES[@]}"
wait_for_open "$E/tutorial.json"
close_game

# --- A broken dialogue scene leads back to the menu -------------------------
echo "[]" >"$WORK/resources/file/entities/dialogue_part1a.json"
start_game_traced
wait_for_open "$E/main_menu.json"; sleep 1.5
press Down; press Return
wait_for_open "$E/dialogue_part1a.json"
sleep 1.5
[ "$(opens_of "$E/main_menu.json")" -ge 2 ] || fail "a broken dialogue scene did not lead back to the menu"
grep -qF "Dialogue scene $E/dialogue_part1a.json has fewer than two speakers" "$WORK/stderr.txt" ||
  fail "no refusal line naming the dialogue scene"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game died on a broken dialogue scene"
shot menu_after_broken_dialogue
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
