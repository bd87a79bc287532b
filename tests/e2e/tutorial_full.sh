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

source "$(dirname "$0")/lib/tutorial.sh"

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

start_game
menu_to_tutorial

# Meeting the guide, taking and putting down (lines 0 to 11), then the first
# dish: sliced vegetables (lines 12 to 20).
tutorial_opening
tutorial_first_dish

# Second dish: fried beef (lines 21 to 30).
cook_dish 12 second 2 beef 6.0 5.2 "the frying station" frying fried

# Third dish: boiled noodles (lines 31 to 40).
cook_dish 17 third 3 noodles 8.0 6.6 "the pot" boiling boiled
step "the dishes-left count drops again"
wait_for "the count's digits to change" 20 shot_then 21_served_3 count_changed 16_served_2 21_served_3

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
step "the narration's end leads on"
wait_for_state GS_DIALOGUEPART1B
settled
shot 31_dialogue_part1b
step "Shift skips the second part"
act_until "the first kitchen" 3 20 "press Shift_L" visited GS_LEVEL1 1
settled
shot 32_level1
for s in 07_chopping_open 13_frying_open 18_boiling_open 25_glitch_panel_open 31_dialogue_part1b 32_level1; do
  expect_picture "$s"
done
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
