#!/usr/bin/env bash
# Soak test: level 1 for MINUTES minutes under Xvfb, from a private copy of
# the run directory. The player walks the kitchen in circles (W/D/S/A held in
# turn) and every 30 s takes a vegetable from its crate, chops it on the
# board (the chopping minigame opened, played and closed) and throws it into
# the trash bin. Every minute the game's resident memory (VmRSS), the GL
# errors so far and the error lines of the game log are sampled into
# <build>/soak_samples.csv; a screenshot per cycle goes to
# <build>/soak_screens/. At the end it prints RSS at minute 5 and minute N,
# the change, the maximum, the GL error count, the error lines logged after
# the start-up and the number of chopping cycles that succeeded.
#
# Usage: bench/soak.sh [build/run] [MINUTES=60]     (MINUTES >= 6)
#
# Keeping the level going for an hour:
# - the test tuning file of level 1 has a qel meter that does not rise by
#   itself (qelMeterMaxTime 1e7 s) and no glitch (glitchTime 1e7 s);
# - every dish thrown away sends an "Increase" grade (+5 on the meter), which
#   would end the level after twenty cycles. The cheat code is therefore
#   typed while the result of each attempt shows (cheat on: the grade of the
#   trash is skipped) and again while the next attempt's instruction card is
#   up (cheat off: the attempt is really played). Typing happens only while
#   the minigame is open, so the letters walk nobody. A lost letter leaves
#   the cheat as it was; the attempt then shows at once as won after the card
#   and the script resynchronises (such attempts are counted apart).
# GL errors: the engine never calls glGetError, so the game runs with
# MESA_DEBUG=1 and Mesa's "User error" lines on its stderr are counted
# (Mesa folds identical errors in a row into one line, reporting the repeats
# only when another error comes: the count is a lower bound, but 0 is exact).
# SOAK_MAX_CYCLES=K stops after K cycles (to try the route quickly).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/tests/e2e/lib/play.sh"
RUN_ARG="${1:-$ROOT/build/run}"
MINUTES="${2:-60}"
if ! [[ "$MINUTES" =~ ^[0-9]+$ ]] || [ "$MINUTES" -lt 6 ]; then
  echo "usage: bench/soak.sh [build/run] [MINUTES>=6]" >&2
  exit 2
fi
e2e_under_xvfb "$RUN_ARG" "$MINUTES"

RUN="$(cd "$RUN_ARG" && pwd)"
BUILD="$(cd "$RUN/.." && pwd)"
# The private run directory lives in the build tree, out of reach of
# anything that sweeps the system's temporary folder during the hour.
export TMPDIR="$BUILD/soak_tmp"
mkdir -p "$TMPDIR"
e2e_init "$RUN"
SCREENS="$WORK/shots"
KEEP="$BUILD/soak_screens"
CSV="$BUILD/soak_samples.csv"
mkdir -p "$SCREENS"
rm -rf "$KEEP"
mkdir -p "$KEEP"
SAMPLER=""
soak_cleanup() {
  if [ -n "$SAMPLER" ]; then kill "$SAMPLER" 2>/dev/null || true; fi
  kill_traced_game
  e2e_cleanup
}
trap soak_cleanup EXIT
if ! have_event_handlers || ! have_scene_art; then
  echo "SKIP: needs the event handlers and the scene art"
  exit 77
fi

CYCLE_SECONDS=30
CHEAT_CODE=plumtreeharvests
write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 1e7 1e7
# The result of an attempt shows for 8 s, long enough to type the cheat code
# in it; an attempt left alone is lost after 12 s.
/usr/bin/python3 - "$WORK/resources/file/minigames/level1.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
doc["minigames"][0]["chopping"].update(SuccessTimerLimit=8, TimeLimit=12)
json.dump(doc, open(path, "w"), indent=4)
PY

