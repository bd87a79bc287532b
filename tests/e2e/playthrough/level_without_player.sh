#!/usr/bin/env bash
# A level scene without a player is refused with one error line naming the
# file, and the game goes back to the title screen instead of crashing.
source "$(dirname "$0")/../lib/play.sh"
e2e_under_xvfb "$@"
e2e_init "$1"
shots_init "$1" level_without_player
/usr/bin/python3 - "$WORK/resources/file/entities/level1.json" <<'PY'
import json, sys
path = sys.argv[1]
docs = [d for d in json.load(open(path))
        if "OBJECT_PLAYER" not in d["entity"][0]["component"].get("logic", {}).get("mTypeFlag", [])]
json.dump(docs, open(path, "w"))
PY

start_game
sleep 3
menu_to_level1
shot back_at_menu
grep -q "No player entity in resources/file/entities/level1.json" "$WORK/stderr.txt" || fail "no error line"
kill -0 "$GAME_PID" || fail "the game ended"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"
echo "PASS"
