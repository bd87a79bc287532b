#!/usr/bin/env bash
# A long frame does not carry the player through a wall: the player walks
# left against the first kitchen's left wall, the game is stopped
# (SIGSTOP) for 0.4 s while A stays held, and after it goes on the player
# still stands inside the kitchen, against the wall, and can walk back into
# the room. Before movement was cut into slices the one 0.4 s step (1.6
# cells at 4 cells a second) jumped the half-cell wall and left the player
# outside with no way back.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" long_frame_wall
# Neither the qel meter nor the glitches end the level meanwhile.
write_tuning level1.json "INGREDIENTS_RICE COOKING_BOILED" 600 600

ROOM=(1.5 20.5 1.5 13.5)   # the first kitchen's floor, in cells
WALL_FACE=2.0              # the left wall's inner face; the player's box is 0.5 wide
STALL=0.4

# where: the player's position in cells, "X Y", read from the screen.
where() { /usr/bin/python3 "$E2E_LIB/walk.py" --where "${ROOM[@]}"; }

# settled_x: the player's x once two readings 0.2 s apart agree (at most
# 30 tries); empty when they never do.
settled_x() {
  local last="" now i
  for i in $(seq 1 30); do
    sleep 0.2
    now="$(where | cut -d' ' -f1)"
    if [ -n "$last" ] && awk -v a="$last" -v b="$now" 'BEGIN { exit !(a - b < 0.03 && b - a < 0.03) }'; then
      echo "$now"
      return 0
    fi
    last="$now"
  done
}

start_game_traced
menu_to_level1
[ -n "$GAME_CHILD" ] || fail "no game process under the tracer"
shot level_start

# Against the wall, holding A.
xdotool keydown --window "$WID" a
x=""
for _ in 1 2 3 4 5; do
  x="$(settled_x)"
  [ -n "$x" ] && awk -v x="$x" 'BEGIN { exit !(x < 2.7) }' && break
done
[ -n "$x" ] || { xdotool keyup --window "$WID" a; fail "the player never stood still at the left wall"; }
awk -v x="$x" 'BEGIN { exit !(x < 2.7) }' || { xdotool keyup --window "$WID" a; fail "the player stopped at $x, not at the wall"; }
shot at_the_wall

# The stall: the game stopped with A still held, then going on.
kill -STOP "$GAME_CHILD"
for _ in $(seq 1 50); do
  grep -q '^State:[[:space:]]*[Tt]' "/proc/$GAME_CHILD/status" && break
  sleep 0.01
done
grep -q '^State:[[:space:]]*[Tt]' "/proc/$GAME_CHILD/status" || { kill -CONT "$GAME_CHILD"; fail "the game did not stop"; }
sleep "$STALL"
kill -CONT "$GAME_CHILD"
after="$(settled_x)"
xdotool keyup --window "$WID" a
shot after_the_stall
[ -n "$after" ] || fail "the player's position never settled after the stall"
echo "at the wall: x $x; after the ${STALL} s stall: x $after"
awk -v x="$after" -v face="$WALL_FACE" 'BEGIN { exit !(x > face && x < 2.7) }' ||
  fail "after the stall the player stands at x $after, past the wall's face at $WALL_FACE"

# And the room is still open to the player.
walk_to 4.5 9.0
shot back_in_the_room
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
