#!/usr/bin/env bash
# The three cooking stations of level 1 with ingredients other than the
# tutorial's: garlic on the chopping board, chicken in the frying pan (each
# panel must show that ingredient's picture, not the vegetable's or the
# beef's), pork in the pot (opened only: its heats are random); and a
# refused action, whose red cross shows and then goes away again.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" level_stations
write_tuning level1.json "INGREDIENTS_GARLIC COOKING_SLICED INGREDIENTS_CHICKEN COOKING_FRIED
                          INGREDIENTS_PORK COOKING_BOILED" 600 600
# Frying: a target zone as wide as the track, so that every press of Space is
# a hit and three presses win; its result shows long enough for the last
# press to come up before the panel closes.
/usr/bin/python3 - "$WORK/resources/file/minigames/level1.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
fry = doc["minigames"][0]["frying"]
fry.update(minibar_originalWidth=1.0, minibar_Width2=1.0, minibar_Width3=1.0, SuccessTimerLimit=3)
json.dump(doc, open(sys.argv[1], "w"), indent=4)
PY

CROSS=(900 260 1020 380)     # the red cross above the player
ROOM=(1.5 20.5 1.5 13.5)     # level 1's floor, in cells (walk_to)

# carry KEY NAME: KEY (f takes, space puts down) changes what the player
# holds above its head; the press is repeated (at most three times) when a
# loaded machine drops it. The screenshot NAME shows the result.
carry() {
  step "$1 changes what the player holds ($2)"
  shot "$2_before"
  act_until "the player's hands changed" 3 5 "press $1" shot_then "$2" colour_changed "$2_before" "$2" "${HANDS[@]}" 4
}

# Level 1's crates along the back counter, left to right.
CRATES=(veg garlic greenonion seaweed beef chicken pork shrimp noodle rice miso shoyu)

# bubble SHOT: the ingredient the thought bubble shows in the screenshot
# (the crate in reach), "empty", or "none" when no frame of the bubble's
# sheet is drawn there (another screen).
bubble() {
  /usr/bin/python3 - "$SCREENS/$1.png" "$WORK/resources/textures/kitchen/thought_bubble.png" <<'PY'
import sys
from PIL import Image, ImageChops, ImageStat
names = ["empty", "garlic", "chicken", "greenonion", "miso", "pork", "rice", "shoyu", "veg", "seaweed", "noodle",
         "beef", "shrimp"]
seen = Image.open(sys.argv[1]).convert("RGB").crop((1740, 260, 1860, 380))
sheet = Image.open(sys.argv[2]).convert("RGBA")
score = {}
for i, name in enumerate(names):
    frame = sheet.crop((120 * i, 0, 120 * i + 120, 120))
    mask = frame.getchannel("A").point(lambda v: 255 if v > 200 else 0)
    score[name] = ImageStat.Stat(ImageChops.difference(seen, frame.convert("RGB")), mask).mean[0]
best = min(score, key=score.get)
# A drawn bubble matches its frame within a few levels; a near match is
# another picture.
print(best if score[best] < 2.0 else "none")
PY
}

# bubble_shows ING SHOT: the thought bubble in SHOT shows ING.
bubble_shows() { SEEN="bubble: $(bubble "$2")"; [ "$SEEN" = "bubble: $1" ]; }

