#!/usr/bin/env bash
# A level scene without a player is refused with one error line naming the
# file, and the game goes back to the title screen instead of crashing.
source "$(dirname "$0")/lib/play.sh"
e2e_under_xvfb "$@"
play_init "$1" level_without_player
/usr/bin/python3 - "$WORK/$E/level1.json" <<'PY'
import json, sys
path = sys.argv[1]
docs = [d for d in json.load(open(path))
        if "OBJECT_PLAYER" not in d["entity"][0]["component"].get("logic", {}).get("mTypeFlag", [])]
json.dump(docs, open(path, "w"))
PY

start_game
skip_to_level1
step "the refused level leads back to the title screen"
wait_for_state GS_MAINMENU 2
settled
shot back_at_menu
expect_picture back_at_menu
[ "$(visits GS_LEVEL1)" -eq 0 ] || fail "the level without a player was shown"
[ "$(grep -c "No player entity in $E/level1.json" "$WORK/stderr.txt")" -eq 1 ] || fail "not exactly one error line"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