export MESA_DEBUG=1
# opened FILE SECONDS: the game opened a scene file within the time.
opened() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    grep -qF "$1" "$OPENS" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# The playthrough's way to level 1 (New Game, the dialogue skipped, "No" to
# the tutorial, the second part skipped), each step repeated until the game
# takes it: on a loaded machine a click can fall into a fade.
to_level1() {
  local try
  wait_for_open "$E/main_menu.json" 30
  sleep 1.5
  for try in 1 2 3 4 5; do click_at 960 462; opened "$E/dialogue_part1a.json" 5 && break; done
  sleep 1.5
  press Shift_L
  sleep 2
  for try in 1 2 3 4 5 6; do
    click_at 1160 554
    opened "$E/dialogue_part1b.json" 4 && break
    press Shift_L
  done
  sleep 1.5
  for try in 1 2 3 4 5; do press Shift_L; opened "$E/level1.json" 5 && break; done
  wait_for_open "$E/level1.json" 1
  sleep 2.5
}

start_game_traced
to_level1
# The scene files are known to be open: stop tracing, so that an hour of
# frames is not slowed by the tracer. strace ignores INT and TERM when it
# writes to a file; the kernel detaches the game when the tracer is killed,
# and the game runs on by itself.
GAME="$GAME_CHILD"
[ -n "$GAME" ] || fail "no game process under the tracer"
kill -9 "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID="$GAME"
GAME_CHILD=""
kill -0 "$GAME" 2>/dev/null || fail "the game ended when the tracer left"
new_levels() { grep -c "NEW LEVEL" "$GAME_LOG" 2>/dev/null || true; }
LEVELS_AT_START="$(new_levels)"
T0="$(date +%s)"
END=$((T0 + MINUTES * 60))

# ---- counters -------------------------------------------------------------

gl_errors() {
  awk '/^Mesa: User error/ { n++ }
       /^Mesa: [0-9]+ similar / { n += $2 }
       END { print n + 0 }' "$WORK/stderr.txt" 2>/dev/null || echo 0
}

# Error-level lines of the game log (and of its rotated files).
error_lines() {
  cat "$XDG_DATA_HOME"/Vornhale/game_logs*.txt 2>/dev/null | grep -E '\] \[(error|critical)\] ' || true
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$GAME/status" 2>/dev/null || true; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$GAME/status" 2>/dev/null || true; }

STATS="$WORK/cycle_stats"   # attempted ok autowon recoveries
echo "0 0 0 0" >"$STATS"

# One line a minute: minute, seconds since the level opened, RSS, peak RSS
# (kB), GL errors so far, error lines so far, cycles attempted and succeeded.
sampler() {
  local m=0 due
  echo "minute,seconds,vmrss_kb,vmhwm_kb,gl_errors,error_lines,cycles,cycles_ok" >"$CSV"
  while :; do
    due=$((T0 + m * 60))
    while [ "$(date +%s)" -lt "$due" ]; do sleep 0.5; done
    kill -0 "$GAME" 2>/dev/null || break
    read -r att ok _ _ <"$STATS"
    echo "$m,$(($(date +%s) - T0)),$(rss_kb),$(hwm_kb),$(gl_errors),$(error_lines | wc -l),$att,$ok" >>"$CSV"
    [ "$m" -ge "$MINUTES" ] && break
    m=$((m + 1))
  done
}
sampler &
SAMPLER=$!

# ---- looking at the screen -------------------------------------------------

# Mean grey difference inside a box of two screenshots above LEVEL.
changed() { region_changed "$@"; }

# The "GREAT!" badge of a won attempt fills the middle of the panel.
badge_shown() {
  /usr/bin/python3 - "$SCREENS/$1.png" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB").crop((800, 400, 1120, 520))
px = list(im.getdata())
green = sum(1 for r, g, b in px if g > 140 and g > r + 40 and g > b + 40)
sys.exit(0 if green > 0.3 * len(px) else 1)
PY
}

# keep NAME TAG: a half-size copy of a screenshot in <build>/soak_screens.
keep() { convert "$SCREENS/$1.png" -resize 50% -quality 85 "$KEEP/$2.jpg"; }

