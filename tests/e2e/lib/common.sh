# Shared steps of the end-to-end tests: each test runs the real game from a
# private copy of the run directory, under its own Xvfb server, and drives it
# with xdotool.
set -euo pipefail

E2E_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Re-runs the calling script inside a fresh Xvfb server. The server runs
# with -noreset: by default it resets whenever its last client leaves (a
# screenshot, an xdotool call, the game between two starts), and a client
# connecting during the reset is refused ("Failed to open display").
e2e_under_xvfb() {
  if [ "${E2E_INNER:-}" != 1 ]; then
    E2E_INNER=1 exec xvfb-run -a -s '-screen 0 1920x1080x24 -noreset' bash "$0" "$@"
  fi
}

# e2e_init RUN_DIR: builds the private run directory in $WORK.
e2e_init() {
  local run="$1"
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/vornhale-e2e-XXXXXX")"
  trap 'e2e_cleanup' EXIT
  cp -r "$run/resources" "$WORK/resources"
  # The game works in the folder its executable lives in, so the private run
  # directory holds the program itself (a hard link where possible), not a
  # symbolic link back to the build.
  local file
  for file in Vornhale libombrelune_engine.so; do
    cp -l "$run/$file" "$WORK/$file" 2>/dev/null || cp "$run/$file" "$WORK/$file"
  done
  export XDG_DATA_HOME="$WORK/xdg"
  export ALSOFT_DRIVERS=null
  # Mesa reports every GL error the game causes on stderr ("Mesa: User
  # error: ..."); wait_game_exit fails a run that caused one.
  export MESA_DEBUG=1
  GAME_LOG="$XDG_DATA_HOME/Vornhale/game_logs.txt"
  PERF_LOG="$XDG_DATA_HOME/Vornhale/performance_logger.txt"
  CONFIG="$WORK/resources/file/config_file/config.json"
}

e2e_cleanup() {
  if [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  if [ "${E2E_KEEP:-}" != 1 ]; then
    rm -rf "$WORK"
  else
    echo "kept $WORK"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/stderr.txt" ]; then
    echo "--- game stderr ---" >&2
    tail -20 "$WORK/stderr.txt" >&2
  fi
  exit 1
}

# start_game [FOLDER]: starts the game with FOLDER (default: the run
# directory) as its working directory and waits for its window; sets GAME_PID
# and WID.
start_game() {
  local from="${1:-$WORK}"
  (cd "$from" && exec "$WORK/Vornhale" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  WID=""
  for _ in $(seq 1 100); do
    WID="$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -1 || true)"
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before opening its window"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no game window appeared"
}

# Holds a key long enough to be seen by the once-a-frame poll.
press() {
  xdotool keydown --window "$WID" "$1"
  sleep 0.15
  xdotool keyup --window "$WID" "$1"
  sleep 0.1
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.1
}

# wait_game_exit [SECONDS]: waits for the game to end and sets GAME_RC; a
# game still running after SECONDS (default 15) fails the test instead of
# hanging it.
wait_game_exit() {
  local seconds="${1:-15}"
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end within $seconds s"
  GAME_RC=0
  wait "$GAME_PID" || GAME_RC=$?
  GAME_PID=""
  if grep -m1 'Mesa: User error' "$WORK/stderr.txt" 2>/dev/null; then
    fail "the game caused a GL error"
  fi
}

# Asks the window to close as a window manager would and waits for the exit
# status (GAME_RC).
close_game() {
  /usr/bin/python3 "$E2E_LIB/close_window.py" "$WID"
  wait_game_exit 30
}

wait_for_log() {
  local text="$1" seconds="${2:-10}"
  for _ in $(seq 1 $((seconds * 10))); do
    grep -qF "$text" "$GAME_LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "game log never showed: $text"
}
