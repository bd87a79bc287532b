# Screenshots and state checks shared by the menu and dialogue tests. Source
# after common.sh. Screenshots go to <build>/e2e_screens/<test>/.

# screens_init RUN_DIR TEST_NAME
screens_init() {
  SCREENS="$(cd "$1/.." && pwd)/e2e_screens/$2"
  rm -rf "$SCREENS"
  mkdir -p "$SCREENS"
  # A game left behind by a failed test is ended with its tracer.
  trap 'kill_traced_game; e2e_cleanup' EXIT
}

kill_traced_game() {
  if [ -n "${GAME_CHILD:-}" ]; then kill -9 "$GAME_CHILD" 2>/dev/null || true; fi
}

# shot NAME: the whole screen as $SCREENS/NAME.png.
shot() {
  xwd -root -silent | convert xwd:- "$SCREENS/$1.png"
}

# Mean brightness of a window region of a screenshot.
region() {
  /usr/bin/python3 "$E2E_LIB/image_probe.py" mean "$SCREENS/$1.png" "$2" "$3" "$4" "$5"
}

# A screenshot is a finished screen, not a flat colour.
expect_picture() {
  local spread
  spread="$(/usr/bin/python3 "$E2E_LIB/image_probe.py" spread "$SCREENS/$1.png")"
  awk -v s="$spread" 'BEGIN { exit !(s > 20) }' || fail "$1.png is flat (spread $spread)"
}

# expect_brighter A B X Y W H: the region is brighter in A than in B.
expect_brighter() {
  local a b
  a="$(region "$1" "$3" "$4" "$5" "$6")"
  b="$(region "$2" "$3" "$4" "$5" "$6")"
  awk -v a="$a" -v b="$b" 'BEGIN { exit !(a > b + 3) }' || fail "region $3,$4 not brighter in $1 ($a) than in $2 ($b)"
}

# The art of these scenes is in the run directory (it is generated apart).
have_scene_art() {
  [ -f "$WORK/resources/textures/ui/menu_bg.png" ] && [ -f "$WORK/resources/textures/dialogue/speakers.png" ]
}

# The engine carries the event handlers the buttons name.
have_event_handlers() {
  nm -DC "$WORK/libombrelune_engine.so" 2>/dev/null | grep eventHandlerMapping >/dev/null
}

# Starts the game under strace, recording the files it opens in $OPENS, so a
# state is recognised by the scene files it reads. The tracer stops the game
# at every system call of every thread: with the other end-to-end tests
# playing on all cores, its window may take well over ten seconds to appear,
# so it is given thirty.
start_game_traced() {
  OPENS="$WORK/opens.txt"
  (cd "$WORK" && exec strace -f -qq -e trace=openat -o "$OPENS" ./Vornhale >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
  GAME_PID=$!
  WID=""
  for _ in $(seq 1 300); do
    WID="$(xdotool search --name 'FPS' 2>/dev/null | head -1 || true)"
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before opening its window"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no game window appeared"
  GAME_CHILD="$(pgrep -P "$GAME_PID" | head -1 || true)"
}

# wait_for_open FILE [SECONDS]: the game opened the file.
wait_for_open() {
  local file="$1" seconds="${2:-10}"
  for _ in $(seq 1 $((seconds * 10))); do
    grep -qF "$file" "$OPENS" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the game never opened $file"
}

# Counts how often the game opened a file so far.
opens_of() {
  grep -cF "$1" "$OPENS" 2>/dev/null || true
}