# reach_crate ING NAME: steps along the back counter, as many crates long as
# the thought bubble (the crate in reach) is from ING, until it shows ING (at
# most sixteen), for the walk's length depends on the frame rate of a loaded
# machine.
reach_crate() {
  local want="$1" i seen w s k
  step "walk to the $want crate"
  for ((k = 0; k < ${#CRATES[@]}; k++)); do [ "${CRATES[$k]}" = "$want" ] && w=$k; done
  local empties=0
  for i in $(seq 16); do
    shot "$2"
    seen="$(bubble "$2")"
    [ "$seen" = "$want" ] && return 0
    s=-1
    for ((k = 0; k < ${#CRATES[@]}; k++)); do [ "${CRATES[$k]}" = "$seen" ] && s=$k; done
    echo "at $seen, looking for $want"
    if [ "$s" -lt 0 ]; then
      # Off the counter: up to it first. Still nothing in reach: between two
      # crates, so steps right and left, each longer than the last.
      if [ "$empties" -eq 0 ]; then hold w 0.3
      elif [ $((empties % 2)) -eq 1 ]; then hold d "0.$empties"
      else hold a "0.$empties"
      fi
      empties=$((empties + 1))
    elif [ "$s" -lt "$w" ]; then hold d "$(crates_away "$s" "$w")"
    else hold a "$(crates_away "$w" "$s")"
    fi
  done
  fail "the player did not reach the $want crate; the thought bubble showed $seen last"
}

# crates_away FROM TO: seconds of walking for TO - FROM crates (most of the
# way: the next reading corrects the rest).
crates_away() { awk -v n=$(($2 - $1)) 'BEGIN { print (n > 1 ? 0.2 * n * 0.8 : 0.2) }'; }

# shows_ingredient SHOT SHEET X Y EXPECTED CANDIDATES...: the 240 x 240
# sprite at window pixels (X, Y) of the screenshot looks more like one of
# EXPECTED's frames on the sheet than like any other candidate's. Each
# candidate owns the rows its animation names use in the catalogue.
shows_ingredient() {
  /usr/bin/python3 - "$SCREENS/$1.png" "$WORK/resources/textures/catalogue.json" "$2" "$3" "$4" "$5" "${@:6}" <<'PY'
import json, os, sys
from PIL import Image, ImageChops, ImageStat
shot, cat, key, x, y, expected = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
entry = next(t for t in json.load(open(cat))["textures"] if t["key"] == key)
sheet = Image.open(os.path.join(os.path.dirname(cat), "..", "..", entry["file"])).convert("RGBA")
fw, fh = sheet.size[0] // entry["columns"], sheet.size[1] // entry["rows"]
seen = Image.open(shot).convert("RGB").crop((x, y, x + fw, y + fh))
score = {}
for ing in sys.argv[7:]:
    best = 1e9
    for a in (a for a in entry["animations"] if a["mName"].startswith(ing)):
        for col in range(int(a["mStartX"]), int(a["mEndX"]) + 1):
            frame = sheet.crop((col * fw, int(a["mY"]) * fh, (col + 1) * fw, (int(a["mY"]) + 1) * fh))
            mask = frame.getchannel("A").point(lambda v: 255 if v > 200 else 0)
            if ImageStat.Stat(mask).mean[0] < 10:
                continue
            diff = ImageChops.difference(seen, frame.convert("RGB"))
            best = min(best, ImageStat.Stat(diff, mask).mean[0])
    score[ing] = best
print("%s: %s" % (os.path.basename(shot), ", ".join("%s %.1f" % kv for kv in sorted(score.items()))))
sys.exit(0 if min(score, key=score.get) == expected else 1)
PY
}

start_game
menu_to_level1
shot level1
expect_picture level1

# Garlic: W up to the vegetable crate at the left end of the back counter (as
# in the full run), then along the counter to the garlic crate; F.
walk_to_stop w stations_at_veg
reach_crate garlic stations_at_garlic
control "the bubble showing garlic" bubble_shows garlic stations_at_veg
control "an empty bubble" bubble_shows empty main_menu
carry f stations_garlic_taken
# A to the wall, S down onto the chopping board: the board shows garlic.
walk_to_stop a stations_at_wall
walk_to_stop s stations_at_board
open_station minigame_chopping_garlic
expect_picture minigame_chopping_garlic
dismiss_card minigame_chopping_garlic
shows_ingredient minigame_chopping_garlic_play chop_board 840 320 garlic greenonion garlic veg seaweed ||
  fail "the chopping board does not show the garlic"
control "the board showing the garlic" shows_ingredient minigame_chopping_garlic_play chop_board 840 320 veg \
  greenonion garlic veg seaweed
chop
# The Right arrow walks along the kitchen to the plating table; Space serves.
walk_to_stop Right stations_at_plating
carry space stations_garlic_served

# Chicken: back along the lane to the wall, up to the back counter, right to
# the chicken crate; F; down to the island and left to the frying station.
walk_to_stop Left stations_back_at_wall
walk_to_stop w stations_at_counter
reach_crate chicken stations_at_chicken
carry f stations_chicken_taken
walk_to_stop s stations_at_island
step "left to the frying station"
walk_to 9.0 -
open_station minigame_frying
expect_picture minigame_frying
dismiss_card minigame_frying
shows_ingredient minigame_frying_play fry_pan 840 340 chicken beef chicken pork shrimp ||
  fail "the frying pan does not show the chicken"
# Three hits on a zone as wide as the track win: Space until the result
# shows, then the panel closes.
step "three hits fry the chicken"
act_until "the frying result" 8 1 "press space" \
  shot_then minigame_frying_result result_shows minigame_frying minigame_frying_result
control "the frying result" result_shows minigame_frying minigame_chopping_garlic_play
step "the frying panel closes"
wait_for "the kitchen again" 30 shot_then minigame_frying_closed station_closed minigame_frying_before minigame_frying_closed

# A refused action: Space at the frying station with the chicken already
# fried shows the red cross; a second later it is gone again. The press is
# repeated (at most three times) if a loaded machine drops it; the
# screenshots follow the key at once, for the cross is up for one second.
step "a refused action shows the red cross"
shot stations_before_refusal
act_until "the red cross" 3 1 "press space" \
  shot_then stations_cross region_changed stations_before_refusal stations_cross "${CROSS[@]}" 20
step "the red cross goes away"
wait_for "the cross gone" 10 shot_then stations_cross_gone \
  not region_changed stations_before_refusal stations_cross_gone "${CROSS[@]}" 5

# Pork: right along the island to the free table, where Space puts the
# chicken down; then left, below the pork crate; up to it; F; down again,
# where the boiling station is in reach.
step "right to the free table"
walk_to 14.0 -
carry space stations_chicken_on_table
step "left, below the pork crate"
walk_to 12.0 -
walk_to_stop w stations_at_counter_again
reach_crate pork stations_at_pork
carry f stations_pork_taken
walk_to_stop s stations_at_pot
open_station minigame_boiling
expect_picture minigame_boiling
# The boiling game asks for heats at random places on the track; its own
# play is left to the plug-in's tests: here the panel opens with the heats
# to hit and the marker running.
dismiss_card minigame_boiling
step "the boiling marker runs"
wait_for "the marker to move" 10 shot_then minigame_boiling_running \
  region_changed minigame_boiling_play minigame_boiling_running 500 560 1420 660 1

close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
