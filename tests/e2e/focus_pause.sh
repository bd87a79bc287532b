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
# Frames come at the machine's pace (slower when other tests share it): wait
# up to 5 s for 30 of them.
for _ in $(seq 1 50); do
  sleep 0.1
  c="$(frames)"
  [ $((c - b)) -ge 30 ] && break
done
[ $((c - b)) -ge 30 ] || fail "frames did not resume after the focus returned: $b -> $c"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo PASS
