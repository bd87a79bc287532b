"""The rooms a player walks: walls, counters, crates, stations, tables, the
plating and judge tables, the trash bin and the player. Coordinates are grid
cells (x right, y up). Objects that sit on a counter are placed 0.3 cells
inside its edge on the side the player comes from, so a player standing
against the counter is within reach (squared distance 0.5) of one object.
On a side counter, which the player stands beside, they sit a third of a
cell in (SIDE_INSET): the player's sprite reaches a quarter cell past its
feet, and would hide the middle of anything standing further out. Tables
under an island sit the same third of a cell inside its bottom edge, on
the island, where the player cannot walk onto them."""

PLAYER_BOX = (0.5, 0.4, 0.0, -0.4)   # at the feet of a 1 x 1.25 sprite
PLAYER_MASS = 0.25                   # 4 cells a second
SIDE_INSET = 1 / 3


# How far past the walls the camera can see: half the view (23 x 13 cells at
# the levels' zoom) plus a cell. Nothing clears the picture between frames,
# so the surround must cover all of it.
SURROUND_X, SURROUND_Y = 13.0, 8.0
# Each kitchen's walkable room (x0, y0, x1, y1, in cells). The art generator
# paints each room's surround (the restaurant around the kitchen) from the
# same numbers.
ROOMS = {"level1": (2, 2, 20, 11.5), "level2": (2, 2, 24, 13), "tutorial": (2, 2, 14, 9)}


def floor_rect(x0, y0, x1, y1):
    """The floor's outer bounds: half a cell past the side and bottom walls,
    and up to the top of the back wall, which is two cells tall."""
    return x0 - 0.5, y0 - 0.5, x1 + 0.5, y1 + 2.0


def surround_rect(x0, y0, x1, y1):
    return x0 - SURROUND_X, y0 - SURROUND_Y, x1 + SURROUND_X, y1 + SURROUND_Y


def counter_key(w, h):
    """The texture drawn for a counter or wall of w x h cells at its size."""
    return "counter_%gx%g" % (w, h)


def counter_texture(s, w, h):
    """The counter picture made for this size, or, when the catalogue has
    none (a size the art generator has not drawn yet), the nearest stock
    piece stretched to it."""
    key = counter_key(w, h)
    if key in s.art.table:
        return key
    return "counter_4" if w >= 3 else "counter_2" if w >= 2 else "counter_1"


def room(s, name, floor, wall):
    """The surround picture, the floor and the four walls of ROOMS[name].
    The back wall covers the floor up to its top edge, so no floor shows
    above it."""
    x0, y0, x1, y1 = ROOMS[name]
    w, h = x1 - x0, y1 - y0
    sx0, sy0, sx1, sy1 = surround_rect(x0, y0, x1, y1)
    s.add("Outside", 0, ((sx0 + sx1) / 2, (sy0 + sy1) / 2), (sx1 - sx0, sy1 - sy0), "surround_" + name)
    fx0, fy0, fx1, fy1 = floor_rect(x0, y0, x1, y1)
    s.add("Floor", 0, ((fx0 + fx1) / 2, (fy0 + fy1) / 2), (fx1 - fx0, fy1 - fy0), floor)
    walls = [("WallTop", (x0 + x1) / 2, y1 + 1.0, w + 1.0, 2.0, wall),
             ("WallBottom", (x0 + x1) / 2, y0 - 0.25, w + 1.0, 0.5, None),
             ("WallLeft", x0 - 0.25, (y0 + y1) / 2 + 0.5, 0.5, h + 2.0, None),
             ("WallRight", x1 + 0.25, (y0 + y1) / 2 + 0.5, 0.5, h + 2.0, None)]
    for name, cx, cy, ww, hh, tex in walls:
        tex = tex or counter_texture(s, ww, hh)
        s.add(name, 1, (cx, cy), (ww, hh), tex, flags=["OBJECT_MAPOBJECT", "FLAG_COLLIDABLE"],
              collision=(ww, hh, 0, 0))


