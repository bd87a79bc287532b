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

# still_at_x: true once two readings 0.2 s apart agree on the player's x;
# X holds it, SEEN the readings.
LAST_X=""
still_at_x() {
  local now
  now="$(where | cut -d' ' -f1)"
  SEEN="x $LAST_X then $now"
  if [ -n "$LAST_X" ] && awk -v a="$LAST_X" -v b="$now" 'BEGIN { exit !(a - b < 0.03 && b - a < 0.03) }'; then
    X="$now"
    LAST_X=""
    return 0
  fi
  LAST_X="$now"
  return 1
}
# at_the_wall: the player stands still close to the left wall.
at_the_wall() { still_at_x && awk -v x="$X" 'BEGIN { exit !(x < 2.7) }'; }
# stopped: the game process is stopped.
stopped() { grep -q '^State:[[:space:]]*[Tt]' "/proc/$GAME_PID/status"; }

start_game
menu_to_level1
shot level_start

step "A held walks the player to the left wall"
xdotool keydown --window "$WID" a
wait_for "the player standing at the left wall" 20 at_the_wall
before="$X"
shot at_the_wall

step "the game stopped for $STALL s with A still held"
kill -STOP "$GAME_PID"
if ! poll 2 stopped; then
  kill -CONT "$GAME_PID"
  fail "the game did not stop"
fi
sleep "$STALL"                 # the stall itself, not a wait for the game
kill -CONT "$GAME_PID"
wait_for "the player standing still after the stall" 20 still_at_x
xdotool keyup --window "$WID" a
shot after_the_stall
echo "at the wall: x $before; after the ${STALL} s stall: x $X"
awk -v x="$X" -v face="$WALL_FACE" 'BEGIN { exit !(x > face && x < 2.7) }' ||
  fail "after the stall the player stands at x $X, past the wall's face at $WALL_FACE"

step "the room is still open to the player"
walk_to 4.5 9.0
shot back_in_the_room
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
