#!/usr/bin/env bash
# Measures the real game under Xvfb, each run from a fresh copy of the run
# directory, and prints the medians over the runs of:
#   - launch to the first presented frame of the main menu (the process start
#     to the performance log's "Game state GS_MAINMENU first frame" line);
#   - each state change of the full run (menu, dialogue 1a, 1b, level 1,
#     dialogue 2, level 2, win screen, menu), from the GSNextLevel call to
#     the end of the new state's first frame, with its parts (the rest of the
#     old state's frame, its free and unload, the new state's load, init and
#     first frame), as the performance log's "Game state ... first frame"
#     lines give them;
#   - the cost of a level 1 frame (the state's update + draw, and the whole
#     frame with the buffer swap) while the player walks and while the
#     chopping minigame is open, from the log's 30-frame summaries;
#   - peak resident memory (VmHWM) and resident memory (VmRSS) in level 2.
# The levels are left with the typed skip code. Run by hand, not in CI.
# Usage: bench/game_bench.sh [RUN_DIR (default build/run)] [RUNS (default 5)]
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/lib/play.sh"
e2e_under_xvfb "$@"
RUN="$(cd "${1:-$(dirname "$0")/../build/run}" && pwd)"
RUNS="${2:-5}"
RESULTS="$(mktemp "${TMPDIR:-/tmp}/game-bench-XXXXXX")"

now() { date +%s.%N; }

# skip_level NEXT: the skip code, typed again while a loaded machine lets the
# game miss a letter.
skip_level() {
  local i
  for i in 1 2 3; do
    type_code gowonky
    for _ in $(seq 1 50); do
      grep -aqF "Game state $1 first frame" "$PERF_LOG" 2>/dev/null && return 0
      sleep 0.1
    done
  done
  fail "the skip code never led to $1"
}

memory() { grep -E '^(VmHWM|VmRSS):' "/proc/$GAME_PID/status" | awk '{printf "%s=%s ", $1, $2}'; }

one_run() {
  play_init "$RUN" game_bench
  # No glitch or qel loss during the run; one chopped vegetable in level 1.
  write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600
  write_tuning level2.json "INGREDIENTS_BEEF COOKING_FRIED" 600 600

  local launch walk0 walk1 chop0 chop1 mem
  launch="$(now)"
  start_game
  menu_to_level1_by_log
  sleep 2.5                                  # the level's fade-in

  # Walking: up to the crate, take a vegetable, left to the wall, down to
  # the chopping board (the route of tests/e2e/full_run.sh).
  walk0="$(now)"
  hold w 1.5
  press f
  hold a 1
  hold s 1.5
  walk1="$(now)"
  press space                                # the chopping minigame
  sleep 2
  shot minigame_chopping
  dismiss_card minigame_chopping
  chop0="$(now)"
  hold space 2.5
  sleep 2.5                                  # the result shows
  chop1="$(now)"
  sleep 3                                    # the panel closes
  skip_level GS_DIALOGUEPART2
  sleep 1.5
  press Shift_L
  wait_perf "Game state GS_LEVEL2 first frame"
  sleep 3
  mem="$(memory)"
  shot level2
  skip_level GS_WINSCREEN
  sleep 4
  press Return
  wait_perf "Game state GS_MAINMENU first frame" 2
  sleep 0.5
  close_game

  /usr/bin/python3 - "$PERF_LOG" "$launch" "$walk0" "$walk1" "$chop0" "$chop1" "$mem" >>"$RESULTS" <<'PY'
import json, re, statistics, sys
from datetime import datetime

log, launch, walk0, walk1, chop0, chop1 = sys.argv[1], *map(float, sys.argv[2:7])
mem = dict(kv.split("=") for kv in sys.argv[7].split())
first = re.compile(r"Game state (\w+) first frame(?:: ([\d.]+) ms after the change was requested \(end of (\w+) "
                   r"[\d.]+ ms: rest of its frame ([\d.]+) ms, free ([\d.]+) ms, unload ([\d.]+) ms; | \()"
                   r"load ([\d.]+) ms, init ([\d.]+) ms, first frame ([\d.]+) ms")
summary = re.compile(r"Game state GS_LEVEL1 over \d+ frames: update \+ draw median ([\d.]+) ms, max [\d.]+ ms; "
                     r"whole frame median ([\d.]+) ms")
row = {"changes": [], "walk": [], "chop": [], "hwm_mb": int(mem["VmHWM:"]) / 1024, "rss_mb": int(mem["VmRSS:"]) / 1024}
for line in open(log, encoding="utf-8", errors="replace"):
    stamp = datetime.strptime(line[1:24], "%Y-%m-%d %H:%M:%S.%f").timestamp()
    m = first.search(line)
    if m:
        state, total, old, rest, free, unload, load, init, frame = m.groups()
        if total is None:
            row["launch_ms"] = (stamp - launch) * 1000
            row["menu_parts"] = [float(load), float(init), float(frame)]
        else:
            row["changes"].append([f"{old} -> {state}"] + [float(v) for v in (total, rest, free, unload, load,
                                                                               init, frame)])
    m = summary.search(line)
    if m:
        # A summary covers the 30 frames before it: keep those inside a window.
        for key, t0, t1 in (("walk", walk0, walk1), ("chop", chop0, chop1)):
            if t0 + 1.0 <= stamp <= t1:
                row[key].append([float(m.group(1)), float(m.group(2))])
print(json.dumps(row))
PY
  kill_traced_game
  e2e_cleanup
  trap - EXIT
}