def counter(s, name, x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    s.add(name, 1, ((x0 + x1) / 2, (y0 + y1) / 2), (w, h), counter_texture(s, w, h), flags=["OBJECT_MAPOBJECT", "FLAG_COLLIDABLE"],
          collision=(w, h, 0, 0))


def crate(s, ing, x, y, active=True):
    s.add("Crate_" + ing, 1, (x, y), (0.9, 0.9), "crate_" + ing, active=active, glow=True,
          flags=["CRATE", "INGREDIENTS_" + ing.upper()])


STATION = {"chop": ("STATION_SLICE", "station_chop"), "fry": ("STATION_FRY", "station_fry"),
           "boil": ("STATION_BOIL", "station_boil")}


def station(s, kind, x, y, active=True):
    flag, tex = STATION[kind]
    s.add("Station_" + kind, 1, (x, y), (1.0, 1.0), tex, active=active, glow=True,
          flags=["COOKING_STATION", flag], sounds=[("enter", "sfx_enter")])


def table(s, name, x, y, active=True):
    s.add(name, 1, (x, y), (0.9, 0.9), "table", active=active, glow=True, flags=["OBJECT_TABLE"])


def plating(s, x, y, active=True):
    s.add("PlatingTable", 1, (x, y), (1.0, 1.0), "plating_table", active=active, glow=True,
          flags=["PLATING_TABLE"], sounds=[("plating", "sfx_plating"), ("cheering", "sfx_serve")])


def trash(s, x, y, active=True):
    s.add("TrashBin", 1, (x, y), (0.9, 0.9), "trash_bin", active=active, glow=True, flags=["TRASH_BIN"],
          sounds=["audio_wrong_interaction", "audio_wrong_interaction2"])


def judges(s, xs, y):
    for i, x in enumerate(xs):
        s.add("JudgeTable%d" % i, 1, (x, y), (0.9, 0.9), "judge_table", flags=["OBJECT_JUDGETABLE"])


def player(s, x, y):
    s.add("Player", 2, (x, y), (1.0, 1.25), "chef", flags=["OBJECT_PLAYER"], collision=PLAYER_BOX,
          motion=PLAYER_MASS, sounds=[("PressWalk", "sfx_step", 0.6, True)], default="stand")


def level1(s):
    room(s, "level1", "floor_warm", "wall_warm")
    counter(s, "BackCounter", 2, 10.5, 20, 11.5)
    counter(s, "LeftCounter", 2, 5.5, 3.5, 7)
    counter(s, "Island", 7, 5, 15, 6)
    counter(s, "RightCounter", 19, 3, 20, 8.5)
    counter(s, "PassCounter", 8, 2, 16, 2.6)
    kinds = ["veg", "garlic", "greenonion", "seaweed", "beef", "chicken", "pork", "shrimp", "noodle", "rice",
             "miso", "shoyu"]
    for i, ing in enumerate(kinds):
        crate(s, ing, 3 + 1.5 * i, 10.8)
    station(s, "chop", 2.6, 7.3)
    station(s, "fry", 9.0, 6.3)
    station(s, "boil", 11.5, 6.3)
    table(s, "Table0", 14.0, 6.3)
    table(s, "Table1", 13.0, 5 + SIDE_INSET)
    plating(s, 19 + SIDE_INSET, 7.6)
    trash(s, 19 + SIDE_INSET, 4.0)
    judges(s, [8.6 + 1.2 * i for i in range(7)], 2.3)
    player(s, 3.0, 9.0)


def level2(s):
    room(s, "level2", "floor_cool", "wall_night")
    counter(s, "BackCounter", 2, 12, 14, 13)
    counter(s, "BackRightCounter", 17, 12, 24, 13)
    counter(s, "LeftCounter", 2, 4, 3, 11)
    counter(s, "Partition", 12, 2, 12.5, 9)
    counter(s, "IslandA", 5, 6, 10, 7)
    counter(s, "IslandB", 15, 6, 19, 7)
    counter(s, "RightCounter", 23, 4, 24, 10)
    counter(s, "PlatingCounter", 4, 2, 8, 2.7)
    counter(s, "TrashCounter", 20, 2, 24, 2.7)
    counter(s, "PassCounter", 13, 2, 19.5, 2.6)
    back = ["shrimp", "rice", "garlic", "pork", "miso", "seaweed"]
    for i, ing in enumerate(back):
        crate(s, ing, 3.5 + 1.5 * i, 12.3)
    for i, ing in enumerate(["veg", "noodle", "chicken", "greenonion"]):
        crate(s, ing, 3 - SIDE_INSET, 5.0 + 1.5 * i)
    crate(s, "beef", 18.5, 12.3)
    crate(s, "shoyu", 20.0, 12.3)
    station(s, "chop", 6.5, 7.3)
    station(s, "fry", 23 + SIDE_INSET, 5.0)
    station(s, "boil", 23 + SIDE_INSET, 8.5)
    table(s, "Table0", 9.0, 7.3)
    table(s, "Table1", 17.0, 7.3)
    table(s, "Table2", 16.0, 6 + SIDE_INSET)
    plating(s, 6.0, 3.0)
    trash(s, 22.0, 3.0)
    judges(s, [13.5 + 0.9 * i for i in range(7)], 2.3)
    player(s, 8.0, 4.5)


def tutorial(s):
    room(s, "tutorial", "floor_warm", "wall_warm")
    counter(s, "BackCounter", 2, 8, 14, 9)
    counter(s, "LeftCounter", 2, 3, 3, 6.5)
    counter(s, "Island", 6, 4.5, 9, 5.5)
    counter(s, "RightCounter", 13, 3, 14, 7.5)
    counter(s, "PassCounter", 9, 2, 12.5, 2.6)
    crate(s, "veg", 4.0, 8.3, active=False)
    crate(s, "beef", 6.0, 8.3, active=False)
    crate(s, "noodle", 8.0, 8.3, active=False)
    station(s, "chop", 13 + SIDE_INSET, 3.8, active=False)
    station(s, "fry", 13 + SIDE_INSET, 5.2, active=False)
    station(s, "boil", 13 + SIDE_INSET, 6.6, active=False)
    table(s, "Table0", 7.5, 5.8, active=False)
    plating(s, 3 - SIDE_INSET, 4.5)
    trash(s, 3 - SIDE_INSET, 6.0, active=False)
    judges(s, [9.6 + 1.0 * i for i in range(3)], 2.3)
    s.add("Guide", 2, (10.0, 6.5), (1.0, 1.25), "guide", flags=["OBJECT_NPC"])
    player(s, 4.5, 4.0)
    # The burnt dish the guide hands over, kept far outside the room.
    s.add("BurntDish", 2, (-20.0, -20.0), (0.8, 0.8), "item_veg", flags=["OBJECT_INGREDIENTS", "COOKING_TRASH"],
          default="Trash")
