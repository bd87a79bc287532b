#!/usr/bin/env bash
# Without the input focus the game runs no frames (the performance log stops
# growing); once the focus returns the frames run again.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

frames() { grep -c "Main game loop system delta time" "$PERF_LOG" || true; }

start_game
sleep 2
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 3 &
STEALER=$!
sleep 1
a="$(frames)"
sleep 1.5
b="$(frames)"
# The unfocused loop may finish the frame it was in; nothing more.
[ $((b - a)) -le 1 ] || fail "frames ran without focus: $a -> $b"
wait "$STEALER"
xdotool windowfocus --sync "$WID"
# Frames run again: 30 of them within a few seconds, however loaded the
# machine is (a busy CI machine draws the menu well below 60 per second).
for _ in $(seq 1 50); do
  c="$(frames)"
  [ $((c - b)) -ge 30 ] && break
  sleep 0.1
done
[ $((c - b)) -ge 30 ] || fail "frames did not resume after the focus returned: $b -> $c"

# A close request made while another window has the focus ends the game too,
# without waiting for the focus to come back.
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 60 &
STEALER=$!
sleep 1
/usr/bin/python3 "$E2E_LIB/close_window.py" "$WID"
wait_game_exit 10
kill "$STEALER" 2>/dev/null || true
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo PASS