# Letters of the cheat code, each held for a frame poll or more.
type_cheat() {
  local i
  for ((i = 0; i < ${#CHEAT_CODE}; i++)); do
    xdotool keydown --window "$WID" "${CHEAT_CODE:$i:1}"
    sleep 0.15
    xdotool keyup --window "$WID" "${CHEAT_CODE:$i:1}"
    sleep 0.08
  done
}

# ---- the route ---------------------------------------------------------------
# Grid cells, x right and y up: the room is 2..20 x 2..11.5, the back counter
# runs along its top, the vegetable crate sits on it at x 3, the chopping
# board on the left counter below (2.6, 7.3), the trash bin on the right
# counter at (19.2, 4.0). The player walks 4 cells a second and stops against
# counters and walls, which give the known places: the top-left corner
# (2.25, 10.7), the board (2.25, 7.6), the right counter (18.75, y) and the
# bottom wall (y 2.6). The trash bin is the one place reached by time:
# 0.35 s up from the bottom wall (y 4.0; anything from 3.5 to 4.5 reaches).

CHEAT=0            # what the script believes the cheat mode is
HEAD=(900 380 1020 500)     # above the player's head: the carried item
PANEL=(510 340 1410 740)    # the minigame panel
LAST_KEY=w
ESCAPES=0

# walk KEY SECONDS: hold a walking key (remembered for finding the way back).
walk() { LAST_KEY="$1"; hold "$1" "$2"; }

# Long frames carry the player through thin walls: the position advances by
# a whole frame time at once and no sweep stops it (a loaded machine has
# frames of a few tenths of a second). The holds below therefore run only a little
# past each wall, and room_key tells whether the player is still inside:
# it prints nothing inside, otherwise the walking key towards the room
# ("?" when the room is out of sight).
room_key() {
  shot where
  /usr/bin/python3 - "$SCREENS/where.png" <<'PY2'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("L")
px = im.load()
def lit(points):
    return any(px[x, y] > 70 for x, y in points)
# The room is lit, the surround dark. The row and the column through the
# player miss the interface panels.
sides = {"a": lit([(x, 560) for x in range(0, 900, 2)]),
         "d": lit([(x, 560) for x in range(1020, im.size[0], 2)]),
         "w": lit([(960, y) for y in range(0, 470, 2)]),
         "s": lit([(960, y) for y in range(650, im.size[1], 2)])}
if all(sides.values()):
    print("")
elif any(sides.values()):
    print([k for k, v in sides.items() if v][0])
else:
    print("?")
PY2
}

opposite() { case "$1" in w) echo s ;; s) echo w ;; a) echo d ;; d) echo a ;; esac; }

# Back into the room after going through a wall: push towards it (the next
# long frame carries the player back), now and then sliding along the wall,
# since the right side is thicker where the right counter stands against it.
# Gives up after four minutes or at the end of the soak.
back_in() {
  local key i
  ESCAPES=$((ESCAPES + 1))
  echo "  the player went through a wall (moving $LAST_KEY); walking back"
  keep where "$(printf 'escape_%02d' "$ESCAPES")"
  for i in $(seq 1 120); do
    [ "$(date +%s)" -lt "$END" ] || return 1
    key="$(room_key)"
    [ -z "$key" ] && return 0
    [ "$key" = "?" ] && key="$(opposite "$LAST_KEY")"
    if [ $((i % 4)) -eq 0 ]; then
      case "$key" in a | d) hold w 1 ;; *) hold d 1 ;; esac
    fi
    hold "$key" 1.5
  done
  return 1
}

# inside: the player is in the room, or is brought back.
inside() {
  [ -z "$(room_key)" ] && return 0
  back_in
}

# From anywhere in the kitchen to the top-left corner (2.25, 10.7): up, left,
# out from under the left counter, up, left.
to_corner() {
  walk w 3; walk a 4.6; walk d 0.5; walk w 3; walk a 0.8
  inside
}

