#!/usr/bin/env bash
# A glitch letter that is also a walking key reaches only the glitch panel:
# S goes down while the repair is open and stays down until well after the
# panel has closed (its clock ran out), and the chef has not moved.
# (The panel's closing is seen on its inner box: the kitchen behind it moves
# when the chef does.)
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" glitch_keys
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 4

ROOM=(1.5 20.5 1.5 13.5)     # level 1's floor, in cells
PANEL=(510 340 1410 740)
INNER=(1300 300 1400 340)    # a corner of the panel's dark inner box, clear of tiles, over the kitchen

# where: the chef's place, the median of five readings (the glitch overlay's
# specks can throw one reading off by a fraction of a cell).
where() {
  local i
  for i in 1 2 3 4 5; do
    /usr/bin/python3 "$E2E_LIB/walk.py" --where "${ROOM[@]}"
    sleep 0.2
  done | /usr/bin/python3 -c 'import sys, statistics as s
r = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
print("%.2f %.2f" % (s.median(p[0] for p in r), s.median(p[1] for p in r)))'
}

start_game_traced
menu_to_level1
sleep 1.5
before="$(where)"
echo "chef at $before"
case "$before" in *-99*) fail "the chef's place cannot be read" ;; esac
shot level1_glitching
for try in 1 2 3 4 5 6; do
  click_at 1740 840
  sleep 1.5
  shot minigame_fixing
  region_changed level1_glitching minigame_fixing "${PANEL[@]}" 10 && break
  [ "$try" -lt 6 ] || fail "FIX opened no repair"
done
dismiss_card minigame_fixing     # the three-second clock starts

xdotool keydown --window "$WID" s
closed=0
for _ in $(seq 1 40); do
  sleep 0.5
  shot panel_state
  if region_changed minigame_fixing_play panel_state "${INNER[@]}" 20; then closed=1; break; fi
done
if [ "$closed" -ne 1 ]; then
  xdotool keyup --window "$WID" s
  fail "the repair panel did not close"
fi
sleep 2                          # S still held: the closing fade, then time to walk
shot after_close
xdotool keyup --window "$WID" s
sleep 0.5
after="$(where)"
echo "chef at $after"
/usr/bin/python3 - "$before" "$after" <<'PY' || fail "S typed into the panel moved the chef from $before to $after"
import sys
(x0, y0), (x1, y1) = (map(float, v.split()) for v in sys.argv[1:3])
# Walking on for two seconds would have taken the chef well over a cell.
sys.exit(0 if x1 > -99 and y1 > -99 and abs(x1 - x0) < 0.5 and abs(y1 - y0) < 0.5 else 1)
PY
close_game
echo "PASS"
