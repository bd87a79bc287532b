#!/usr/bin/env bash
# Measures how evenly the frame-rate controller paces the real game: runs
# Vornhale under Xvfb with a 60 fps configuration and counts the frames the
# performance log records over 5 seconds, after one second of warm-up.
# Usage: bench/frame_pacing.sh [build/run]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUN="$(cd "${1:-$ROOT/build/run}" && pwd)"
source "$ROOT/tests/e2e/lib/common.sh"
e2e_under_xvfb "$RUN"
e2e_init "$RUN"

start_game
sleep 7.5
close_game

/usr/bin/python3 - "$PERF_LOG" <<'PY'
import re
import sys
from datetime import datetime

stamps = []
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if "Main game loop system delta time" in line:
        m = re.match(r"\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})\]", line)
        stamps.append(datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp())
start = stamps[0] + 1.0
frames = [t for t in stamps if start <= t < start + 5.0]
print(f"frames in 5 s: {len(frames)}  ->  {len(frames) / 5.0:.1f} frames per second")
PY