# From the corner: the vegetable into the hands.
take_vegetable() {
  local try
  walk d 0.2
  for try in 1 2 3; do
    shot before_take
    press f
    sleep 0.4
    shot after_take
    changed before_take after_take "${HEAD[@]}" && return 0
  done
  return 1
}

# Space until the instruction card is gone; the last screenshot is play.
dismiss() {
  local i
  for i in 1 2 3 4 5 6; do
    press space
    sleep 0.6
    shot play
    changed card play "${PANEL[@]}" 10 && return 0
  done
  return 1
}

# Waits until the panel is gone (the picture at the board is back), pressing
# and holding Space to bring a stuck attempt to its end.
leave_minigame() {
  local i
  for i in $(seq 1 20); do
    shot back
    changed at_board back "${PANEL[@]}" 10 || return 0
    if [ $((i % 6)) -eq 0 ]; then press space; hold space 2; fi
    sleep 1
  done
  return 1
}

# From the corner with the vegetable: onto the board, the attempt played.
# Sets WON (1 won by play, 2 won at once: the cheat was on).
chop() {
  WON=0
  walk a 0.4
  walk s 1.0
  inside || return 1
  shot at_board
  press space
  sleep 2
  shot card
  changed at_board card "${PANEL[@]}" 10 || return 1
  # The cheat goes off (it was turned on in the last result).
  if [ "$CHEAT" = 1 ]; then type_cheat; CHEAT=0; fi
  dismiss || { leave_minigame; return 1; }
  if badge_shown play; then
    WON=2           # the code typed in the last result was lost
    CHEAT=1
  else
    hold space 1.8  # the knife up to the target and held there
    shot result
    if badge_shown result; then WON=1; fi
    # Cheat on while the result shows: the trash's grade will be skipped.
    type_cheat
    CHEAT=1
  fi
  keep "$([ "$WON" = 2 ] && echo play || echo result)" "$(printf 'cycle_%03d_result' "$CYCLE")"
  leave_minigame || return 1
  [ "$WON" != 0 ]
}

# From the board (or anywhere right of the left counter) to the trash bin;
# Space throws the carried item away. Tries a little lower and higher when
# the item stays in the hands.
trash_it() {
  local up
  walk d 4.4
  for up in 0.35 0.27 0.43; do
    walk s 1.5
    walk w "$up"
    inside || return 1
    shot before_trash
    press space
    sleep 0.5
    shot after_trash
    changed before_trash after_trash "${HEAD[@]}" && return 0
  done
  return 1
}

# Circles in the open floor right of the middle until the cycle's time is up,
# then back to the corner.
circles_until() {
  local until="$1"
  walk w 1.9
  walk a 1.0
  walk s 0.6
  while [ "$(date +%s)" -lt $((until - 6)) ]; do
    walk w 0.4; walk d 0.4; walk s 0.4; walk a 0.4
  done
  walk w 0.8
  walk a 3.4
  inside
}

CYCLE=0
ATTEMPTED=0
OK=0
AUTOWON=0
RECOVERIES=0
save_stats() { echo "$ATTEMPTED $OK $AUTOWON $RECOVERIES" >"$STATS"; }

# Start-up: the first ten seconds of the level.
while [ "$(date +%s)" -lt $((T0 + 10)) ]; do sleep 0.5; done
STARTUP_GL="$(gl_errors)"
STARTUP_ERRORS="$(error_lines | wc -l)"
shot level1_start
keep level1_start level1_start
to_corner

