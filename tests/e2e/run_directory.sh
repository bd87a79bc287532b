#!/usr/bin/env bash
# Started from another folder, the game still works in the folder its
# executable lives in: it reads and writes back that folder's configuration,
# never the one under the working directory, and removes the temporary file a
# killed write-back left there.
source "$(dirname "$0")/lib/common.sh"
e2e_under_xvfb "$@"
e2e_init "$1"

# The working directory looks like a source tree with its own configuration.
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$ELSEWHERE/resources/file/config_file"
printf '{\n    "width": 640,\n    "height": 360,\n    "defaultVol": 0.5\n}\n' \
  >"$ELSEWHERE/resources/file/config_file/config.json"
decoy_before="$(sha256sum <"$ELSEWHERE/resources/file/config_file/config.json")"
echo '{"width":' >"$CONFIG.tmp"
# The run directory's own volume, to see that this file was the one read.
sed -i 's/"defaultVol": [0-9.]*/"defaultVol": 0.25/' "$CONFIG"
grep -qF '"defaultVol": 0.25' "$CONFIG" || fail "could not set the run directory's volume"

start_game "$ELSEWHERE"
wait_for_log "GAME LOOP START"
[ ! -e "$CONFIG.tmp" ] || fail "the leftover temporary configuration is still there"
wait_frames 10
close_game
[ "$GAME_RC" -eq 0 ] || fail "exit status $GAME_RC"

[ "$(sha256sum <"$ELSEWHERE/resources/file/config_file/config.json")" = "$decoy_before" ] ||
  fail "the configuration under the working directory was rewritten"
[ "$(wc -l <"$CONFIG")" -eq 0 ] || fail "the run directory's configuration was not written back"
grep -qF '"defaultVol":0.25' "$CONFIG" || fail "the volume written back is not the run directory's: $(cat "$CONFIG")"
[ ! -e "$ELSEWHERE/resources/file/config_file/config.json.tmp" ] || fail "a temporary file under the working directory"
echo PASS
