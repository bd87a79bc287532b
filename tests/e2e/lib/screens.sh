# Screenshots and state checks shared by the menu and dialogue tests. Source
# after common.sh. Screenshots go to <build>/e2e_screens/<test>/.

# screens_init RUN_DIR TEST_NAME
screens_init() {
  SCREENS="$(cd "$1/.." && pwd)/e2e_screens/$2"
  rm -rf "$SCREENS"
  mkdir -p "$SCREENS"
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
expect_picture() { finished_picture "$1" || fail "$1.png is flat ($SEEN)"; }
finished_picture() {
  SEEN="spread $(/usr/bin/python3 "$E2E_LIB/image_probe.py" spread "$SCREENS/$1.png")"
  awk -v s="${SEEN#spread }" 'BEGIN { exit !(s > 20) }'
}

# brighter A B X Y W H: the region is brighter in A than in B.
brighter() {
  local a b
  a="$(region "$1" "$3" "$4" "$5" "$6")"
  b="$(region "$2" "$3" "$4" "$5" "$6")"
  SEEN="region $3,$4: $a in $1, $b in $2"
  awk -v a="$a" -v b="$b" 'BEGIN { exit !(a > b + 3) }'
}
expect_brighter() { brighter "$@" || fail "not brighter: $SEEN"; }

# The art of these scenes is in the run directory (it is generated apart).
have_scene_art() {
  [ -f "$WORK/resources/textures/ui/menu_bg.png" ] && [ -f "$WORK/resources/textures/dialogue/speakers.png" ]
}

# The engine carries the event handlers the buttons name.
have_event_handlers() {
  nm -DC "$WORK/libombrelune_engine.so" 2>/dev/null | grep eventHandlerMapping >/dev/null
}

# probe KIND A B ARGS...: a comparing probe of image_probe.py on the
# screenshots A and B; succeeds when the probe does, and puts what it
# measured in SEEN.
probe() {
  local kind="$1" a="$2" b="$3"
  shift 3
  SEEN="$kind $a -> $b: $(/usr/bin/python3 "$E2E_LIB/image_probe.py" "$kind" "$SCREENS/$a.png" "$SCREENS/$b.png" "$@")"
}

# region_changed A B X0 Y0 X1 Y1 [LEVEL]: the two screenshots differ inside
# the box by a mean grey difference above LEVEL (default 2, so the flicker of
# animated sprites does not count).
region_changed() { probe changed "$1" "$2" "$3" "$4" "$5" "$6" "${7:-2}"; }

# colour_changed A B X0 Y0 X1 Y1 LEVEL: like region_changed, on the colour
# channels (a pale garlic on the pale floor hardly changes the grey).
colour_changed() { probe colour "$@"; }

# shot_until NAME SECONDS WHAT CHECK...: screenshots NAME again and again
# until CHECK (which looks at it) holds; after SECONDS the step fails with
# WHAT and what CHECK saw last.
shot_until() {
  local name="$1" seconds="$2" what="$3"
  shift 3
  wait_for "$what" "$seconds" shot_then "$name" "$@"
}
shot_then() { shot "$1"; shift; "$@"; }

# settled [SECONDS]: waits until the screen's brightness stops changing (a
# fade is over), at most SECONDS (default 30); animated sprites and glitch
# noise may go on.
settled() {
  SEEN=""
  /usr/bin/python3 "$E2E_LIB/image_probe.py" settle 0 0 1920 1080 0.5 "$((${1:-30} * ${SLOWDOWN:-1}))" >/dev/null ||
    fail "the screen never stopped changing"
}

# menu_shown NAME: the title screen, its opening effect over (two
# screenshots in a row agree on the buttons and the title), shot as NAME.
menu_shown() {
  step "the title screen"
  wait_for_state GS_MAINMENU
  settled
  wait_for "the title screen drawn" 30 still_shot "$1" 500 100 1420 1010
}

# still_shot NAME BOX: NAME shot twice, thirty frames apart, with the same
# picture inside BOX.
still_shot() {
  local name="$1"
  shift
  shot "${name}_first"
  wait_frames 30
  shot "$name"
  ! region_changed "${name}_first" "$name" "$@" 1
}
