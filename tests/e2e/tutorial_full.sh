#!/usr/bin/env bash
# "Yes" to the tutorial question, then the whole tutorial played as a player
# plays it, following the narration: walk to the guide, take a vegetable and
# put it on the table, then three dishes, each taken from its crate, cooked
# at its station and served on the plating table (sliced vegetables on the
# chopping board, fried beef in the pan, boiled noodles in the pot), the
# burnt dish dropped in the trash bin, and two glitches repaired by typing
# the tiles. The narration's end leads to the second part of the opening
# dialogue and on to the first kitchen. The player's position, the minigames'
# markers and the glitch tiles are read from the screen (lib/walk.py,
# chop.py, tap.py, fix.py), so no timing is assumed. Screenshots:
# <build>/e2e_screens/tutorial_full.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" tutorial_full

ROOM=(1.5 14.5 1.5 11)            # the tutorial kitchen's floor, in cells
LINE=(490 935 1200 1012)          # the narration's text (not the prompt beside it)
COUNT=(285 385 380 440)           # the dishes left

narration_moved() { region_changed "$1" "$2" "${LINE[@]}" 2; }

# act BEFORE AFTER WHAT PUSH: Space where the player stands, until the
# narration moves on. A press lost in a slow frame is repeated, the player
# first leaning towards the object with the key PUSH; but once a minigame's
# panel shows, Space is not pressed again (it would put the panel's
# instructions away before the narration gives them): the narration follows.
act() {
  local i j
  shot "$2_before"
  for i in 1 2 3 4 5; do
    [ "$i" -gt 1 ] && hold "$4" 0.3
    hold space 0.3
    for j in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
      sleep 0.5
      shot "$2"
      narration_moved "$1" "$2" && return 0
      panel_shows "$2_before" "$2" || [ "$j" -lt 3 ] || break
    done
  done
  fail "$3"
}

# lean KEY: the player walks into the counter in front of it: collisions
# stop it there, whatever the frame rate (walk_to stops a little short of
# counters, where a slow frame's long step would be refused).
lean() { hold "$1" 0.4; sleep 0.2; }

# take NAME WHAT PUSH: Space until something shows in the player's hands
# (drawn above its head, in the middle of the window); PUSH as for act.
take() {
  local i
  shot "$1_before"
  for i in 1 2 3 4 5; do
    [ "$i" -gt 1 ] && hold "$3" 0.3
    hold space 0.3
    sleep 0.6
    shot "$1"
    region_changed "$1_before" "$1" 920 430 1000 505 5 && return 0
  done
  fail "the player did not take $2"
}

# await BEFORE AFTER SECONDS WHAT: the narration moves on by itself (a
# minigame closing).
await() {
  local i
  for ((i = 0; i < $3 * 2; i++)); do
    sleep 0.5
    shot "$2"
    narration_moved "$1" "$2" && return 0
  done
  fail "$4"
}

# fix_open BEFORE AFTER: clicks FIX until the repair panel opens (the
# narration moves on when it does).
fix_open() {
  local i
  for i in 1 2 3 4; do
    click_at 1740 840
    sleep 1.5
    shot "$2"
    narration_moved "$1" "$2" && return 0
  done
  fail "the FIX button did not open the glitch panel"
}

# The panel region of a minigame shot differs from the kitchen before it.
panel_shows() { region_changed "$1" "$2" 520 200 1400 760 10; }
expect_panel() { panel_shows "$1" "$2" || fail "$2 shows no minigame panel"; }

# cook_dish N ORDINAL SERVED FOOD CRATE_X STATION_Y STATION VERB RESULT: a dish
# of FOOD taken from its crate on the back counter (column CRATE_X), cooked
# at STATION on the right counter (row STATION_Y) with the minigame named by
# VERB (frying: fry, boiling: boil), and served on the plating table.
# Screenshots are numbered from N: N_ORDINAL_dish, N_holding_FOOD,
# N+1_VERB_open, N+2_VERB_instructions, N+3_RESULT, N+4_served_SERVED.
cook_dish() {
  local n="$1" dish="$1_$2_dish" food="$4" station="$7" verb="$8" result="$9"
  local open="$((n + 1))_${verb}_open" card="$((n + 2))_${verb}_instructions"
  local cooked="$((n + 3))_${result}" served="$((n + 4))_served_$3"
  read_on; shot "$dish"
  walk_to 3.7 7.4 "$5" 7.4; lean Up
  take "${n}_holding_$food" "the $food from its crate" Up
  walk_to 11.5 7.4 11.5 "$6" 12.3 "$6"; lean Right
  act "$dish" "$open" "$station did not open" Right
  expect_panel "$dish" "$open"
  read_on; shot "$card"
  dismiss_card "$card"
  hit_zones "${verb%ing}"
  await "$card" "$cooked" 15 "no closing line after $verb"
  walk_to 12.3 3.8 3.7 3.8 3.7 4.5; lean Left
  act "$cooked" "$served" "serving the $result $food did not move the narration on" Left
}

