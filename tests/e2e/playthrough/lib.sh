# Steps shared by the playthroughs, on top of tests/e2e/lib/common.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

# shots_init NAME: screenshots go to <build>/e2e_shots/NAME.
shots_init() {
  SHOTS="$(cd "$1/.." && pwd)/e2e_shots/$2"
  mkdir -p "$SHOTS"
}

shot() {
  xwd -root -silent | convert xwd:- "$SHOTS/$1.png"
}

# hold KEY SECONDS: keeps a key down (walking).
hold() {
  xdotool keydown --window "$WID" "$1"
  sleep "$2"
  xdotool keyup --window "$WID" "$1"
  sleep 0.1
}

# type_code WORD: one letter at a time, each held long enough to be seen.
type_code() {
  local word="$1" i
  for ((i = 0; i < ${#word}; i++)); do press "${word:$i:1}"; done
}

# A tuning file for a level of the private run directory: tasks as flag
# names in pairs, the qel meter's fill time and the glitch clock.
write_tuning() {
  local file="$1" tasks="$2" qel="$3" glitch="$4"
  /usr/bin/python3 - "$WORK/resources/file/minigames/$file" "$tasks" "$qel" "$glitch" <<'PY'
import json, sys
path, tasks, qel, glitch = sys.argv[1], sys.argv[2].split(), float(sys.argv[3]), float(sys.argv[4])
fixing = {"qelMeterMaxTime": qel, "glitchTime": glitch, "minCoordinatePossibleX": 4.0,
          "maxCoordinatePossibleX": 12.0, "minCoordinatePossibleY": 4.0, "maxCoordinatePossibleY": 5.0,
          "minDistanceOverall": 1.0, "minDistanceX": 1.0, "SuccessTimerLimit": 1.0,
          "glitchSoundMin": 2.0, "glitchSoundMax": 4.0}
for level in range(1, 6):
    fixing["fixingMinNum%d" % level] = 2
    fixing["fixingMaxNum%d" % level] = 3
    fixing["fixingTime%d" % level] = 0.5 if glitch < 2 else 20.0
for level in range(6):
    fixing["glitchAlpha%d" % level] = 0.1 * level
slider = {"SliderIncrementSpd": 1.0, "SliderDecrementSpd": 1.0, "timeTextX": 0, "timeTextY": 0,
          "TimeLimit": 30, "SuccessTimerLimit": 1}
chopping = dict(slider, BracketIncrementSpd=0.3, BracketDecrementSpd=0.3, BarMoveTimeMin=1.0, BarMoveTimeMax=2.0,
                BarStopTimeMin=0.5, BarStopTimeMax=1.0, ProgressIncrementSpd=0.3, ProgressDecrementSpd=0.1)
boiling = dict(slider, minibar_width=0.15, HeatLvlTxtX=960, HeatLvlTxtY=300, numOfHeat=3)
frying = dict(slider, minibar_originalWidth=0.3, minibar_Width2=0.2, minibar_Width3=0.15)
json.dump({"minigames": [{"fixing": fixing, "chopping": chopping, "boiling": boiling, "frying": frying,
                          "tasks": tasks}]}, open(path, "w"), indent=4)
PY
}

# True when the two screenshots differ inside the box x0 y0 x1 y1 (window
# pixels from the top left).
region_changed() {
  /usr/bin/python3 - "$SHOTS/$1.png" "$SHOTS/$2.png" "$3" "$4" "$5" "$6" <<'PY'
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
box = tuple(int(v) for v in sys.argv[3:7])
sys.exit(0 if ImageChops.difference(a.crop(box), b.crop(box)).getbbox() else 1)
PY
}

# From the title screen to the first cooking level: New Game, the opening
# dialogue skipped with Shift, "No" to the tutorial question, the second
# part skipped as well.
menu_to_level1() {
  press Return                 # New Game is the first selection
  sleep 2
  shot dialogue_part1a
  hold Shift_L 2
  sleep 1
  shot tutorial_question
  answer_tutorial No
  sleep 2
  shot dialogue_part1b
  hold Shift_L 2
  sleep 3
}

# The tutorial question's buttons (window pixels of the dialogue scene).
answer_tutorial() {
  if [ "$1" = Yes ]; then click_at 760 620; else click_at 1160 620; fi
}

# Back at the title screen: Exit, then Yes in its confirmation.
quit_from_menu() {
  press Down; press Down; press Down; press Down
  press Return
  sleep 1
  shot exit_confirmation
  click_at 820 620
  GAME_RC=0
  wait "$GAME_PID" || GAME_RC=$?
  GAME_PID=""
}
