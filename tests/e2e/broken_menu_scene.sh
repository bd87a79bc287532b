#!/usr/bin/env bash
# A main menu scene without buttons cannot be used: the game says so in one
# line naming the file and quits by itself with status 0, without a crash.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

echo "[]" >"$WORK/resources/file/entities/main_menu.json"
(cd "$WORK" && exec ./Vornhale >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
GAME_PID=$!
for _ in $(seq 1 150); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game kept running on a menu without buttons"
GAME_RC=0
wait "$GAME_PID" || GAME_RC=$?
GAME_PID=""
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
line="Main menu scene resources/file/entities/main_menu.json has no buttons; quitting"
[ "$(grep -cF "$line" "$WORK/stderr.txt")" -eq 1 ] || fail "no single refusal line on stderr"
grep -qF "$line" "$GAME_LOG" || fail "the game log lacks the refusal"
grep -qF "CLEAN UP" "$GAME_LOG" || fail "the engine did not shut down"
echo "PASS"
