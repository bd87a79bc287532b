# Steps shared by the playthroughs, on top of the e2e helpers. States are
# recognised by the scene files the game opens (start_game_traced).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/screens.sh"

E="resources/file/entities"

# play_init RUN_DIR NAME: private run directory, screenshots in
# <build>/e2e_screens/NAME, and a skip when the build lacks the scene art or
# the event handlers.
play_init() {
  e2e_init "$1"
  screens_init "$1" "$2"
  if ! have_event_handlers || ! have_scene_art; then
    echo "SKIP: needs the event handlers and the scene art"
    exit 77
  fi
}

# hold KEY SECONDS: keeps a key down (walking, the chopping slider).
hold() {
  xdotool keydown --window "$WID" "$1"
  sleep "$2"
  xdotool keyup --window "$WID" "$1"
  sleep 0.15
}

# type_code WORD: one letter at a time, each held long enough to be seen.
type_code() {
  local word="$1" i
  for ((i = 0; i < ${#word}; i++)); do press "${word:$i:1}"; done
}

# wait_perf TEXT [COUNT] [SECONDS]: the performance log holds TEXT COUNT times.
wait_perf() {
  local text="$1" count="${2:-1}" seconds="${3:-20}" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(grep -acF "$text" "$PERF_LOG" 2>/dev/null || true)" -ge "$count" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for: $text"
    sleep 0.1
  done
  fail "the performance log never showed: $text"
}

# menu_to_level1_by_log: menu_to_level1 for a game started without the
# tracer (the benchmarks), each state waited for by its first frame in the
# performance log; no screenshots, no wait for the fade-in.
menu_to_level1_by_log() {
  wait_perf "Game state GS_MAINMENU first frame"
  sleep 1.5
  click_at 960 462                           # New Game
  wait_perf "Game state GS_DIALOGUEPART1A first frame"
  sleep 1.5
  press Shift_L
  sleep 1.5
  click_at 1160 554                          # No to the tutorial
  wait_perf "Game state GS_DIALOGUEPART1B first frame"
  sleep 1.5
  press Shift_L
  wait_perf "Game state GS_LEVEL1 first frame"
}

# write_tuning FILE TASKS QEL_SECONDS GLITCH_SECONDS: a tuning file for a
# level of the private run directory. TASKS are flag names in pairs. The
# chopping target runs to the right end of its track and stays there, so
# holding Space keeps the knife on target.
write_tuning() {
  local file="$1" tasks="$2" qel="$3" glitch="$4"
  /usr/bin/python3 - "$WORK/resources/file/minigames/$file" "$tasks" "$qel" "$glitch" <<'PY'
import json, sys
path, tasks, qel, glitch = sys.argv[1], sys.argv[2].split(), float(sys.argv[3]), float(sys.argv[4])
fixing = {"qelMeterMaxTime": qel, "glitchTime": glitch, "minCoordinatePossibleX": 4.5,
          "maxCoordinatePossibleX": 11.5, "minCoordinatePossibleY": 3.6, "maxCoordinatePossibleY": 5.4,
          "minDistanceOverall": 1.0, "minDistanceX": 0.9, "SuccessTimerLimit": 1.0,
          "glitchSoundMin": 2.0, "glitchSoundMax": 4.0}
for level in range(1, 6):
    fixing["fixingMinNum%d" % level] = 3
    fixing["fixingMaxNum%d" % level] = 3
    fixing["fixingTime%d" % level] = 3.0 if glitch < 5 else 20.0
for level in range(6):
    fixing["glitchAlpha%d" % level] = 0.1 * level
slider = {"SliderIncrementSpd": 1.5, "SliderDecrementSpd": 1.0, "timeTextX": 0, "timeTextY": 0,
          "TimeLimit": 30, "SuccessTimerLimit": 1}
chopping = dict(slider, BracketIncrementSpd=5.0, BracketDecrementSpd=0.0, BarMoveTimeMin=1.0, BarMoveTimeMax=2.0,
                BarStopTimeMin=0.5, BarStopTimeMax=1.0, ProgressIncrementSpd=2.0, ProgressDecrementSpd=0.0,
                SuccessTimerLimit=3)
boiling = dict(slider, minibar_width=0.15, HeatLvlTxtX=960, HeatLvlTxtY=300, numOfHeat=3)
frying = dict(slider, minibar_originalWidth=0.3, minibar_Width2=0.2, minibar_Width3=0.15)
json.dump({"minigames": [{"fixing": fixing, "chopping": chopping, "boiling": boiling, "frying": frying,
                          "tasks": tasks}]}, open(path, "w"), indent=4)
PY
}

# region_changed A B X0 Y0 X1 Y1 [LEVEL]: true when the two screenshots
# differ inside the box (window pixels from the top left) by a mean grey
# difference above LEVEL (default 2, so the flicker of animated sprites does
# not count).
region_changed() {
  /usr/bin/python3 - "$SCREENS/$1.png" "$SCREENS/$2.png" "$3" "$4" "$5" "$6" "${7:-2}" <<'PY'
import sys
from PIL import Image, ImageChops, ImageStat
box = tuple(int(v) for v in sys.argv[3:7])
a, b = (Image.open(p).convert("L").crop(box) for p in sys.argv[1:3])
sys.exit(0 if ImageStat.Stat(ImageChops.difference(a, b)).mean[0] > float(sys.argv[7]) else 1)
PY
}

# From the title screen to the first cooking level: New Game, the opening
# dialogue skipped with Shift, "No" to the tutorial question, the second
# part skipped as well.
menu_to_level1() {
  wait_for_open "$E/main_menu.json" 20
  sleep 1.5
  shot main_menu
  click_at 960 462             # New Game
  wait_for_open "$E/dialogue_part1a.json" 10
  sleep 1.5
  shot dialogue_part1a
  press Shift_L
  sleep 1.5
  shot tutorial_question
  click_at 1160 554            # No
  wait_for_open "$E/dialogue_part1b.json" 10
  sleep 1.5
  shot dialogue_part1b
  press Shift_L
  wait_for_open "$E/level1.json" 10
  sleep 2.5                    # the level fades in over two seconds
}

# Back at the title screen: Exit, then Yes in its confirmation; the game
# must end within thirty seconds.
quit_from_menu() {
  click_at 960 962             # Exit
  sleep 1
  shot exit_confirmation
  click_at 760 330             # Yes
  wait_game_exit 30
}


# leave_ending NAME [HOW]: the end screen shown, left for the title screen,
# and the game ended. The screen is shot as NAME and must show a drawn scene;
# Return leads back to the title screen (shot as main_menu_again); then HOW
# ends the game (default close_game, the window closed; quit_from_menu uses
# the menu's Exit), and the game must end cleanly.
leave_ending() {
  shot "$1"
  expect_scene "$1"
  press Return
  wait_for_open_count "$E/main_menu.json" 2 10
  sleep 1.5
  shot main_menu_again
  "${2:-close_game}"
  [ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
  echo "PASS"
}

# wait_for_open_count FILE N [SECONDS]: the game has opened the file N times
# (a state visited again).
wait_for_open_count() {
  local file="$1" n="$2" seconds="${3:-10}" i
  for ((i = 0; i < seconds * 10; i++)); do
    [ "$(opens_of "$file")" -ge "$n" ] && return 0
    sleep 0.1
  done
  fail "the game opened $file fewer than $n times"
}

# expect_scene NAME: the screenshot holds a drawn scene, not a flat or black
# screen (the end screens are mostly one colour, so the bar is lower than
# expect_picture's).
expect_scene() {
  local spread
  spread="$(/usr/bin/python3 "$E2E_LIB/image_probe.py" spread "$SCREENS/$1.png")"
  awk -v s="$spread" 'BEGIN { exit !(s > 10) }' || fail "$1.png is flat (spread $spread)"
}

# dismiss_card SHOT: Space until the minigame's instruction card (shown in
# the screenshot SHOT) is gone; a press during the panel's opening fade is
# ignored by the game, so it is repeated. The last screenshot is SHOT_play.
dismiss_card() {
  local i
  for i in 1 2 3 4 5 6; do
    press space
    sleep 0.6
    shot "$1_play"
    region_changed "$1" "$1_play" 510 340 1410 740 10 && return 0
  done
  fail "the instruction card of $1 did not go away"
}

# Kitchen steps that watch the screen as a player does (the helpers' own
# headers tell how). ROOM holds the floor's outer bounds in cells: left,
# right, bottom, top.

# walk_to X Y [X Y ...]: the player walks to each waypoint in turn.
walk_to() {
  /usr/bin/python3 "$E2E_LIB/walk.py" "$WID" "${ROOM[@]}" "$@" || fail "the player did not reach $*"
}

# read_on: Enter until the narration waits for the player.
read_on() {
  /usr/bin/python3 "$E2E_LIB/read_on.py" "$WID" >/dev/null || fail "the narration never stopped"
}

# chop: the chopping minigame played until its progress is full.
chop() {
  /usr/bin/python3 "$E2E_LIB/chop.py" "$WID" 60 || fail "the chopping progress never filled"
}

# hit_zones fry|boil: Space whenever the marker is inside a zone, until the
# attempt is decided.
hit_zones() {
  /usr/bin/python3 "$E2E_LIB/tap.py" "$WID" "$1" 60 || fail "the $1 minigame was not decided"
}

# type_tiles: the glitch repair's tiles typed from left to right.
type_tiles() {
  /usr/bin/python3 "$E2E_LIB/fix.py" "$WID" "$WORK/resources/textures/glitch/fix_tiles.png" 40 ||
    fail "the glitch tiles were not all typed"
}
