#!/usr/bin/env bash
# A level 1 frame on a given pair of cores, for one or more builds in turn:
# the game is pinned (taskset, every thread, llvmpipe's included) and taken
# to level 1, where the chef stands still for a while and then the chopping
# minigame is opened. Two glitch settings, each in its own copy of the run
# directory: "calm" (no glitch for the whole run: before the first glitch)
# and "heaviest" (every glitchAlpha of the level at the top value the game
# ships, 0.75, so the overlay shows at that alpha from the first frame, and
# glitchTime pushed out so the level never moves on). Prints, per build and
# setting, the medians of the game's own 30-frame summaries (update + draw,
# whole frame, the slowest whole frame of each summary) while standing still
# and while the minigame is open, the load average over the runs and, with
# PASS_TIMES=1, the median time of each part
# of the picture (OMBRELUNE_PASS_TIMES: each part waited for with glFinish,
# so its whole frame is not the figure to quote).
#
# Usage: bench/level_bench.sh NAME=RUN_DIR [NAME=RUN_DIR ...]
# Environment: ROUNDS (default 3; the builds and settings alternate in each
# round), CORES (default 6,7), LP_THREADS (llvmpipe's rasteriser threads,
# LP_NUM_THREADS; default one per pinned core, as on a two-core machine;
# "auto" leaves llvmpipe its own count, one per core of this machine),
# STILL (seconds standing, default 8), SETTINGS (default "calm heaviest"),
# PASS_TIMES (default 0). Run by hand, not in CI.
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/lib/play.sh"
e2e_under_xvfb "$@"
[ $# -ge 1 ] || { echo "usage: $0 NAME=RUN_DIR [NAME=RUN_DIR ...]" >&2; exit 2; }
ROUNDS="${ROUNDS:-3}"
CORES="${CORES:-6,7}"
STILL="${STILL:-8}"
SETTINGS="${SETTINGS:-calm heaviest}"
PASS_TIMES="${PASS_TIMES:-0}"
LP_THREADS="${LP_THREADS:-$(echo "$CORES" | tr ',' '\n' | wc -l)}"
RESULTS="$(mktemp "${TMPDIR:-/tmp}/level-bench-XXXXXX")"

now() { date +%s.%N; }

# heaviest: every glitch level of level 1 at the top alpha.
heaviest() {
  /usr/bin/python3 - "$WORK/resources/file/minigames/level1.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
fixing = data["minigames"][0]["fixing"]
for level in range(6):
    fixing["glitchAlpha%d" % level] = 0.75
json.dump(data, open(path, "w"), indent=4)
PY
}

one_run() {  # NAME RUN_DIR SETTING
  local name="$1" run="$2" setting="$3" still0 still1 mini0 mini1 load
  play_init "$run" "level_bench_${name}_${setting}"
  write_tuning level1.json "INGREDIENTS_VEG COOKING_SLICED" 600 600
  [ "$setting" = heaviest ] && heaviest
  [ "$PASS_TIMES" = 1 ] && export OMBRELUNE_PASS_TIMES=1
  [ "$LP_THREADS" != auto ] && export LP_NUM_THREADS="$LP_THREADS"
  start_game
  taskset -a -p -c "$CORES" "$GAME_PID" >/dev/null
  menu_to_level1_by_log
  sleep 3                                    # the level's fade-in
  still0="$(now)"
  sleep "$STILL"
  still1="$(now)"
  load="$(cut -d' ' -f1 /proc/loadavg)"
  hold w 1.5                                 # to the crate, a vegetable,
  press f                                    # down to the chopping board
  hold a 1
  hold s 1.5
  press space                                # the chopping minigame
  sleep 2
  mini0="$(now)"
  sleep "$STILL"
  mini1="$(now)"
  shot "${name}_${setting}_minigame"
  /usr/bin/python3 - "$PERF_LOG" "$name" "$setting" "$load" "$still0" "$still1" "$mini0" "$mini1" >>"$RESULTS" <<'PY'
import json, re, sys
from datetime import datetime

log, name, setting, load = sys.argv[1:5]
still0, still1, mini0, mini1 = map(float, sys.argv[5:9])
summary = re.compile(r"Game state GS_LEVEL1 over \d+ frames: update \+ draw median ([\d.]+) ms, max [\d.]+ ms; "
                     r"whole frame median ([\d.]+) ms, max ([\d.]+) ms")
parts = re.compile(r"picture parts over \d+ frames, median ms: (.*)")
row = {"name": name, "setting": setting, "load": float(load), "still": [], "minigame": [],
       "parts_still": [], "parts_minigame": []}
for line in open(log, encoding="utf-8", errors="replace"):
    stamp = datetime.strptime(line[1:24], "%Y-%m-%d %H:%M:%S.%f").timestamp()
    for key, t0, t1 in (("still", still0, still1), ("minigame", mini0, mini1)):
        # A summary covers the 30 frames before it: keep those inside the window.
        if not t0 + 1.0 <= stamp <= t1:
            continue
        m = summary.search(line)
        if m:
            row[key].append([float(m.group(1)), float(m.group(2)), float(m.group(3))])
        m = parts.search(line)
        if m:
            row["parts_" + key].append({p.rsplit(" ", 1)[0]: float(p.rsplit(" ", 1)[1])
                                        for p in m.group(1).split(", ")})
print(json.dumps(row))
PY
  e2e_cleanup
  trap - EXIT
}

for ((round = 1; round <= ROUNDS; round++)); do
  for setting in $SETTINGS; do
    for pair in "$@"; do
      name="${pair%%=*}"
      run="$(cd "${pair#*=}" && pwd)"
      if (one_run "$name" "$run" "$setting"); then
        echo "round $round: $name $setting done" >&2
      else
        echo "round $round: $name $setting failed: left out" >&2
      fi
    done
  done
done
[ -s "$RESULTS" ] || { echo "no run completed" >&2; exit 1; }

/usr/bin/python3 - "$RESULTS" "$CORES" "$LP_THREADS" <<'PY'
import json, statistics, sys

rows = [json.loads(line) for line in open(sys.argv[1])]
med = statistics.median
print(f"level 1 pinned to cores {sys.argv[2]}, llvmpipe threads {sys.argv[3]}; medians of the game's 30-frame summaries (ms)")
print("(max: the median of each summary's slowest whole frame)")
print(f"{'build':<10}{'setting':<10}{'runs':>5}{'load':>7}   {'still: update+draw':>19}{'whole':>8}{'max':>8}"
      f"   {'minigame: update+draw':>22}{'whole':>8}{'max':>8}")
seen = []
for r in rows:
    if (r["name"], r["setting"]) not in seen:
        seen.append((r["name"], r["setting"]))
for name, setting in seen:
    mine = [r for r in rows if r["name"] == name and r["setting"] == setting]
    cells = []
    for key in ("still", "minigame"):
        s = [x for r in mine for x in r[key]]
        cells += [f"{med(x[i] for x in s):.2f}" if s else "-" for i in range(3)]
    print(f"{name:<10}{setting:<10}{len(mine):>5}{med(r['load'] for r in mine):>7.1f}   {cells[0]:>19}{cells[1]:>8}"
          f"{cells[2]:>8}   {cells[3]:>22}{cells[4]:>8}{cells[5]:>8}")
for name, setting in seen:
    for key in ("parts_still", "parts_minigame"):
        lines = [p for r in rows if r["name"] == name and r["setting"] == setting for p in r[key]]
        if not lines:
            continue
        names = []
        for p in lines:
            names += [n for n in p if n not in names]
        cols = ", ".join(f"{n} {med(p.get(n, 0.0) for p in lines):.2f}" for n in names)
        print(f"{name} {setting} {key[6:]}: picture parts (median ms, glFinish around each): {cols}")
PY
rm -f "$RESULTS"
