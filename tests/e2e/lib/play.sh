# Steps shared by the playthroughs, on top of the e2e helpers. States are
# recognised by the performance log's first-frame lines (wait_for_state).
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

# hold_seen KEY SECONDS FRAMES: KEY down for SECONDS and at least FRAMES
# frames of the game, so that a slow machine sees the key for as long.
hold_seen() {
  local from
  from="$(frames)"
  xdotool keydown --window "$WID" "$1"
  sleep "$2"
  wait_for "$3 frames with $1 down" 60 frames_past "$((from + $3))"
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

# menu_to_question: from the title screen to the tutorial question: New
# Game, the opening dialogue skipped with Shift.
menu_to_question() {
  menu_shown main_menu
  step "New Game"
  act_until "the opening dialogue" 3 20 "click_at 960 462" visited GS_DIALOGUEPART1A 1
  settled
  shot dialogue_part1a
  step "Shift skips the opening dialogue"
  act_until "the tutorial question" 3 10 "press Shift_L" \
    shot_then tutorial_question region_changed dialogue_part1a tutorial_question "${QUESTION[@]}" 10
  settled
}

# From the title screen to the first cooking level: "No" to the tutorial
# question, the second part of the dialogue skipped as well.
# skip_to_level1 ends with the last Shift pressed; menu_to_level1 waits for
# the level, faded in.
skip_to_level1() {
  menu_to_question
  step "No to the tutorial"
  act_until "the second part of the opening dialogue" 3 20 "click_at 1160 554" visited GS_DIALOGUEPART1B 1
  settled
  shot dialogue_part1b
  step "Shift skips the second part"
  press Shift_L
}
QUESTION=(560 440 1360 640)     # the tutorial question's panel

menu_to_level1() {
  skip_to_level1
  wait_for_state GS_LEVEL1
  settled                      # the level fades in over two seconds
}

# Back at the title screen: Exit, then Yes in its confirmation; the game
# must end.
quit_from_menu() {
  step "Exit asks for a confirmation"
  shot before_exit
  act_until "the exit confirmation" 3 10 "click_at 960 962" \
    shot_then exit_confirmation region_changed before_exit exit_confirmation 560 200 1360 460 10
  settled
  step "Yes ends the game"
  click_at 760 330
  wait_game_exit
}

# leave_ending STATE NAME [HOW]: the end screen STATE shown, left for the
# title screen, and the game ended. The screen is shot as NAME and must show
# a drawn scene; Return leads back to the title screen (shot as
# main_menu_again); then HOW ends the game (default close_game, the window
# closed; quit_from_menu uses the menu's Exit), and the game must end
# cleanly.
leave_ending() {
  step "the end screen $1"
  wait_for_state "$1" 1 60
  # The end screens play a loop animation: they never stand still.
  wait_for "a drawn scene" 30 shot_then "$2" scene_shown "$2"
  step "Return leads back to the title screen"
  act_until "the title screen again" 3 20 "press Return" visited GS_MAINMENU 2
  settled
  shot main_menu_again
  control "the end screen $2" scene_shown main_menu_again "$2"
  "${3:-close_game}"
  [ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
  echo "PASS"
}

# scene_shown NAME [KEY]: the screenshot NAME shows a frame of the end
# screen whose sheet is KEY (default: NAME), drawn over the whole window,
# and looks more like it than like the other end screens.
END_SCREENS=(win_screen glitch_lose_screen qelbar_lose_screen)
scene_shown() {
  local key="${2:-$1}" rivals=() k
  for k in "${END_SCREENS[@]}"; do [ "$k" = "$key" ] || rivals+=("$k"); done
  SEEN="$(/usr/bin/python3 "$E2E_LIB/image_probe.py" frame "$SCREENS/$1.png" \
    "$WORK/resources/textures/catalogue.json" "$key" 0 0 1920 1080 20 -- "${rivals[@]}")"
}

# panel_shows BEFORE AFTER: a minigame panel's dark fill covers the middle
# of the window in AFTER, not in the kitchen BEFORE it.
panel_shows() { probe dark "$1" "$2" 520 200 1400 760; }

# dismiss_card SHOT: Space until the minigame's instruction card (shown in
# the screenshot SHOT) is gone; a press during the panel's opening fade is
# ignored by the game, so it is repeated. The last screenshot is SHOT_play.
dismiss_card() {
  step "Space puts the instruction card of $1 away"
  act_until "the card gone" 6 3 "press space" shot_then "$1_play" region_changed "$1" "$1_play" 510 340 1410 740 10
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

# chop: the chopping minigame played until its progress is full and its
# panel has closed.
chop() {
  step "chopping"
  /usr/bin/python3 "$E2E_LIB/chop.py" "$WID" $((60 * SLOWDOWN)) || fail "the chopping progress never filled"
}

# hit_zones fry|boil: Space whenever the marker is inside a zone, until the
# attempt is decided.
hit_zones() {
  /usr/bin/python3 "$E2E_LIB/tap.py" "$WID" "$1" $((60 * SLOWDOWN)) || fail "the $1 minigame was not decided"
}

# type_tiles: the glitch repair's tiles typed from left to right.
type_tiles() {
  /usr/bin/python3 "$E2E_LIB/fix.py" "$WID" "$WORK/resources/textures/glitch/fix_tiles.png" $((40 * SLOWDOWN)) ||
    fail "the glitch tiles were not all typed"
}

# The cooking levels' kitchen: the camera follows the player, so a walk shows
# as a change of the picture around the centre of the window.
KITCHEN=(700 300 1220 780)
HANDS=(920 430 1000 490)         # what the player holds, above its head
PANEL=(360 180 1560 900)         # the minigame panels
DIGITS=(285 385 345 430)         # the digits of the count of tasks or dishes left ("1/1")

# walk_to_stop KEY NAME: KEY held in short steps until two steps in a row
# move nothing, the second a long one of ten frames (a counter or a wall
# stops the player, whatever the frame rate); the player must have moved.
# NAME: the last screenshot.
walk_to_stop() {
  local key="$1" name="$2" moved=0 still=0 i
  step "$key walks the player until something stops it ($name)"
  shot "$name"
  for ((i = 0; i < 60 && still < 2; i++)); do
    mv "$SCREENS/$name.png" "$SCREENS/${name}_step.png"
    if [ "$still" -eq 0 ]; then hold_seen "$key" 0.3 3; else hold_seen "$key" 0.8 10; fi
    shot "$name"
    if region_changed "${name}_step" "$name" "${KITCHEN[@]}"; then
      moved=1
      still=0
    else
      still=$((still + 1))
    fi
  done
  [ "$moved" -eq 1 ] || fail "$key did not move the player"
  [ "$still" -ge 2 ] || fail "$key: the player never stopped; last seen: $SEEN"
}

# stands KEY NAME WHY: the player stands against a counter or wall: KEY held
# for most of a second and ten frames, and ten frames later, moves nothing
# (else WHY).
stands() {
  step "$3?"
  shot "$2_from"
  hold_seen "$1" 0.8 10
  wait_frames 10
  shot "$2"
  control "$1 moving the player" region_changed "$2_from" "$2" "${KITCHEN[@]}"
}

# open_station NAME: Space at the station in reach opens its minigame; the
# press is repeated (at most three times) when a loaded machine drops it.
# The screenshot NAME shows the panel with its instruction card, NAME_before
# the kitchen before it.
open_station() {
  step "Space opens the minigame ($1)"
  shot "$1_before"
  act_until "the minigame panel" 3 10 "press space" shot_then "$1" panel_shows "$1_before" "$1"
  settled
  shot "$1"
}

# result_shows NAME SHOT: the minigame's result stamp (a frame of its
# success or failure animation) is drawn over the panel's middle in SHOT,
# and not in the panel in play (NAME_play from dismiss_card).
RESULT=(720 340 1200 580)
result_shows() { ! stamp_in "$1_play" && stamp_in "$2"; }
stamp_in() {
  SEEN="$(/usr/bin/python3 "$E2E_LIB/image_probe.py" frame "$SCREENS/$1.png" \
    "$WORK/resources/textures/catalogue.json" pass_fail "${RESULT[@]}" 20 Success Failure)"
}

# station_closed BEFORE NOW: the panel has gone and the kitchen shows again
# as it was before the minigame.
station_closed() { ! region_changed "$1" "$2" "${PANEL[@]}" 10; }
