#!/usr/bin/env bash
# Without the input focus the game runs no frames (the performance log stops
# growing); once the focus returns the frames run again.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

# The unfocused loop may finish the frame it was in; nothing more runs in
# a second and a half.
frames_stopped() {
  local a b
  a="$(frames)"
  sleep 1.5
  b="$(frames)"
  SEEN="frames $a -> $b in 1.5 s"
  [ $((b - a)) -le 1 ]
}

start_game
wait_for_state GS_MAINMENU
# With the focus, frames run.
control "the frames stopping" frames_stopped
step "without the focus no frames run"
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 60 &
STEALER=$!
wait_for "the frames to stop" 20 frames_stopped
b="$(frames)"
kill "$STEALER"
wait "$STEALER" 2>/dev/null || true
step "frames run again with the focus back"
xdotool windowfocus --sync "$WID"
# Frames run again: 30 of them, however loaded the machine is.
wait_for "30 frames after $b" 30 frames_past $((b + 30))

# A close request made while another window has the focus ends the game too,
# without waiting for the focus to come back.
step "a close request without the focus"
/usr/bin/python3 "$E2E_LIB/steal_focus.py" 60 &
STEALER=$!
wait_for "the frames to stop" 20 frames_stopped
/usr/bin/python3 "$E2E_LIB/close_window.py" "$WID"
wait_game_exit 10
kill "$STEALER" 2>/dev/null || true
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo PASS