# A run that goes astray on a loaded machine (a key missed) is reported and
# left out; the others still count.
for i in $(seq 1 "$RUNS"); do
  if (one_run); then
    echo "run $i of $RUNS done" >&2
  else
    echo "run $i of $RUNS failed: left out" >&2
  fi
done
[ -s "$RESULTS" ] || { echo "no run completed" >&2; exit 1; }

/usr/bin/python3 - "$RESULTS" <<'PY'
import json, statistics, sys

rows = [json.loads(line) for line in open(sys.argv[1])]
med = statistics.median
print(f"{len(rows)} runs, medians (ms unless noted)")
print(f"launch to the first menu frame: {med(r['launch_ms'] for r in rows):.0f} ms "
      f"(menu load {med(r['menu_parts'][0] for r in rows):.1f}, init {med(r['menu_parts'][1] for r in rows):.1f}, "
      f"first frame {med(r['menu_parts'][2] for r in rows):.1f}); runs: "
      + " ".join(f"{r['launch_ms']:.0f}" for r in rows))
heads = ("total", "old frame", "free", "unload", "load", "init", "frame 1")
print(f"{'state change':<40}" + "".join(f"{h:>10}" for h in heads) + "   totals of the runs")
for i, change in enumerate(rows[0]["changes"]):
    same = [r["changes"][i] for r in rows if len(r["changes"]) > i and r["changes"][i][0] == change[0]]
    cols = [med(c[k] for c in same) for k in range(1, 8)]
    print(f"{change[0]:<40}" + "".join(f"{v:10.1f}" for v in cols)
          + "   " + " ".join(f"{c[1]:.0f}" for c in same))
for key, what in (("walk", "player walking"), ("chop", "chopping minigame open")):
    ud = [s[0] for r in rows for s in r[key]]
    whole = [s[1] for r in rows for s in r[key]]
    if ud:
        print(f"level 1 frame, {what}: update + draw {med(ud):.2f} ms, whole frame {med(whole):.2f} ms "
              f"({len(ud)} 30-frame summaries)")
print(f"level 2 memory: VmHWM {med(r['hwm_mb'] for r in rows):.1f} MB, VmRSS {med(r['rss_mb'] for r in rows):.1f} MB;"
      " runs: " + " ".join(f"{r['hwm_mb']:.0f}" for r in rows))
PY
rm -f "$RESULTS"
