#!/usr/bin/env bash
# The game opens its window from the run directory, runs the state loop, and
# when its window is closed exits with status 0, leaving its logs and the
# configuration with the volume written back.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

before="$(/usr/bin/python3 -c 'import json,sys; print(list(json.load(open(sys.argv[1])).items()))' "$CONFIG")"
start_game
wait_for_state GS_MAINMENU
title="$(xdotool getwindowname "$WID")"
[[ "$title" == "FPS: "* ]] || fail "window title is not the timing line: $title"
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"

for line in "GAME INITILIZE" "GAME LOOP START" "NEW LEVEL" "CLEAN UP"; do
  grep -qF "[OmbreluneLogger] [trace] $line" "$GAME_LOG" || fail "game log lacks $line"
done
[ -f "$XDG_DATA_HOME/Vornhale/game_stats0.csv" ] || fail "no statistics file for this run"
grep -qF "Main game loop system delta time" "$PERF_LOG" || fail "performance log lacks the delta-time lines"

# Compact JSON, same members in the same order, "defaultVol" present.
[ "$(wc -l <"$CONFIG")" -eq 0 ] || fail "configuration is not compact"
after="$(/usr/bin/python3 -c 'import json,sys; print(list(json.load(open(sys.argv[1])).items()))' "$CONFIG")"
[ "$before" = "$after" ] || fail "configuration changed: $before -> $after"
grep -q '"defaultVol"' "$CONFIG" || fail "defaultVol missing"
echo "PASS"
