#!/usr/bin/env bash
# A still menu is drawn once and then left on screen: the game uses little of
# a core while nothing changes, a part of the window uncovered by another
# window is drawn again, and a hovered button still lights up. Screenshots:
# <build>/e2e_screens/still_menu.
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/screens.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
screens_init "$1" still_menu

# corner_as A B: the top left corner looks the same in both screenshots.
corner_as() {
  local before after
  before="$(region "$1" 20 20 160 160)"
  after="$(region "$2" 20 20 160 160)"
  SEEN="the corner: $before in $1, $after in $2"
  awk -v a="$before" -v b="$after" 'BEGIN { d = a - b; exit !(d < 3 && d > -3) }'
}

# CPU time of the game (all its threads) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }

start_game
menu_shown menu

# Drawing the menu every frame took llvmpipe over two cores; left alone it
# is well under one, however busy the machine.
ticks_per_s="$(getconf CLK_TCK)"
a="$(cpu_ticks)"
sleep 2
b="$(cpu_ticks)"
percent=$(( (b - a) * 100 / (2 * ticks_per_s) ))
echo "still menu: ${percent} % of one core"
[ "$percent" -lt 80 ] || fail "the still menu takes ${percent} % of a core"

# A white window over the top left corner, then gone: the menu shows there
# again, as before.
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 60 &
STEALER=$!
step "a window covers the corner"
wait_for "the corner covered" 20 shot_then covered not corner_as menu covered
kill "$STEALER"
wait "$STEALER" 2>/dev/null || true
xdotool windowfocus --sync "$WID"
step "the uncovered corner is drawn again"
wait_for "the corner as before" 20 shot_then uncovered corner_as menu uncovered
control "the corner as before" corner_as menu covered

# The mouse over Credits lights it up.
CREDITS=(860 695 200 50)
step "a hovered button lights up"
xdotool mousemove --window "$WID" 960 720
wait_for "Credits lit" 10 shot_then hover brighter hover menu "${CREDITS[@]}"

close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo PASS
