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

PANEL=(360 180 1560 900)     # the minigame panels, window pixels from the top left
KITCHEN=(700 300 1220 780)
CROSS=(900 260 1020 380)     # the red cross above the player
HANDS=(920 430 1000 490)     # what the player holds, above its head

# open_station NAME: Space at the station in reach opens its minigame; the
# press is repeated (at most three times) when a loaded machine drops it.
# The screenshot NAME shows the panel with its instruction card.
open_station() {
  local i
  shot "$1_before"
  for i in 1 2 3; do
    press space
    sleep 1.8                   # the fade to black and back
    shot "$1"
    region_changed "$1_before" "$1" "${PANEL[@]}" 10 && return 0
  done
  fail "no minigame opened for $1"
}

# colour_changed A B X0 Y0 X1 Y1 LEVEL: like region_changed, on the colour
# channels (a pale garlic on the pale floor hardly changes the grey).
colour_changed() {
  /usr/bin/python3 - "$SCREENS/$1.png" "$SCREENS/$2.png" "$3" "$4" "$5" "$6" "$7" <<'PY'
import sys
from PIL import Image, ImageChops, ImageStat
box = tuple(int(v) for v in sys.argv[3:7])
a, b = (Image.open(p).convert("RGB").crop(box) for p in sys.argv[1:3])
sys.exit(0 if max(ImageStat.Stat(ImageChops.difference(a, b)).mean) > float(sys.argv[7]) else 1)
PY
}

# carry KEY NAME: KEY (f takes, space puts down) changes what the player
# holds above its head; the press is repeated (at most three times) when a
# loaded machine drops it. The screenshot NAME shows the result.
carry() {
  local i
  shot "$2_before"
  for i in 1 2 3; do
    press "$1"
    sleep 0.8
    shot "$2"
    colour_changed "$2_before" "$2" "${HANDS[@]}" 4 && return 0
  done
  fail "$1 changed nothing in the player's hands ($2)"
}

# Level 1's crates along the back counter, left to right.
CRATES=(veg garlic greenonion seaweed beef chicken pork shrimp noodle rice miso shoyu)

# bubble SHOT: the ingredient the thought bubble shows in the screenshot
# (the crate in reach), or "empty".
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
print(min(score, key=score.get))
PY
}

# reach_crate ING NAME: small steps along the back counter until the thought
# bubble shows ING (at most eight), for the walk's length depends on the
# frame rate of a loaded machine.
reach_crate() {
  local want="$1" i seen w s k
  for ((k = 0; k < ${#CRATES[@]}; k++)); do [ "${CRATES[$k]}" = "$want" ] && w=$k; done
  local empties=0
  for i in 1 2 3 4 5 6 7 8; do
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
    elif [ "$s" -lt "$w" ]; then hold d 0.2
    else hold a 0.2
    fi
  done
  fail "the player did not reach the $want crate"
}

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

start_game_traced
menu_to_level1
shot level1
expect_picture level1

# Garlic: W up to the vegetable crate at the left end of the back counter (as
# in the full run), then a step and a half right to the garlic crate; F.
hold w 1.5
hold d 0.33
reach_crate garlic stations_at_garlic
carry f stations_garlic_taken
# A to the wall, S down onto the chopping board: the board shows garlic.
hold a 1
hold s 1.5
open_station minigame_chopping_garlic
expect_picture minigame_chopping_garlic
dismiss_card minigame_chopping_garlic
shows_ingredient minigame_chopping_garlic_play chop_board 840 320 garlic greenonion garlic veg seaweed ||
  fail "the chopping board does not show the garlic"
# Held Space keeps the knife on the target at the right end of the track.
hold space 2.5
shot minigame_chopping_garlic_result
sleep 3.5
# The Right arrow walks along the kitchen to the plating table; Space serves.
hold Right 5.5
carry space stations_garlic_served

# Chicken: back along the lane to the wall, up to the back counter, right to
# the chicken crate (8.25 cells at four a second); F; down to the island and
# a step and a half left to the frying station.
hold Left 5.5
hold w 1
hold d 2.0
reach_crate chicken stations_at_chicken
carry f stations_chicken_taken
hold s 1.5
hold a 0.33
open_station minigame_frying
expect_picture minigame_frying
dismiss_card minigame_frying
shows_ingredient minigame_frying_play fry_pan 840 340 chicken beef chicken pork shrimp ||
  fail "the frying pan does not show the chicken"
# Three hits on a zone as wide as the track win.
for _ in 1 2 3 4; do
  press space
  sleep 0.3
done
shot minigame_frying_result
region_changed minigame_frying_play minigame_frying_result 720 440 1200 680 10 || fail "the frying result does not show"
sleep 4

# A refused action: Space at the frying station with the chicken already
# fried shows the red cross; a second later it is gone again. The press is
# repeated (at most three times) if a loaded machine drops it.
shot stations_before_refusal
# The cross is up for one second: the screenshots follow the key at once.
for i in 1 2 3; do
  xdotool keydown --window "$WID" space
  sleep 0.15
  xdotool keyup --window "$WID" space
  shot stations_cross
  region_changed stations_before_refusal stations_cross "${CROSS[@]}" 20 && break
  shot stations_cross
  region_changed stations_before_refusal stations_cross "${CROSS[@]}" 20 && break
  [ "$i" -eq 3 ] && fail "no cross for the refused action"
  sleep 1.5
done
sleep 1.5
shot stations_cross_gone
region_changed stations_before_refusal stations_cross_gone "${CROSS[@]}" 5 && fail "the cross stayed on screen"

# Pork: right along the island to the free table, where Space puts the
# chicken down; then two and a half cells left, below the pork crate; up to
# it; F; down again, where the boiling station is in reach.
hold d 1.2
carry space stations_chicken_on_table
hold a 0.6
hold w 1.5
reach_crate pork stations_at_pork
carry f stations_pork_taken
hold s 1.5
open_station minigame_boiling
expect_picture minigame_boiling
# The boiling game asks for heats at random places on the track; its own
# play is left to the plug-in's tests: here the panel opens with the heats
# to hit and the marker running.
dismiss_card minigame_boiling
sleep 1
shot minigame_boiling_running
region_changed minigame_boiling_play minigame_boiling_running 500 560 1420 660 1 ||
  fail "the boiling marker does not move"

close_game
echo "PASS"
