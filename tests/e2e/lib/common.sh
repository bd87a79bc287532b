# Shared steps of the end-to-end tests: each test runs the real game from a
# private copy of the run directory, under its own Xvfb server, and drives it
# with xdotool.
set -euo pipefail

E2E_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
GL_DRIVER=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so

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
  # A game built with the sanitizers reports on stderr and exits non-zero;
  # wait_game_exit fails a run with a report. The leak check runs at exit and
  # skips what the suppressions file names.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$E2E_LIB/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Such a game runs several times slower: every wait is given four times as
  # long.
  SLOWDOWN=1
  if ldd "$WORK/Vornhale" 2>/dev/null | grep -q libasan; then
    SLOWDOWN=4
    # The GL driver is loaded and unloaded by the GL library; kept loaded
    # in the game from the start (start_game), its frames in a leak report
    # name it, so that the suppressions file can name it too.
    if [ -f "$GL_DRIVER" ]; then
      GAME_PRELOAD="$GL_DRIVER"
      ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
    fi
  fi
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

# step TEXT: names the step under way; a failure reports it.
step() { STEP="$1"; }

# fail WHY: the test fails, naming the step and what it saw last; the screen
# at that moment is kept as failed.png beside the test's screenshots.
fail() {
  echo "FAIL${STEP:+ at step \"$STEP\"}: $*" >&2
  if [ -n "${SCREENS:-}" ] && [ -d "$SCREENS" ]; then
    xwd -root -silent 2>/dev/null | convert xwd:- "$SCREENS/failed.png" 2>/dev/null &&
      echo "screen kept as $SCREENS/failed.png" >&2
  fi
  if [ -f "$WORK/stderr.txt" ]; then
    echo "--- game stderr ---" >&2
    tail -20 "$WORK/stderr.txt" >&2
  fi
  # The game log's last lines tell a game that hung in a state from one
  # that hung shutting down.
  if [ -f "${GAME_LOG:-}" ]; then
    echo "--- game log ---" >&2
    tail -8 "$GAME_LOG" >&2
  fi
  exit 1
}

# wait_for WHAT SECONDS COMMAND...: runs COMMAND every 0.2 s until it
# succeeds. COMMAND may put what it saw in SEEN; after SECONDS the step fails
# with WHAT and the last SEEN. (SECONDS are stretched by SLOWDOWN for a game
# built with the sanitizers.)
wait_for() {
  local what="$1" seconds=$(($2 * ${SLOWDOWN:-1}))
  shift 2
  SEEN=""
  poll "$seconds" "$@" || fail "waited $seconds s for $what; last seen: ${SEEN:-nothing}"
}

# poll SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds (0) or
# SECONDS pass (1).
poll() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# act_until WHAT TRIES SECONDS ACTION CHECK...: ACTION (a command line),
# then CHECK polled for SECONDS; the action is repeated, at most TRIES times
# in all, when a loaded machine lost it. Fails with WHAT and the last SEEN.
act_until() {
  local what="$1" tries="$2" seconds=$(($3 * ${SLOWDOWN:-1})) action="$4" i
  shift 4
  SEEN=""
  for ((i = 1; i <= tries; i++)); do
    eval "$action"
    poll "$seconds" "$@" && return 0
  done
  fail "$what: not seen after $tries tries; last seen: ${SEEN:-nothing}"
}

# control WHAT CHECK...: CHECK run on pictures where its claim is false must
# fail; a check that passes here could not tell the right picture from the
# wrong one.
control() {
  local what="$1"
  shift
  if "$@"; then fail "the check for $what passes on a picture where it is false ($SEEN)"; fi
  return 0
}

# not COMMAND...: COMMAND fails (keeping what it saw in SEEN).
not() { ! "$@"; }

# The performance log, its rotated copy first: the game writes a line when a
# state has drawn its first frame ("Game state GS_LEVEL1 first frame ..."),
# which tells the states apart without tracing the game.
perf_lines() {
  cat "${PERF_LOG%.txt}.1.txt" "$PERF_LOG" 2>/dev/null || true
}

# Lines of the performance log since the game was last started.
perf_since_start() { perf_lines | tail -n +$((PERF_BASE + 1)); }

# visits STATE: how often STATE (GS_MAINMENU, GS_LEVEL1, ...) has drawn its
# first frame since the game was started.
visits() { perf_since_start | grep -c "Game state $1 first frame" || true; }

# Whether STATE has been visited N times; SEEN: the last state shown.
visited() {
  [ "$(visits "$1")" -ge "$2" ] && return 0
  SEEN="$(perf_since_start | grep -o 'Game state [A-Z0-9_]* first frame' | tail -1)"
  SEEN="${SEEN:-no state drawn yet}"
  return 1
}

# Frames the game has run since it was started (one delta-time line each).
frames() { perf_since_start | grep -c "Main game loop system delta time" || true; }

# wait_frames N: the game runs N more frames (the input before it is seen).
wait_frames() {
  local from
  from="$(frames)"
  wait_for "$1 more frames" 60 frames_past "$((from + $1))"
}
frames_past() { SEEN="$(frames) frames"; [ "$(frames)" -ge "$1" ]; }

# wait_for_state STATE [N] [SECONDS]: STATE has drawn its first frame for
# the Nth time (default 1) since the start, within SECONDS (default 30).
wait_for_state() {
  wait_for "state $1 shown (visit ${2:-1})" "${3:-30}" visited "$1" "${2:-1}"
}

# start_game [FOLDER]: starts the game with FOLDER (default: the run
# directory) as its working directory and waits for its window; sets GAME_PID
# and WID, and PERF_BASE, the performance log's length before the start.
start_game() {
  local from="${1:-$WORK}"
  PERF_BASE="$(perf_lines | wc -l)"
  (cd "$from" && LD_PRELOAD="${GAME_PRELOAD:-}" exec "$WORK/Vornhale" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  WID=""
  wait_for "the game's window" 60 game_window
}

game_window() {
  WID="$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -1 || true)"
  [ -n "$WID" ] && return 0
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before opening its window"
  return 1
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
# game still running after SECONDS (default 30) fails the test instead of
# hanging it.
wait_game_exit() {
  wait_for "the game to end" "${1:-30}" game_ended
  GAME_RC=0
  wait "$GAME_PID" || GAME_RC=$?
  GAME_PID=""
  if grep -m1 'Mesa: User error' "$WORK/stderr.txt" 2>/dev/null; then
    fail "the game caused a GL error"
  fi
  if grep -m1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' "$WORK/stderr.txt"; then
    fail "the sanitizers reported a fault"
  fi
}

# Asks the window to close as a window manager would and waits for the exit
# status (GAME_RC).
close_game() {
  /usr/bin/python3 "$E2E_LIB/close_window.py" "$WID"
  wait_game_exit 60
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# wait_for_log TEXT [SECONDS]: the game log shows TEXT within SECONDS
# (default 30).
wait_for_log() {
  wait_for "the game log to show \"$1\"" "${2:-30}" log_has "$1"
}

log_has() { grep -qF "$1" "$GAME_LOG" 2>/dev/null; }
