#!/usr/bin/env bash
# A bad configuration never kills the game by a signal: a negative window size
# stops start-up with status 1 and GLFW's reason in the log, and a member
# nested a million levels deep is read (and written back) without exhausting
# the stack.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

/usr/bin/python3 - "$CONFIG" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
config["width"] = -1280
json.dump(config, open(sys.argv[1], "w"))
PY
rc=0
(cd "$WORK" && exec ./Vornhale >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") || rc=$?
[ "$rc" -eq 1 ] || fail "negative width: exit status $rc, expected 1"
grep -qE "GLFW error [0-9]+: Invalid window size" "$WORK/stderr.txt" || fail "negative width: no GLFW reason on stderr"
grep -qE "\[error\] GLFW error [0-9]+: Invalid window size" "$GAME_LOG" || fail "negative width: no GLFW reason in the log"
grep -qF "[error] Unable to create OPENGL context" "$GAME_LOG" || fail "negative width: no start-up failure in the log"

# A valid configuration with one member nested a million levels deep.
/usr/bin/python3 - "$CONFIG" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
config["width"] = 1920
text = json.dumps(config)
depth = 1000000
open(sys.argv[1], "w").write(text[:-1] + ', "notes": ' + "[" * depth + "]" * depth + "}")
PY
rm -f "$GAME_LOG"
start_game
wait_for_log "GAME LOOP START"
wait_frames 10
close_game
[ "$GAME_RC" -eq 0 ] || fail "deep nesting: exit status $GAME_RC"
grep -qF "[trace] CLEAN UP" "$GAME_LOG" || fail "deep nesting: no clean shut-down in the log"
/usr/bin/python3 - "$CONFIG" <<'PY' || fail "deep nesting: configuration not written back whole"
import sys
text = open(sys.argv[1]).read()
depth = 1000000
assert text.startswith('{"width":1920,'), text[:80]
assert '"notes":' + "[" * depth + "]" * depth + "}" in text
assert "\n" not in text
PY
echo PASS