start_game_traced
wait_for_open "$E/main_menu.json" 20
sleep 1.5
press Down; press Return                      # New Game
wait_for_open "$E/dialogue_part1a.json"
sleep 0.8
press Shift_L
sleep 1.0
shot tutorial_question
for i in 1 2 3; do
  click_at 760 560                            # "Yes"
  sleep 1
  [ "$(opens_of "$E/tutorial.json")" -gt 0 ] && break
done
wait_for_open "$E/tutorial.json"
sleep 2.5
shot 00_tutorial
expect_picture 00_tutorial

# Meeting the guide, taking and putting down (lines 0 to 11).
read_on; shot 01_walk_to_guide
walk_to 4.5 6.5
# Within 0.7 cells of the guide the narration holds the player still, maybe
# short of the spot: the narration tells whether it was reached.
/usr/bin/python3 "$E2E_LIB/walk.py" "$WID" "${ROOM[@]}" 9.6 6.5 || true
sleep 0.5; shot 02_at_guide
narration_moved 01_walk_to_guide 02_at_guide || fail "reaching the guide did not move the narration on"
read_on; shot 03_take_veg
walk_to 4.5 7.4 4.0 7.4; lean Up
act 03_take_veg 04_holding "taking a vegetable did not move the narration on" Up
walk_to 7.5 7.0 7.5 6.5; lean Down
act 04_holding 05_put_down "putting it on the table did not move the narration on" Down

# First dish: sliced vegetables (lines 12 to 20).
read_on; shot 06_first_dish
take 06_holding_veg "the vegetable from the table" Down
walk_to 10 6.2 10 3.8 12.3 3.8; lean Right
act 06_first_dish 07_chopping_open "the chopping board did not open" Right
expect_panel 06_first_dish 07_chopping_open
read_on; shot 08_chopping_instructions
dismiss_card 08_chopping_instructions
chop
shot 09_chopping_done
await 08_chopping_instructions 10_chopped 15 "no closing line after chopping"
walk_to 12.3 3.8 3.7 3.8 3.7 4.5; lean Left
act 10_chopped 11_served_1 "serving the sliced vegetables did not move the narration on" Left
region_changed 10_chopped 11_served_1 "${COUNT[@]}" 2 || fail "the dishes-left count did not drop"

# Second dish: fried beef (lines 21 to 30).
cook_dish 12 second 2 beef 6.0 5.2 "the frying station" frying fried

# Third dish: boiled noodles (lines 31 to 40).
cook_dish 17 third 3 noodles 8.0 6.6 "the pot" boiling boiled
region_changed 16_served_2 21_served_3 "${COUNT[@]}" 2 || fail "the dishes-left count did not drop"

# Trash (lines 41 to 44): the guide hands over a burnt dish.
read_on; shot 22_trash_handed
walk_to 3.7 6.0; lean Left
act 22_trash_handed 23_binned "dropping the burnt dish in the bin did not move the narration on" Left

# The first glitch (lines 45 to 73).
read_on; shot 24_glitch
fix_open 24_glitch 25_glitch_panel_open
expect_panel 24_glitch 25_glitch_panel_open
read_on; shot 26_glitch_tiles
type_tiles
await 26_glitch_tiles 27_glitch_fixed 15 "no closing line after the first repair"

# The big glitch (lines 74 to 78).
read_on; shot 28_big_glitch
fix_open 28_big_glitch 29_glitch_panel_again
type_tiles
await 29_glitch_panel_again 30_big_glitch_fixed 15 "no closing line after the second repair"

# The last lines lead on to the second part of the opening dialogue, and
# that to the first kitchen.
read_on
wait_for_open "$E/dialogue_part1b.json" 10
sleep 1.5
shot 31_dialogue_part1b
press Shift_L
wait_for_open "$E/level1.json" 10
sleep 2.5
shot 32_level1
for s in 07_chopping_open 13_frying_open 18_boiling_open 25_glitch_panel_open 31_dialogue_part1b 32_level1; do
  expect_picture "$s"
done
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
