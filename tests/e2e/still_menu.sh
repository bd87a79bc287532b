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

# CPU time of the game (all its threads) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }

start_game
wait_for_log "NEW LEVEL"
sleep 1.5
shot menu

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
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 1
xdotool windowfocus --sync "$WID"
sleep 1
shot uncovered
before="$(region menu 20 20 160 160)"
after="$(region uncovered 20 20 160 160)"
awk -v a="$before" -v b="$after" 'BEGIN { d = a - b; exit !(d < 3 && d > -3) }' ||
  fail "the uncovered corner shows $after, the menu $before"

# The mouse over Credits lights it up.
CREDITS=(860 695 200 50)
xdotool mousemove --window "$WID" 960 720
sleep 0.5
shot hover
expect_brighter hover menu "${CREDITS[@]}"

close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo PASS
