#!/usr/bin/env bash
# The first minutes of the game through the buttons' event handlers: the
# how-to-play and credits pages, the volume panel (its value survives a
# restart), the exit confirmation, then New Game -> dialogue 1a typed line by
# line -> Shift -> the tutorial question -> "No" -> dialogue 1b -> level 1,
# and "Yes" -> the tutorial; a broken dialogue scene leads back to the menu.
# States are recognised by the performance log's first-frame lines.
# Screenshots:
# <build>/e2e_screens/story_flow.
#
# Needs the engine's event handler table (eventHandlerMapping) and the scene
# art; without either it reports itself skipped (status 77).
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" story_flow

click() { click_at "$(($1))" "$(($2))"; }
# Button centres in window pixels (y from the top). The panels sit above the
# menu buttons, so a click on a panel button reaches no menu button.
VOLUME=(960 845); EXIT=(960 970); KNOB_Y=210; BACK=(960 360); YES=(760 330); NO=(1160 330)
Q_YES=(760 560); Q_NO=(1160 560)
PAGE=(400 150 1520 930)          # the how-to-play and credits pages
PANEL=(560 100 1360 460)         # the volume panel and the exit confirmation
KNOB=(600 170 1320 250)          # the volume knob's track

# changes_to A B BOX: screenshot B differs from A inside BOX (level 10).
changes_to() { region_changed "$1" "$2" "$3" "$4" "$5" "$6" 10; }
# back_to A B BOX: screenshot B looks like A again inside BOX.
back_to() { ! region_changed "$1" "$2" "$3" "$4" "$5" "$6" 10; }

# --- Menu pages and panels -------------------------------------------------
start_game
menu_shown menu
step "How to Play"
press Down; press Down; press Return
wait_for "the how-to-play page" 20 shot_then how_to_play changes_to menu how_to_play "${PAGE[@]}"
settled; shot how_to_play; expect_picture how_to_play
step "Escape closes the page"
press Escape
wait_for "the menu again" 20 shot_then menu_after_page back_to menu menu_after_page "${PAGE[@]}"
control "the page showing" changes_to menu menu_after_page "${PAGE[@]}"
step "Credits"
press Down; press Return
wait_for "the credits page" 20 shot_then credits changes_to menu credits "${PAGE[@]}"
settled; shot credits
control "the credits page being the how-to-play page" back_to how_to_play credits "${PAGE[@]}"
step "Escape closes the credits"
press Escape
wait_for "the menu again" 20 shot_then menu_after_pages back_to menu menu_after_pages "${PAGE[@]}"

step "the volume panel"
act_until "the volume panel" 3 5 'click "${VOLUME[@]}"' shot_then volume_panel changes_to menu volume_panel "${PANEL[@]}"
settled; shot volume_panel
step "the knob dragged"
xdotool mousemove --window "$WID" 960 "$KNOB_Y"; sleep 0.1
xdotool mousedown 1
for x in $(seq 970 10 1080); do xdotool mousemove --window "$WID" "$x" "$KNOB_Y"; sleep 0.05; done
wait_for "the knob to move" 20 shot_then volume_moved changes_to volume_panel volume_moved "${KNOB[@]}"
xdotool mouseup 1
# The release is seen before the pointer goes to Back: else the knob would
# follow it there.
wait_frames 5
step "Back closes the volume panel"
act_until "the panel gone" 3 5 'click "${BACK[@]}"' shot_then menu_after_volume back_to menu menu_after_volume "${PANEL[@]}"

step "No on the exit confirmation"
act_until "the exit confirmation" 3 5 'click "${EXIT[@]}"' \
  shot_then exit_confirmation changes_to menu_after_volume exit_confirmation "${PANEL[@]}"
settled; shot exit_confirmation
act_until "the confirmation gone" 3 5 'click "${NO[@]}"' \
  shot_then exit_refused back_to menu_after_volume exit_refused "${PANEL[@]}"
kill -0 "$GAME_PID" 2>/dev/null || fail "No on the exit confirmation ended the game"
step "Yes on the exit confirmation"
act_until "the exit confirmation" 3 5 'click "${EXIT[@]}"' \
  shot_then exit_confirmation changes_to menu_after_volume exit_confirmation "${PANEL[@]}"
settled
click "${YES[@]}"
wait_game_exit
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC after Yes"
/usr/bin/python3 - "$CONFIG" <<'PY' || fail "config.json lost its members or the volume"
import json, sys
c = json.load(open(sys.argv[1]))
assert set(c) >= {"width", "height", "cellWidth", "cellHeight", "defaultVol", "fps"}, c
assert abs(c["defaultVol"] - 0.5) > 0.1, c   # the dragged volume was saved
PY

# --- New Game, dialogue 1a, the question, "No" -> 1b -> level 1 --------------
start_game
step "the title screen after a restart"
wait_for_state GS_MAINMENU
settled; shot menu_restarted
step "New Game"
act_until "the opening dialogue" 3 20 "press Down; press Return" visited GS_DIALOGUEPART1A 1
# The line is typed out: the next line grows letter by letter, and "Press
# Enter to continue..." shows only once it is whole. A line already whole
# fails the same check.
step "the next line is typed out"
/usr/bin/python3 "$E2E_LIB/typewriter.py" next "$WID" || fail "the next line was not typed out"
control "a line being typed" /usr/bin/python3 "$E2E_LIB/typewriter.py" still "$WID"
shot dialogue_1a_next
step "Shift skips to the tutorial question"
act_until "the tutorial question" 3 10 "press Shift_L" \
  shot_then tutorial_question changes_to dialogue_1a_next tutorial_question "${QUESTION[@]}"
settled; shot tutorial_question; expect_picture tutorial_question
step "No to the tutorial"
act_until "the second part of the opening dialogue" 3 20 'click "${Q_NO[@]}"' visited GS_DIALOGUEPART1B 1
settled; shot dialogue_1b
step "Shift skips the second part"
act_until "level 1" 3 20 "press Shift_L" visited GS_LEVEL1 1
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"

# --- "Yes" -> the tutorial ---------------------------------------------------
start_game
menu_to_question
step "Yes to the tutorial"
act_until "the tutorial" 3 20 'click "${Q_YES[@]}"' visited GS_TUTORIAL 1
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"

# --- A broken dialogue scene leads back to the menu -------------------------
echo "[]" >"$WORK/resources/file/entities/dialogue_part1a.json"
start_game
step "a broken dialogue scene"
wait_for_state GS_MAINMENU
settled
act_until "the title screen again" 3 20 "press Down; press Return" visited GS_MAINMENU 2
grep -qF "Dialogue scene $E/dialogue_part1a.json has fewer than two speakers" "$WORK/stderr.txt" ||
  fail "no refusal line naming the dialogue scene"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game died on a broken dialogue scene"
settled
shot menu_after_broken_dialogue
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
