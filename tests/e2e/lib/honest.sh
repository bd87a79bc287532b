# Steps of the honest playthrough (honest_win.sh), on top of play.sh. States
# are recognised by the performance log's "Game state <NAME> first frame"
# lines, so the game runs without a tracer at its full speed.
source "$(dirname "${BASH_SOURCE[0]}")/play.sh"

# state_seen NAME: the game has drawn the first frame of state NAME.
state_seen() {
  grep -q "Game state $1 first frame" "$PERF_LOG" 2>/dev/null
}

# wait_state NAME SECONDS: waits for state NAME; the last screen is kept as
# wait_NAME.png when it does not come.
wait_state() {
  local name="$1" seconds="$2" i
  for ((i = 0; i < seconds * 5; i++)); do
    state_seen "$name" && return 0
    sleep 0.2
  done
  shot "wait_$name"
  fail "step: waiting for state $name; waited $seconds s for 'Game state $name first frame' in the performance log; last screen: $SCREENS/wait_$name.png"
}

# until_state NAME TRIES ACTION...: ACTION (a key or a click), then a look
# for state NAME; repeated up to TRIES times, 0.6 s apart, as a player
# presses again when nothing happened.
until_state() {
  local name="$1" tries="$2" i j
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@"
    for j in 1 2 3 4 5 6 7 8; do
      state_seen "$name" && return 0
      sleep 0.3
    done
  done
  shot "wait_$name"
  fail "step: '$*' to reach $name; tried $tries times; last screen: $SCREENS/wait_$name.png"
}

# From the title screen to level 1 as a new player who has done the
# tutorial before: New Game, the opening dialogue skipped with Shift, "No" to
# the tutorial question, the second part skipped as well.
menu_to_kitchen() {
  wait_state GS_MAINMENU 30
  until_state GS_DIALOGUEPART1A 4 click_at 960 462                  # New Game
  shot dialogue_part1a
  # Shift ends the dialogue; the tutorial question then shows over it.
  press Shift_L
  until_state GS_DIALOGUEPART1B 6 click_at 1160 554                 # No
  shot dialogue_part1b
  until_state GS_LEVEL1 4 press Shift_L
}

# cook_level LEVEL END: the level played by lib/cook.py until the state END
# opens.
cook_level() {
  /usr/bin/python3 "$E2E_LIB/cook.py" "$WID" "$WORK" "$1" "$SCREENS" "$PERF_LOG" "$2" ||
    fail "level $1 was not won (see the lines above and $SCREENS)"
}
