# Steps of the tutorial kitchen, where a narration tells the player what to
# do and moves on when it is done. Source after play.sh. Each step acts and
# then waits for the narration's text, the player's hands or a panel to show
# the result; the player's position, the minigames' markers and the glitch
# tiles are read from the screen (walk.py, chop.py, tap.py, fix.py).

ROOM=(1.5 14.5 1.5 11)            # the tutorial kitchen's floor, in cells
LINE=(490 935 1200 1012)          # the narration's text (not the prompt beside it)
HANDS=(920 430 1000 505)          # what the player holds, above its head

# narration_moved A B: the narration's own text differs between the two
# screenshots (its dark ink, not the kitchen seen through the box).
narration_moved() { probe text "$1" "$2" "${LINE[@]}"; }

# count_changed A B: the digits of the dishes-left count differ.
count_changed() { probe text "$1" "$2" "${DIGITS[@]}"; }

# line_whole NAME: the screenshot NAME taken again until the narration's
# line in it is typed out: the text is the same thirty frames later.
line_whole() {
  wait_for "the line typed out" 30 line_stands "$1"
}
line_stands() {
  shot "$1"
  wait_frames 30
  shot "$1_next"
  # Even a full stop still to come counts.
  probe text "$1" "$1_next" "${LINE[@]}" 8 || return 0
  mv "$SCREENS/$1_next.png" "$SCREENS/$1.png"
  return 1
}

# act BEFORE AFTER WHAT PUSH: Space where the player stands, until the
# narration moves on. A press lost in a slow frame is repeated, the player
# first leaning towards the object with the key PUSH; but once a minigame's
# panel shows, Space is not pressed again (it would put the panel's
# instructions away before the narration gives them): the narration follows.
act() {
  local i
  step "$3"
  shot "$2_before"
  # The walk there moved the kitchen, not the narration.
  control "the narration moving on" narration_moved "$1" "$2_before"
  for i in 1 2 3 4 5; do
    [ "$i" -gt 1 ] && hold "$4" 0.3
    hold space 0.3
    if poll 10 shot_then "$2" moved_or_panel "$1" "$2"; then
      wait_for "the narration to move on" 30 shot_then "$2" narration_moved "$1" "$2"
      line_whole "$2"
      return 0
    fi
  done
  fail "$3: the narration did not move on; last seen: $SEEN"
}
moved_or_panel() { narration_moved "$1" "$2" || panel_shows "$2_before" "$2"; }

# lean KEY: the player walks into the counter in front of it: collisions
# stop it there, whatever the frame rate (walk_to stops a little short of
# counters, where a slow frame's long step would be refused).
lean() { hold "$1" 0.4; }

# take NAME WHAT PUSH: Space until something shows in the player's hands
# (drawn above its head, in the middle of the window); PUSH as for act.
take() {
  step "take $2"
  shot "$1_before"
  # ($i: act_until's count of tries)
  act_until "$2 in the player's hands" 5 5 "[ \$i -eq 1 ] || hold $3 0.3; hold space 0.3" \
    shot_then "$1" region_changed "$1_before" "$1" "${HANDS[@]}" 5
}

# await BEFORE AFTER SECONDS WHAT: the narration moves on by itself (a
# minigame closing).
await() {
  step "$4"
  wait_for "the narration to move on" "$3" shot_then "$2" narration_moved "$1" "$2"
  line_whole "$2"
}

# fix_open BEFORE AFTER: clicks FIX until the repair panel opens (the
# narration moves on when it does).
fix_open() {
  step "FIX opens the glitch panel"
  shot "$2_before"
  act_until "the glitch panel" 4 8 "click_at 1740 840" shot_then "$2" narration_moved "$1" "$2"
  line_whole "$2"
}

# expect_panel BEFORE AFTER: AFTER shows a minigame panel over the kitchen
# BEFORE; AFTER_before (the kitchen where the walk there ended, no panel
# yet) must not pass for one.
expect_panel() {
  panel_shows "$1" "$2" || fail "$2 shows no minigame panel ($SEEN)"
  control "a minigame panel" panel_shows "$1" "$2_before"
}

# From the title screen into the tutorial: New Game, the opening dialogue
# skipped with Shift, "Yes" to the tutorial question; the tutorial shown
# faded in as 00_tutorial.
menu_to_tutorial() {
  menu_to_question
  step "Yes to the tutorial"
  act_until "the tutorial" 3 20 "click_at 760 560" visited GS_TUTORIAL 1
  settled
  shot 00_tutorial
  expect_picture 00_tutorial
}

# tutorial_opening: meeting the guide, taking a vegetable from its crate and
# putting it on the table (lines 0 to 11).
tutorial_opening() {
  read_on; shot 01_walk_to_guide
  walk_to 4.5 6.5
  # Within 0.7 cells of the guide the narration holds the player still,
  # maybe short of the spot: the narration tells whether it was reached.
  /usr/bin/python3 "$E2E_LIB/walk.py" "$WID" "${ROOM[@]}" 9.6 6.5 || true
  step "reaching the guide moves the narration on"
  wait_for "the narration to move on" 20 shot_then 02_at_guide narration_moved 01_walk_to_guide 02_at_guide
  read_on; shot 03_take_veg
  walk_to 4.5 7.4 4.0 7.4; lean Up
  act 03_take_veg 04_holding "taking a vegetable did not move the narration on" Up
  walk_to 7.5 7.0 7.5 6.5; lean Down
  act 04_holding 05_put_down "putting it on the table did not move the narration on" Down
}

# tutorial_first_dish: the vegetable taken again, chopped on the board and
# served on the plating table; the dishes-left count drops (lines 12 to 20).
tutorial_first_dish() {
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
  step "the dishes-left count drops"
  wait_for "the count's digits to change" 20 shot_then 11_served_1 count_changed 10_chopped 11_served_1
  # The walk to the table moved the kitchen, not the count.
  control "the count changing" count_changed 10_chopped 11_served_1_before
}
