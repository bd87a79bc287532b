#!/usr/bin/env bash
# Measures how the frame-rate controller paces the real game in the main menu
# at a configured 60 fps, under Xvfb:
#   - frames per second over the measured window;
#   - CPU use of the game process (all its threads, llvmpipe's included) as a
#     percentage of one core, from utime + stime in /proc/<pid>/stat;
#   - the spread of frame intervals: standard deviation and p95 - p5, from the
#     moments each frame's "Main game loop" console line reaches a pipe (read
#     with microsecond stamps), and the same from the performance log's
#     millisecond stamps. Both are written at the end of a frame, after the
#     buffer swap (or where it would be: a still menu's frames leave it
#     out); the menu's work per frame is steady, so their intervals follow
#     the frame starts.
# Usage: bench/frame_pacing.sh [RUN_DIR...]   (default build/run)
# Several run directories (e.g. a build of an older commit) are measured in
# turn, RUNS times each (default 3), interleaved, and summed up by medians.
# Env: RUNS, WARMUP (s, default 1.5), SECONDS_MEASURED (default 5), FPS (the
# configured rate, default 60; a lower rate shows the pacing on a machine too
# loaded to draw the menu 60 times a second).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/tests/e2e/lib/common.sh"
e2e_under_xvfb "$@"

RUN_DIRS=()
for dir in "${@:-$ROOT/build/run}"; do RUN_DIRS+=("$(cd "$dir" && pwd)"); done
RUNS="${RUNS:-3}"
WARMUP="${WARMUP:-1.5}"
SECONDS_MEASURED="${SECONDS_MEASURED:-5}"
FPS="${FPS:-60}"
RESULTS="$(mktemp "${TMPDIR:-/tmp}/frame-pacing-XXXXXX")"

# measure_once RUN_DIR: one game start, one line of figures appended to RESULTS.
measure_once() {
  e2e_init "$1"
  sed -i -E "s/(\"fps\": *)[0-9.]+/\1$FPS/" "$CONFIG"
  /usr/bin/python3 - "$WORK" "$PERF_LOG" "$WARMUP" "$SECONDS_MEASURED" "$1" "$E2E_LIB/close_window.py" \
    >>"$RESULTS" <<'PY'
import json, os, re, statistics, subprocess, sys, threading, time
from datetime import datetime

work, perf_log, warmup, span, label, closer = sys.argv[1:7]
warmup, span = float(warmup), float(span)
tick = os.sysconf("SC_CLK_TCK")

game = subprocess.Popen(["./Vornhale"], cwd=work, stdout=subprocess.PIPE,
                        stderr=open(os.path.join(work, "stderr.txt"), "wb"))
stamps = []  # monotonic seconds of each console frame line


def drain():
    fd = game.stdout.fileno()
    while True:
        chunk = os.read(fd, 65536)
        if not chunk:
            return
        now = time.monotonic()
        stamps.extend([now] * chunk.count(b"\r"))


reader = threading.Thread(target=drain, daemon=True)
reader.start()


def window_id():
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        out = subprocess.run(["xdotool", "search", "--pid", str(game.pid)],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        if game.poll() is not None:
            sys.exit("the game exited before opening its window")
        time.sleep(0.1)
    game.kill()
    sys.exit("no game window appeared")


def cpu_seconds():
    with open(f"/proc/{game.pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime


wid = window_id()
time.sleep(warmup)
t0, wall0, c0 = time.monotonic(), time.time(), cpu_seconds()
time.sleep(span)
t1, wall1, c1 = time.monotonic(), time.time(), cpu_seconds()

subprocess.run(["/usr/bin/python3", closer, wid])
try:
    game.wait(timeout=30)
except subprocess.TimeoutExpired:
    game.kill()
    sys.exit("the game did not close")
reader.join(5)


def spread(times):
    gaps = [(b - a) * 1000.0 for a, b in zip(times, times[1:])]
    if len(gaps) < 3:
        return {"sd": float("nan"), "p5_p95": float("nan"), "max": float("nan")}
    q = statistics.quantiles(gaps, n=20)
    return {"sd": statistics.pstdev(gaps), "p5_p95": q[-1] - q[0], "max": max(gaps)}


pipe = [t for t in stamps if t0 <= t < t1]
logged = []
for line in open(perf_log, encoding="utf-8", errors="replace"):
    if "Main game loop system delta time" in line:
        m = re.match(r"\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})\]", line)
        t = datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp()
        if wall0 <= t < wall1:
            logged.append(t)
print(json.dumps({"run": label, "fps": len(pipe) / (t1 - t0),
                  "cpu": 100.0 * (c1 - c0) / (t1 - t0),
                  "pipe": spread(pipe), "log": spread(logged)}))
PY
  e2e_cleanup
  trap - EXIT
}

for _ in $(seq 1 "$RUNS"); do
  for dir in "${RUN_DIRS[@]}"; do measure_once "$dir"; done
done

/usr/bin/python3 - "$RESULTS" "$SECONDS_MEASURED" "$FPS" <<'PY'
import json, statistics, sys

rows = [json.loads(line) for line in open(sys.argv[1])]
runs = list(dict.fromkeys(r["run"] for r in rows))
print(f"menu at {sys.argv[3]} fps, {sys.argv[2]} s per run after warm-up; intervals in ms")
print(f"{'run':<8}{'fps':>6}{'cpu %':>8}{'sd':>7}{'p95-p5':>8}{'max':>7}{'log sd':>8}{'log p95-p5':>11}")
for i, r in enumerate(rows):
    p, l = r["pipe"], r["log"]
    print(f"{runs.index(r['run']) + 1:<8}{r['fps']:6.1f}{r['cpu']:8.1f}{p['sd']:7.2f}{p['p5_p95']:8.2f}"
          f"{p['max']:7.1f}{l['sd']:8.2f}{l['p5_p95']:11.2f}")
print("medians:")
for n, name in enumerate(runs, 1):
    mine = [r for r in rows if r["run"] == name]
    med = lambda f: statistics.median(f(r) for r in mine)
    print(f"{n:<8}{med(lambda r: r['fps']):6.1f}{med(lambda r: r['cpu']):8.1f}"
          f"{med(lambda r: r['pipe']['sd']):7.2f}{med(lambda r: r['pipe']['p5_p95']):8.2f}"
          f"{med(lambda r: r['pipe']['max']):7.1f}{med(lambda r: r['log']['sd']):8.2f}"
          f"{med(lambda r: r['log']['p5_p95']):11.2f}   {name}")
PY
rm -f "$RESULTS"
