#!/usr/bin/env bash
# "Yes" to the tutorial question opens the tutorial, and its opening steps are
# played for real: walk to the guide, take a vegetable from its crate, put it
# on the table, take it again, carry it to the chopping board and chop it
# (a private tuning file keeps the target window still at the right end, so
# holding Space keeps the knife on target), then plate the dish. Holding Shift
# for 1.5 s then leaves for the second part of the opening dialogue.
# Screenshots: <build>/e2e_screens/tutorial_skip.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/screens.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
screens_init "$1" tutorial_skip
if ! have_event_handlers || ! have_scene_art; then
  echo "SKIP: needs the event handlers and the scene art"
  exit 77
fi

E="resources/file/entities"
hold() { xdotool keydown --window "$WID" "$1"; sleep "$2"; xdotool keyup --window "$WID" "$1"; sleep 0.2; }
enter() { press Return; sleep 0.25; }
# expect_changed A B X0 Y0 X1 Y1 WHAT: the box (window pixels) differs
# between two screenshots.
expect_changed() {
  changed "$@" || fail "$7"
}
changed() {
  /usr/bin/python3 -c '
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
box = tuple(int(v) for v in sys.argv[3:7])
sys.exit(0 if ImageChops.difference(a.crop(box), b.crop(box)).getbbox() else 1)
 ' "$SCREENS/$1.png" "$SCREENS/$2.png" "$3" "$4" "$5" "$6"
}
# act BEFORE AFTER SETTLE: presses Space where the player stands; walks are
# timed, so on a loaded machine the player may stop a little short: then it
# steps up and down a little and tries again until the narration moves on.
act() {
  local nudge
  for nudge in "" "Up 0.15" "Down 0.3" "Up 0.45" "Left 0.15" "Right 0.3"; do
    if [ -n "$nudge" ]; then hold $nudge; fi
    press space; sleep "$3"; shot "$2"
    changed "$1" "$2" "${LINE[@]}" && return 0
  done
  return 0
}
LINE=(490 940 1860 1060)     # the narration's text
COUNT=(285 385 380 440)      # the dishes left

# The chopping target parks at the right end of its track and stays there.
/usr/bin/python3 - "$WORK/resources/file/minigames/tutorial.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
chop = doc["minigames"][0]["chopping"]
chop.update(BracketIncrementSpd=50.0, BracketDecrementSpd=0.0, BarStopTimeMin=0.05, BarStopTimeMax=0.1,
            BarMoveTimeMin=0.05, BarMoveTimeMax=0.1, ProgressIncrementSpd=0.5, ProgressDecrementSpd=0.0)
json.dump(doc, open(path, "w"), indent=4)
PY

start_game_traced
wait_for_open "$E/main_menu.json"; sleep 1.5
press Down; press Return                      # New Game
wait_for_open "$E/dialogue_part1a.json"; sleep 0.8
press Shift_L; sleep 1.0
click_at 760 560                              # "Yes" to the tutorial question
wait_for_open "$E/tutorial.json"
sleep 2.5; shot 00_tutorial

enter; enter; enter; enter; sleep 1.2; shot 01_walk_to_guide
hold Right 1.4; hold Up 0.7; sleep 0.5; shot 02_at_guide
expect_changed 01_walk_to_guide 02_at_guide "${LINE[@]}" "reaching the guide did not move the narration on"
enter; enter; sleep 1.2; shot 03_take_veg
hold Up 0.6; hold Left 1.5; sleep 1; shot 04_at_crate
act 04_at_crate 05_holding 0.6
expect_changed 04_at_crate 05_holding "${LINE[@]}" "taking a vegetable did not move the narration on"
hold Right 0.85; hold Down 0.5; sleep 1; shot 06_at_table
act 06_at_table 07_put_down 0.6
expect_changed 06_at_table 07_put_down "${LINE[@]}" "putting the vegetable down did not move the narration on"
for i in $(seq 14); do enter; sleep 0.2; done   # up to "First dish ..."
sleep 1; shot 08_to_chopping
press space; sleep 0.6; shot 09_holding_again
hold Right 1.5; hold Down 0.6; sleep 0.3; shot 10_at_board
act 10_at_board 11_chopping_open 1.5
expect_changed 10_at_board 11_chopping_open "${LINE[@]}" "the chopping board did not open with its instructions"
for i in $(seq 12); do enter; sleep 0.2; done    # the instructions
sleep 1; shot 12_chopping_ready
hold space 5; sleep 0.5; shot 13_chopping_done
sleep 3; shot 14_after_chopping
expect_changed 12_chopping_ready 14_after_chopping "${LINE[@]}" "no closing line after chopping"
hold Left 2.6; hold Up 0.2; sleep 0.3; shot 15_at_plating
act 15_at_plating 16_served 1
expect_changed 15_at_plating 16_served "${LINE[@]}" "serving the dish did not move the narration on"
expect_changed 15_at_plating 16_served "${COUNT[@]}" "the dishes-left count did not drop"
for s in 00_tutorial 11_chopping_open 16_served; do expect_picture "$s"; done

# A short press of Shift does not skip; holding it 1.5 s does.
press Shift_L; sleep 1
[ "$(opens_of "$E/dialogue_part1b.json")" -eq 0 ] || fail "a short press of Shift left the tutorial"
hold Shift_L 2.2
wait_for_open "$E/dialogue_part1b.json" 10
sleep 1.5; shot 17_dialogue_part1b; expect_picture 17_dialogue_part1b
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