while [ "$(date +%s)" -lt "$END" ]; do
  kill -0 "$GAME" 2>/dev/null || break
  [ -n "${SOAK_MAX_CYCLES:-}" ] && [ "$CYCLE" -ge "$SOAK_MAX_CYCLES" ] && break
  CYCLE=$((CYCLE + 1))
  start="$(date +%s)"
  ATTEMPTED=$((ATTEMPTED + 1))
  result=ok
  if ! take_vegetable; then
    result="no vegetable taken"
  elif ! chop; then
    result="the attempt was not won"
  fi
  if ! trash_it; then
    [ "$result" = ok ] && result="nothing thrown away"
  fi
  if [ "$result" = ok ]; then
    if [ "$WON" = 2 ]; then
      AUTOWON=$((AUTOWON + 1))
    else
      OK=$((OK + 1))
    fi
  else
    RECOVERIES=$((RECOVERIES + 1))
  fi
  save_stats
  if [ $((CYCLE % 5)) -eq 1 ]; then keep after_trash "$(printf 'cycle_%03d_trash' "$CYCLE")"; fi
  echo "cycle $CYCLE at $((start - T0)) s: $result$([ "$WON" = 2 ] && echo ' (won at once: cheat was on)')"
  if [ "$result" = ok ]; then
    circles_until $((start + CYCLE_SECONDS))
  else
    to_corner
  fi
done

# Waits for the last sample (minute N), unless the game died.
kill -0 "$GAME" 2>/dev/null && [ -z "${SOAK_MAX_CYCLES:-}" ] && wait "$SAMPLER" || true
kill "$SAMPLER" 2>/dev/null || true
SAMPLER=""
ALIVE=1
kill -0 "$GAME" 2>/dev/null || ALIVE=0
FINAL_HWM="$(hwm_kb)"
shot level1_end
keep level1_end level1_end
TOTAL_GL="$(gl_errors)"
error_lines >"$WORK/errors.txt"
if [ "$ALIVE" = 1 ]; then
  /usr/bin/python3 "$E2E_LIB/close_window.py" "$WID" || true
  for _ in $(seq 1 300); do kill -0 "$GAME" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME" 2>/dev/null && echo "the game did not end within 30 s of the close request"
fi

echo
echo "=== soak: level 1, $MINUTES minutes, run directory $RUN ==="
[ "$ALIVE" = 1 ] || echo "THE GAME DIED during the soak (see the last samples)"
[ "$(new_levels)" = "$LEVELS_AT_START" ] || echo "THE GAME LEFT LEVEL 1 during the soak"
/usr/bin/python3 - "$CSV" "$MINUTES" <<'PY'
import csv, sys
rows = [r for r in csv.DictReader(open(sys.argv[1])) if r["vmrss_kb"]]
n = int(sys.argv[2])
by = {int(r["minute"]): int(r["vmrss_kb"]) for r in rows}
if 5 in by and n in by:
    a, b = by[5], by[n]
    print("RSS at minute 5: %.1f MB, at minute %d: %.1f MB, change %+.2f %%" % (a / 1024, n, b / 1024, 100.0 * (b - a) / a))
else:
    print("RSS samples missing (have minutes %s)" % sorted(by))
if by:
    m = max(by, key=by.get)
    print("RSS max of the samples: %.1f MB (minute %d)" % (by[m] / 1024, m))
PY
[ -n "$FINAL_HWM" ] && echo "peak RSS (VmHWM) at the end: $(awk -v k="$FINAL_HWM" 'BEGIN { printf "%.1f", k / 1024 }') MB"
echo "GL errors: $TOTAL_GL in all, $STARTUP_GL of them in the start-up (Mesa debug output)"
if [ "$TOTAL_GL" -gt 0 ]; then grep -E '^Mesa: ' "$WORK/stderr.txt" | sort | uniq -c | sed 's/^/  /'; fi
TOTAL_ERRORS="$(wc -l <"$WORK/errors.txt")"
echo "error lines in the game log: $((TOTAL_ERRORS - STARTUP_ERRORS)) after the start-up ($STARTUP_ERRORS in the start-up)"
tail -n +"$((STARTUP_ERRORS + 1))" "$WORK/errors.txt" | head -20 | sed 's/^/  /'
echo "chopping cycles: $OK succeeded out of $ATTEMPTED ($AUTOWON more won at once with the cheat still on, $RECOVERIES recovered)"
echo "times the player went through a wall (long frames): $ESCAPES"
echo "samples: $CSV   screenshots: $KEEP"
[ "$ALIVE" = 1 ]
