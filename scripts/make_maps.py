#!/usr/bin/env python3
"""Makes the world's maps from one table: data/maps/world.json (the map
records, with a routing table toward every map) and one Tiled map per record
(data/maps/map<N>.tmj), plus the maps' and monsters' English names.

    python3 scripts/make_maps.py

Every map has solid ground three tiles deep, walls at both ends, its exits
(at the ground's ends, and a third on a terrace over the right end), a sign by
each exit, at least three spawn points for its people, the camera bounds, and
the layers the game looks up ("PORT", "INSPANEL", "ALLYSPAWNPOINTS", "ENEMY",
"ALLY", "NPC", "MapBasis") and a "background" of two or three parallax layers
by the map's look (town roofs, green hills or bamboo, stone, ash or snowy
peaks, clouds). Platforms, bridges and pools are painted in the
hidden layers "TILEMAPPLATFORM", "BRIDGEPLATFORM" and "LIQIDPLATFORM": a
painted row r stands as a platform whose top is at r + 2.

Positions are written in tiles from the map's bottom-left corner, except the
properties that the game reads as points of the world ("spwX", "spwY",
"leftbound", "rightbound") and the records' respawn points, which include the
map's origin ("originX", "originY": where a map that does not stand at the
world's origin puts its corner). data/settings/start.json names the starting
map of a new character and the point it starts at.
"""

import json
import os
import re
from collections import deque

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
TILE = 16
HEIGHT = 24
GROUND_TOP = 3

# index: (key, English name, level, facilities, kind, music)
# kinds: town, wild, arena, court
RESPAWN, AUCTION, SHOPEQUIP, SHOPBILL, SHOPBOOK, BOARD, TOWER, TAVERN = 8, 16, 32, 64, 128, 256, 1024, 2048
ENEMYTOUR, PVPTOUR, TEAMTOUR = 1, 2, 4
MAPS = [
    ("bamboovalley", "Bamboo Valley", 0, 0, "wild", "bamboo"),
    ("atrainingcourt", "Training Court", 0, 0, "court", "bamboo"),
    ("misthollow", "Mist Hollow", 10, 0, "wild", "forest"),
    ("redleafforest", "Redleaf Forest", 20, 0, "wild", "forest"),
    ("stonewindpass", "Stonewind Pass", 30, 0, "wild", "forest"),
    ("ainnersect", "Inner Sect", 40, SHOPBOOK, "wild", "bamboo"),
    ("cloudpeak", "Cloud Peak", 50, 0, "wild", "forest"),
    ("ashenwastes", "Ashen Wastes", 70, 0, "wild", "forest"),
    ("jadecity", "Jade City", 20, RESPAWN | AUCTION | TOWER | BOARD | SHOPEQUIP | SHOPBILL, "town", "bamboo"),
    ("azurecity", "Azure City", 60, RESPAWN | BOARD | SHOPEQUIP | SHOPBILL | SHOPBOOK, "town", "bamboo"),
    ("frostlake", "Frost Lake", 80, 0, "wild", "forest"),
    ("heavensgate", "Heaven's Gate", 100, 0, "wild", "forest"),
    ("huntinggrounds", "Hunting Grounds", 0, ENEMYTOUR, "wild", "forest"),
    ("duelarena", "Duel Arena", 20, PVPTOUR, "arena", "bamboo"),
    ("teamarena", "Team Arena", 60, TEAMTOUR, "arena", "bamboo"),
    ("willowtown", "Willow Town", 0, RESPAWN | SHOPEQUIP | SHOPBILL | SHOPBOOK | BOARD | TAVERN, "town", "bamboo"),
]

# Maps that stand elsewhere than at the world's origin: the world position of
# their bottom-left corner, in tiles. A new character starts on the training
# court (the starting map) at (-34.5, -24): its ground top lies at y -24 and
# the point is a little right of the court's way in from Willow Town.
START_MAP = 1
START_POS = (-34.5, -24.0)
ORIGINS = {START_MAP: (-41, -27)}


def origin(index):
    return ORIGINS.get(index, (0, 0))


# The towns' static NPCs (population entries), standing 6 tiles right of
# the first three spawn points.
TOWN_NPCS = {15: [1, 30, 69], 8: [6, 51, 21], 9: [46, 64, 60]}
NPC_STEP_RIGHT = 6


def population_names():
    with open(os.path.join(ROOT, "npc", "population.json"), encoding="utf-8") as f:
        return {e["index"]: e["characterName"] for e in json.load(f)}


# The ways between maps; the exit pair of a way shares its position here as index.
WAYS = [(15, 0), (15, 1), (15, 12), (0, 2), (2, 3), (3, 8), (8, 4), (4, 5), (5, 6), (6, 9),
        (9, 7), (7, 10), (10, 11), (8, 13), (9, 14)]

# Exits that stay closed until the player can: (map, way index, requirement, level).
GATES = [(5, 8, "canfly", 0), (7, 11, "canwalkonwater", 0), (8, 13, "lv", 20), (9, 14, "lv", 40)]

CREATURES = [
    ("slime", "Green Slime"), ("fox", "Spirit Fox"), ("wolf", "Grey Wolf"),
    ("boar", "Iron Boar"), ("bat", "Blood Bat"), ("ghost", "Wailing Ghost"),
]
BOSSES = {"slime": ("kingslime", "Slime King"), "fox": ("ninetailfox", "Nine-Tail Fox"),
          "wolf": ("alphawolf", "Alpha Wolf"), "boar": ("tuskboar", "Tusk Lord"),
          "bat": ("batqueen", "Bat Queen"), "ghost": ("wraithlord", "Wraith Lord")}

# The tile set: every tile is drawn by the game's art under
# "MAINSPRITESHEET/Official/Tiles/<name>" (its "sprite"); the colour is what
# an editor shows. Ground tiles come per region, in the parts the ground is
# cut into (its top, its outer corners and open sides, the earth within, the
# map's end walls); then water, ice, swamp and the wooden planks.
REGIONS = ["town", "bamboo", "forest", "mountain", "snow", "swamp", "arena", "ash"]
PARTS = ["top", "top2", "topleft", "topright", "left", "right", "fill", "fill2", "wall"]
SURFACES = ["water_top", "water", "ice_top", "ice", "swamp_top", "swamp", "plank", "stair"]
TILE_NAMES = [r + "_" + p for r in REGIONS for p in PARTS] + SURFACES
REGION_COLOURS = {"town": "#ffb0a084", "bamboo": "#ff62b252", "forest": "#ff46843e", "mountain": "#ff767480",
                  "snow": "#ffecf2fa", "swamp": "#ff68763a", "arena": "#ffbe966e", "ash": "#ff766a70"}
SURFACE_COLOURS = {"water_top": "#ff3f7fbf", "water": "#ff30649a", "ice_top": "#ffaad6ee", "ice": "#ff96c4de",
                   "swamp_top": "#ff4e5c30", "swamp": "#ff3e4a26", "plank": "#ff9c683e", "stair": "#ff9c683e"}


def tile_id(name):
    return TILE_NAMES.index(name) + 1


def tile_colour(name):
    return SURFACE_COLOURS.get(name) or REGION_COLOURS[name.split("_")[0]]


TILESET = {
    "firstgid": 1, "name": "world", "tilewidth": TILE, "tileheight": TILE, "tilecount": len(TILE_NAMES),
    "columns": len(TILE_NAMES), "margin": 0, "spacing": 0, "image": "", "imagewidth": TILE * len(TILE_NAMES),
    "imageheight": TILE,
    "tiles": [{"id": i, "properties": [{"name": "color", "type": "color", "value": tile_colour(n)},
                                       {"name": "sprite", "type": "string",
                                        "value": "MAINSPRITESHEET/Official/Tiles/" + n}]}
              for i, n in enumerate(TILE_NAMES)],
}


def sky(index):
    level = MAPS[index][2]
    if level >= 80:
        return "#ffb8c8dc"
    if level >= 70:
        return "#ff8c7a78"
    if MAPS[index][4] == "wild" and level >= 30:
        return "#ff7fa7c9"
    return "#ff8ec3e8"


# Parallax layers: (picture, parallax, drawing order, height of its base, tint).
# With the game's 0.02 s physics step a layer moves parallax / 50 of each
# camera step: clouds 0.92, far ranges 0.8, middle 0.64, near 0.5; the
# ground moves not at all, so the nearer a layer, the faster it pans.
CLOUDS = ("clouds", 46.0, -400, 10.0, None)


def background(index):
    kind, music = MAPS[index][4], MAPS[index][5]
    region = LAYOUTS[index]["region"]
    if kind != "wild" or region == "town":
        return [CLOUDS, ("mountains", 40.0, -350, 2.5, None), ("roofs", 25.0, -250, 2.5, None)]
    if region == "snow":
        return [CLOUDS, ("snowpeaks", 40.0, -350, 2.5, None), ("hills", 25.0, -250, 2.5, "#dde6f2")]
    if region == "ash":
        return [("ashpeaks", 40.0, -350, 2.5, None), ("mountains", 32.0, -300, 2.5, "#8c7274")]
    if region == "mountain":
        return [CLOUDS, ("farpeaks", 40.0, -350, 2.5, None), ("mountains", 32.0, -300, 2.5, None)]
    if region == "swamp":
        return [CLOUDS, ("mountains", 40.0, -350, 2.5, "#9aa88a"), ("hills", 25.0, -250, 2.5, "#7e8c5a")]
    near = ("bamboo", 25.0, -250, 2.5, None) if music == "bamboo" else ("hills", 25.0, -250, 2.5, None)
    return [CLOUDS, ("mountains", 40.0, -350, 2.5, None), near]


def neighbours():
    out = {m: [] for m in range(len(MAPS))}
    for k, (a, b) in enumerate(WAYS):
        out[a].append((k, b))
        out[b].append((k, a))
    return out


def exit_sides(index):
    """Where each of the map's exits stands, by way index: "left" or "right"
    at the ground's ends, or "upper" on the terrace over the right end (a
    map's third way)."""
    sides = {}
    taken = set()
    for way, (a, b) in enumerate(WAYS):
        if index not in (a, b):
            continue
        if index == a:
            order = ("right", "left", "upper")
        else:
            # The way comes in at the end facing the other map's exit: from a
            # right-hand exit or a terrace (over the right end) it enters at
            # the left, from a left-hand one at the right.
            order = ("right", "left", "upper") if exit_sides(a)[way] == "left" else ("left", "right", "upper")
        side = next(s for s in order if s not in taken)
        taken.add(side)
        sides[way] = side
    return sides


def routes(links):
    """One row per destination: the cost and the first step of a shortest way."""
    count = len(MAPS)
    tables = []
    for start in range(count):
        dist = {start: 0}
        first = {start: start}
        queue = deque([start])
        while queue:
            at = queue.popleft()
            for _, nxt in sorted(links[at], key=lambda e: e[1]):
                if nxt in dist:
                    continue
                dist[nxt] = dist[at] + 1
                first[nxt] = nxt if at == start else first[at]
                queue.append(nxt)
        tables.append([{"destination": d, "cost": dist[d], "forwardToMap": first[d]} for d in range(count)])
    return tables


class Grid:
    def __init__(self, width):
        self.width = width
        self.cells = {}

    def set(self, x, y, tile):
        if 0 <= x < self.width and 0 <= y < HEIGHT:
            self.cells[(x, y)] = tile

    def clear(self, x, y):
        self.cells.pop((x, y), None)

    def data(self):
        # Tiled keeps rows from the top.
        return [self.cells.get((x, y), 0) for y in range(HEIGHT - 1, -1, -1) for x in range(self.width)]


def tile_layer(lid, name, grid, props=None, visible=True):
    layer = {"id": lid, "name": name, "type": "tilelayer", "width": grid.width, "height": HEIGHT, "x": 0, "y": 0,
             "opacity": 1, "visible": visible, "data": grid.data()}
    if props:
        layer["properties"] = props
    return layer


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


class Objects:
    def __init__(self):
        self.next_id = 1

    def point(self, name, x, y, kind="", props=None):
        o = {"id": self.next_id, "name": name, "type": kind, "x": x * TILE, "y": (HEIGHT - y) * TILE, "width": 0,
             "height": 0, "point": True, "rotation": 0, "visible": True}
        if props:
            o["properties"] = props
        self.next_id += 1
        return o

    def line(self, name, x, y, height, props):
        o = {"id": self.next_id, "name": name, "type": "exit", "x": x * TILE, "y": (HEIGHT - y) * TILE, "width": 0,
             "height": 0, "rotation": 0, "visible": True,
             "polyline": [{"x": 0, "y": 0}, {"x": 0, "y": -height * TILE}], "properties": props}
        self.next_id += 1
        return o

    def bounds(self, width):
        hw, hh = width / 2 * TILE, HEIGHT / 2 * TILE
        o = {"id": self.next_id, "name": "CAMRESTRAINS", "type": "bounds", "x": hw, "y": hh, "width": 0,
             "height": 0, "rotation": 0, "visible": True,
             "polygon": [{"x": hw, "y": -hh}, {"x": hw, "y": hh}, {"x": -hw, "y": hh}, {"x": -hw, "y": -hh}]}
        self.next_id += 1
        return o


def group(lid, name, objects):
    return {"id": lid, "name": name, "type": "objectgroup", "objects": objects}


# Each map's own layout, in tiles of its width: the region whose tiles and
# props it wears; hills (x0, x1, height over the ground) with a step of one
# tile at each side; pits (x0, x1) two deep with a stream and a bridge over
# them; pools (x0, x1) of the map's liquid (water to swim, ice to slide on,
# swamp to wade through); and one-way ledges (x, painted row, length).
# The arrivals, the people's points, the respawn point in the middle and the
# first tiles of every end stay on the flat ground (top 3); a ledge leaves a
# walker's headroom over the ground under it (painted row 4 or higher over
# flat ground).
LAYOUTS = {
    0: {"region": "bamboo", "hills": [(16, 23, 2), (58, 64, 1)], "pits": [(25, 29)], "pools": [(48, 53)],
        "ledges": [(38, 4, 5), (57, 6, 4), (17, 6, 4)]},
    1: {"region": "arena", "ledges": [(12, 4, 4), (33, 5, 6), (42, 7, 4)]},
    2: {"region": "swamp", "liquid": 2, "pools": [(24, 31), (48, 53)], "ledges": [(25, 5, 4), (49, 5, 3), (57, 7, 3)]},
    3: {"region": "forest", "hills": [(15, 22, 1), (57, 66, 2)], "pools": [(48, 53)],
        "ledges": [(30, 4, 4), (40, 6, 4), (59, 7, 4)]},
    4: {"region": "mountain", "hills": [(14, 21, 3), (24, 30, 2), (44, 53, 3)], "pits": [(32, 35)],
        "ledges": [(20, 7, 4), (46, 8, 5), (38, 5, 3)]},
    5: {"region": "mountain", "hills": [(20, 27, 2)], "pools": [(46, 51)], "ledges": [(30, 5, 6), (40, 7, 5)]},
    6: {"region": "mountain", "hills": [(12, 30, 2), (17, 25, 2), (50, 60, 5)], "ledges": [(27, 8, 4), (40, 6, 4), (61, 10, 4)]},
    7: {"region": "ash", "hills": [(14, 22, 1), (54, 63, 3)], "pits": [(26, 30), (44, 48)], "ledges": [(34, 5, 5), (56, 8, 4)]},
    8: {"region": "town", "hills": [(58, 66, 1)], "ledges": [(22, 6, 5)]},
    9: {"region": "town", "hills": [(26, 34, 1)], "ledges": [(60, 6, 5)]},
    10: {"region": "snow", "liquid": 1, "pools": [(14, 24), (42, 56)], "hills": [(28, 32, 1)], "ledges": [(46, 5, 5), (20, 6, 4)]},
    11: {"region": "snow", "hills": [(16, 24, 2), (40, 48, 3), (52, 62, 5)], "ledges": [(26, 6, 4), (33, 8, 4), (63, 10, 5)]},
    12: {"region": "forest", "hills": [(20, 28, 1), (48, 56, 2)], "pools": [(60, 65)], "ledges": [(30, 5, 6), (40, 7, 4)]},
    13: {"region": "arena", "ledges": [(20, 5, 6), (46, 5, 6), (33, 8, 6)]},
    14: {"region": "arena", "ledges": [(12, 4, 6), (54, 4, 6), (28, 7, 16)]},
    15: {"region": "town", "ledges": []},
}
# The terrace over a map's right end that carries its third exit: its painted
# row (its top at row + 2), its length, and the steps up to it.
TERRACE_ROW, TERRACE_LENGTH = 7, 10
TERRACE_STEPS = [(-6, 3, 4), (-3, 5, 3)]
# How far an arrival stands from its exit's line: more than a walker covers
# while the loading screen lifts, so a key held through a load never walks
# straight back in.
ARRIVAL_GAP = 4.5

# Props by region: the trees and the small things scattered along a map.
TREES = {"town": ["willow", "bamboo"], "bamboo": ["bamboo", "bamboo", "oak"], "forest": ["redleaf", "oak", "redleaf"],
         "mountain": ["pine", "pine", "oak"], "snow": ["snowpine"], "swamp": ["willow", "deadtree"],
         "arena": ["pine"], "ash": ["deadtree"]}
SMALL = {"town": ["lantern", "fence"], "bamboo": ["bush", "rock", "lantern"], "forest": ["bush", "rock"],
         "mountain": ["boulder", "rock", "pillar"], "snow": ["iceRock", "rock"], "swamp": ["reeds", "swampBush"],
         "arena": ["banner", "brazier", "bannerBlue"], "ash": ["ashRock", "brazier"]}
GATES_BY_REGION = {"mountain": "stoneGate", "snow": "stoneGate", "ash": "stoneGate", "swamp": "stoneGate"}
HOUSES = ["house", "shop", "houseRed"]
# Where a town's mission board stands.
BOARD_X = 50.0
TINTS = {"swamp": {"willow": "#ffa8b890"}}


def ground_heights(width, layout):
    """The ground's top in every column, and the columns dug for pits and pools."""
    top = [GROUND_TOP] * width
    for x0, x1, h in layout.get("hills", []):
        for x in range(x0, x1):
            step = min(x - x0 + 1, x1 - x, h)
            top[x] = max(top[x], GROUND_TOP + step)
    return top


def build_ground(width, layout):
    top = ground_heights(width, layout)
    liquid_kind = layout.get("liquid", 0)
    solid = set()
    for x in range(width):
        for y in range(top[x]):
            solid.add((x, y))
    stream = set()
    pools = set()
    for x0, x1 in layout.get("pits", []):
        for x in range(x0, x1):
            for y in (1, 2):
                solid.discard((x, y))
                stream.add((x, y))
    for x0, x1 in layout.get("pools", []):
        # Ice lies flush with the ground; water and swamp fill a hollow two
        # deep, to swim in or to wade through.
        rows = (2,) if liquid_kind == 1 else (1, 2)
        for x in range(x0, x1):
            for y in rows:
                solid.discard((x, y))
                pools.add((x, y))
    walls = {(x, y) for x in (0, width - 1) for y in range(HEIGHT)}
    return top, solid, walls, stream, pools


def autotile(region, solid, walls, width):
    grid = Grid(width)

    def filled(x, y):
        return y < 0 or x < 0 or x >= width or (x, y) in solid or (x, y) in walls

    for (x, y) in walls:
        grid.set(x, y, tile_id(region + "_wall"))
    for (x, y) in solid:
        if (x, y) in walls:
            continue
        up, left, right = not filled(x, y + 1), not filled(x - 1, y), not filled(x + 1, y)
        alt = (x * 7 + y * 3) % 3 == 0
        if up and left and not right:
            part = "topleft"
        elif up and right and not left:
            part = "topright"
        elif up:
            part = "top2" if alt else "top"
        elif left:
            part = "left"
        elif right:
            part = "right"
        else:
            part = "fill2" if alt else "fill"
        grid.set(x, y, tile_id(region + "_" + part))
    return grid


def build_map(index, links, enemies, names):
    key, _, level, facilities, kind, _ = MAPS[index]
    layout = LAYOUTS[index]
    region = layout["region"]
    exits = sorted(links[index])
    width = 72 + 8 * max(0, len(exits) - 2)
    if kind == "town":
        width += 8
    liquid_kind = layout.get("liquid", 0)
    top, solid, walls, stream, pools = build_ground(width, layout)
    ground = autotile(region, solid, walls, width)
    surface = Grid(width)
    plat, bridge, liquid = Grid(width), Grid(width), Grid(width)
    for (x, y) in stream:
        surface.set(x, y, tile_id("water_top" if y == 2 else "water"))
    for x0, x1 in layout.get("pits", []):
        for x in range(x0, x1):
            bridge.set(x, 1, tile_id("plank"))
    names_by_kind = {0: ("water_top", "water"), 1: ("ice_top", "ice"), 2: ("swamp_top", "swamp")}
    for (x, y) in pools:
        # A swamp's muck fills its hollow's lower row; its surface is there.
        if liquid_kind == 2:
            if y == 1:
                surface.set(x, y, tile_id("swamp_top"))
            continue
        surface.set(x, y, tile_id(names_by_kind[liquid_kind][0 if y == 2 else 1]))
    for x0, x1 in layout.get("pools", []):
        for x in range(x0, x1):
            liquid.set(x, 1, tile_id(names_by_kind[liquid_kind][0]))
    for px, row, length in layout.get("ledges", []):
        for x in range(px, px + length):
            plat.set(x, row, tile_id("plank"))

    # Where each exit stands: at the ground's ends, a third on the terrace
    # over the right end, each with its arrival point clear of it.
    placed = []  # (way index, linked map, x of the line, foot of the line, x of the arrival)
    sides = exit_sides(index)
    for way, other in exits:
        side = sides[way]
        if side == "left":
            placed.append((way, other, 1.5, GROUND_TOP, 1.5 + ARRIVAL_GAP))
        elif side == "right":
            placed.append((way, other, width - 1.5, GROUND_TOP, width - 1.5 - ARRIVAL_GAP))
        else:
            placed.append((way, other, width - 1.5, TERRACE_ROW + 2, width - 1.5 - ARRIVAL_GAP))
            for x in range(width - 1 - TERRACE_LENGTH, width - 1):
                plat.set(x, TERRACE_ROW, tile_id("plank"))
            for dx, row, length in TERRACE_STEPS:
                for x in range(width - 1 - TERRACE_LENGTH + dx, width - 1 - TERRACE_LENGTH + dx + length):
                    plat.set(x, row, tile_id("plank"))

    objects = Objects()
    ox, oy = origin(index)

    def foot(x):
        return top[min(max(int(x), 0), width - 1)]

    port_objs, sign_objs = [], []
    for way, other, x, base, spw in placed:
        port_objs.append(objects.line(str(way), x, base, 5, [
            prop("layer", "string", "Port"), prop("trigger", "bool", True), prop("index", "int", way),
            prop("linkMap", "int", other), prop("spwX", "float", ox + spw), prop("spwY", "float", oy + base)]))
        sign_x = spw + (1.5 if spw < width / 2 else -1.5)
        sign_objs.append(objects.point("sign" + str(way), sign_x, base, "sign", [prop("portIndex", "int", way)]))

    # Props: a gate over every exit, the terrace's stilts, then houses or
    # trees and small things along the ground, clear of the exits, pits and
    # pools; none stands in a hollow.
    prop_objs = []

    def place(sprite, x, y, order=None, flip=False):
        props = [prop("sprite", "string", sprite)]
        if order is not None:
            props.append(prop("order", "int", order))
        if flip:
            props.append(prop("flip", "bool", True))
        tint = TINTS.get(region, {}).get(sprite)
        if tint:
            props.append(prop("tint", "color", tint))
        prop_objs.append(objects.point(sprite + str(len(prop_objs)), x, y, "prop", props))

    gate_sprite = GATES_BY_REGION.get(region, "gate")
    for way, other, x, base, spw in placed:
        place(gate_sprite, (x + spw) / 2 + (0.5 if x < width / 2 else -0.5), base, -94)
    if any(sides[w] == "upper" for w, _ in exits):
        for x in (width - 1 - TERRACE_LENGTH + 0.5, width - 6.5):
            place("pillar", x, GROUND_TOP, -93)
    hollows = set(x for (x, _) in stream | pools)
    # Small things may stand on ice, which lies flush with the ground.
    dry = hollows if liquid_kind != 1 else set(x for (x, _) in stream)
    busy = [c for _, _, c, _, _ in placed] + [c for _, _, _, _, c in placed]
    if facilities & BOARD:
        busy.append(BOARD_X)

    def clear(x0, x1, small=False):
        wet = dry if small else hollows
        return all(x1 < c - 4 or x0 > c + 4 for c in busy) and not any(x in wet for x in range(int(x0) - 1, int(x1) + 2)) \
            and len({foot(x) for x in range(int(x0), int(x1) + 1)}) == 1

    if kind == "town":
        n = 0
        for hx in range(9, width - 12, 14):
            if clear(hx - 3, hx + 4):
                place(HOUSES[(n + index) % len(HOUSES)], hx + 0.5, foot(hx), -96)
                n += 1
                if clear(hx + 6, hx + 7):
                    place("lantern", hx + 6.5, foot(hx + 6))
        for tx in range(16, width - 10, 28):
            if clear(tx, tx):
                place(TREES[region][0] if index == 15 else TREES[region][(tx // 28) % 2], tx + 0.5, foot(tx), -97)
    else:
        trees, small = TREES[region], SMALL[region]
        step_tree = 7 + index % 3
        for n, tx in enumerate(range(6 + index % 4, width - 6, step_tree)):
            if clear(tx - 1, tx + 1):
                place(trees[(n + index) % len(trees)], tx + 0.5, foot(tx), -97 + n % 2, flip=n % 2 == 1)
            sx = tx + step_tree // 2
            if clear(sx, sx + 1, small=True):
                place(small[(n * 5 + index) % len(small)], sx + 0.5, foot(sx), -91)

    spawns = [objects.point("spawn" + str(n), width * (n + 1) / 5, foot(width * (n + 1) / 5), "spawn") for n in range(4)]
    basis = []
    for m, way, need, lv in GATES:
        if m == index:
            basis.append(objects.point("gate" + str(way), 2, GROUND_TOP, "unlockMap", [
                prop("requirementType", "string", need), prop("lvReq", "int", lv), prop("ports", "string", str(way))]))
    layers_back = []
    for n, (picture, parallax, order, base, tint) in enumerate(background(index)):
        props = [prop("sprite", "string", picture), prop("parallax", "float", parallax), prop("order", "int", order)]
        if tint:
            props.append(prop("tint", "color", "#ff" + tint[1:]))
        layers_back.append(objects.point("layer" + str(n), width / 2, base, "parallax", props))
    pool_spans = layout.get("pools", [])
    enemy_objs = court_points(objects, ox) if kind == "court" else enemy_points(enemies, width, objects, ox, foot, pool_spans)
    layers = [
        tile_layer(1, "Ground", ground, [prop("physicsLayer", "string", "Ground"), prop("friction", "float", 1)]),
        tile_layer(2, "Surface", surface),
        tile_layer(3, "TILEMAPPLATFORM", plat, visible=False),
        tile_layer(4, "BRIDGEPLATFORM", bridge, visible=False),
        tile_layer(5, "LIQIDPLATFORM", liquid, [prop("platType", "int", liquid_kind)], visible=False),
        group(6, "PORT", port_objs),
        group(7, "INSPANEL", sign_objs),
        group(8, "ALLYSPAWNPOINTS", spawns),
        group(9, "CAMERA", [objects.bounds(width)]),
        group(10, "ENEMY", enemy_objs),
        group(11, "ALLY", []),
        group(12, "NPC", []),
        group(13, "MapBasis", basis),
        group(14, "PLATFORM", []),
        group(15, "background", layers_back),
        group(16, "PROPS", prop_objs),
    ]
    npcs = next(layer for layer in layers if layer["name"] == "NPC")
    npcs["objects"] = [objects.point(names[npc], width * (n + 1) / 5 + NPC_STEP_RIGHT, foot(width * (n + 1) / 5 + NPC_STEP_RIGHT),
                                     "npc", [prop("npcIndex", "int", npc)]) for n, npc in enumerate(TOWN_NPCS.get(index, []))]
    # The mission board of a town with one, a little right of the arrival.
    if facilities & BOARD:
        board = objects.point("MissionPanel", BOARD_X, foot(BOARD_X), "missionboard")
        board["id"] = 90
        objects.next_id -= 1
        layers.insert(6, group(90, "MISSIONBOARD", [board]))
    tmj = {"compressionlevel": -1, "width": width, "height": HEIGHT, "tilewidth": TILE, "tileheight": TILE,
           "infinite": False, "orientation": "orthogonal", "renderorder": "right-down", "type": "map",
           "version": "1.10", "tiledversion": "1.10.2", "nextlayerid": 17, "nextobjectid": objects.next_id,
           "properties": [prop("mapName", "string", key), prop("level", "int", level), prop("sky", "color", sky(index))]
           + ([prop("originX", "float", ox), prop("originY", "float", oy)] if (ox, oy) != (0, 0) else []),
           "tilesets": [TILESET], "layers": layers}
    return tmj, width


# Where a wild map's monsters stand and walk, in tiles of a 72-wide map:
# (point, left end, right end). The stretches lie between the people's spawn
# points, the hill, the pool and the arrivals at both ends, so a monster
# walking its stretch never stands on any of them. The common kinds take the
# stretches in turn; the boss walks toward the far end, and its point is
# named with "Boss".
COMMON_SLOTS = [(17.5, 16.5, 22.5), (20.5, 16.5, 22.5), (32.5, 31.5, 40.5), (35, 31.5, 40.5),
                (37.5, 31.5, 40.5), (40, 31.5, 40.5), (46, 45.5, 47), (54.5, 53.5, 55.5)]
BOSS_SLOT = (62, 60.5, 65.5)


# The kind of monster each map object names (its "class"): kinds that come
# several times take their classes in turn. Bosses walk and talk, but the
# elder root stands. Flyers keep a height of 3 over the ground; carp swim
# the pool, thorn vines stand among the walkers.
KIND_CLASSES = {
    "slime": ["WalkingEnemyController"],
    "fox": ["WalkingShootEnemyController", "WalkingEnemyController"],
    "wolf": ["WalkingActiveAtkController", "WalkingEnemyController"],
    "boar": ["WalkingActiveAtkController", "WalkingEnemyController"],
    "bat": ["FlyingEnemyChaseController", "FlyingEnemyController"],
    "ghost": ["FlyingEnemyController"],
    "carp": ["swimingFowardEnemy", "SwimmingUpEnemy"],
    "thornvine": ["StandingEnemyController", "standingShootEnemy", "StandingStillEnemy"],
}
BOSS_CLASSES = {"elderroot": "bossstandingEnemy"}
FLYERS = {"bat", "ghost"}
FLY_HEIGHT = 3
# Kinds that a map holds beside its turn of common kinds, and where they stand.
EXTRA_KINDS = {3: "carp", 4: "thornvine"}
STANDER_SLOTS = [(19, 19, 19), (38, 38, 38), (46.5, 46.5, 46.5)]
# A pool's floor, as build_map digs it.
POOL_FLOOR = 1


def pool_slots(pools):
    """Two swimmers in the map's first pool."""
    x0, x1 = pools[0]
    return [(x0 + 1.5, x0 + 0.6, x1 - 0.6), (x1 - 1.5, x0 + 0.6, x1 - 0.6)]


def enemy_points(enemies, width, objects, ox, foot, pools):
    scale = width / 72
    turns = {}

    def point(name, n, slot, y=None, scaled=True):
        kind = enemies[n]["enemyName"]
        x, left, right = (v * scale for v in slot) if scaled else slot
        if y is None:
            y = foot(x)
        if enemies[n]["isBoss"]:
            cls = BOSS_CLASSES.get(kind, "bosswalkEnemy")
        else:
            classes = KIND_CLASSES.get(kind, ["WalkingEnemyController"])
            cls = classes[turns.get(kind, 0) % len(classes)]
            turns[kind] = turns.get(kind, 0) + 1
        height = y + (FLY_HEIGHT if kind in FLYERS else 0)
        return objects.point(name, x, height, "enemy", [
            prop("mapIndex", "int", n), prop("leftbound", "float", ox + left), prop("rightbound", "float", ox + right),
            prop("class", "string", cls)])

    extra = set(EXTRA_KINDS.values())
    commons = [n for n, e in enumerate(enemies) if not e["isBoss"] and e["enemyName"] not in extra]
    points = []
    if commons:
        for k, slot in enumerate(COMMON_SLOTS):
            n = commons[k % len(commons)]
            points.append(point(enemies[n]["enemyName"], n, slot))
    for n, e in enumerate(enemies):
        if e["enemyName"] == "carp":
            for slot in pool_slots(pools):
                points.append(point("carp", n, slot, POOL_FLOOR, scaled=False))
        elif e["enemyName"] == "thornvine":
            for slot in STANDER_SLOTS:
                points.append(point("thornvine", n, slot))
    for n, e in enumerate(enemies):
        if e["isBoss"]:
            points.append(point(e["enemyName"] + "Boss", n, BOSS_SLOT))
    return points


# The training court's monsters: kinds and levels, and where each stands.
COURT_ENEMIES = [("slime", 1), ("fox", 2), ("wolf", 3)]
COURT_POINTS = [("slime", 0, (14, 8, 22)), ("fox", 1, (34, 30, 44)), ("slime", 0, (50, 46, 56)),
                ("wolf", 2, (62, 58, 69))]


def court_points(objects, ox):
    return [objects.point(name, x, GROUND_TOP, "enemy", [
        prop("mapIndex", "int", n), prop("leftbound", "float", float(ox + left)),
        prop("rightbound", "float", float(ox + right)), prop("class", "string", "WalkingEnemyController")])
        for name, n, (x, left, right) in COURT_POINTS]


def enemies_of(index):
    key, _, level, _, kind, _ = MAPS[index]
    if kind == "court":
        return [{"lv": lv, "index": n, "enemyName": k, "isBoss": False} for n, (k, lv) in enumerate(COURT_ENEMIES)]
    if kind != "wild":
        return []
    count = 3 + index % 3
    start = min(index // 2, len(CREATURES) - 1)
    kinds = [CREATURES[(start + n) % len(CREATURES)][0] for n in range(count - 1)]
    out = [{"lv": level + 1 + 2 * n, "index": n, "enemyName": k, "isBoss": False} for n, k in enumerate(kinds)]
    if index in EXTRA_KINDS:
        out.append({"lv": level + 5, "index": len(out), "enemyName": EXTRA_KINDS[index], "isBoss": False})
    boss = "elderroot" if index == 7 else BOSSES[kinds[0]][0]
    out.append({"lv": level + 9, "index": len(out), "enemyName": boss, "isBoss": True})
    return out


def write_json(path, value):
    text = json.dumps(value, indent=1, ensure_ascii=False)
    # Tile lists on one line each, as Tiled writes them.
    text = re.sub(r'"data": \[[^\]]*\]', lambda m: '"data": [' + ",".join(re.findall(r"\d+", m.group(0))) + "]", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def merge_names(path, names):
    table = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    table.update(names)
    write_json(path, dict(sorted(table.items())))


def main():
    links = neighbours()
    tables = routes(links)
    records = []
    names = population_names()
    for index, (key, _, level, facilities, kind, music) in enumerate(MAPS):
        enemies = enemies_of(index)
        tmj, width = build_map(index, links, enemies, names)
        scene = "map" + str(index)
        write_json(os.path.join(ROOT, "maps", scene + ".tmj"), tmj)
        records.append({
            "index": index, "sceneName": scene, "mapName": key, "Facilities": facilities,
            "respawnPoint": [origin(index)[0] + width / 2, origin(index)[1] + GROUND_TOP, 0], "level": level,
            "eventOrganizer": kind == "town", "npcAlly": TOWN_NPCS.get(index, []), "enemy": enemies,
            "staticNpcCount": len(TOWN_NPCS.get(index, [])), "audioClip": music,
            "linkedMaps": sorted(other for _, other in links[index]), "routeTable": tables[index]})
    write_json(os.path.join(ROOT, "maps", "world.json"), records)
    write_json(os.path.join(ROOT, "settings", "start.json"), {"initmap": START_MAP, "initpos": list(START_POS)})
    merge_names(os.path.join(ROOT, "loc", "en", "map.json"), {m[0]: m[1] for m in MAPS})
    monsters = dict(CREATURES)
    monsters.update({boss: name for boss, name in BOSSES.values()})
    merge_names(os.path.join(ROOT, "loc", "en", "enemy.json"), monsters)


if __name__ == "__main__":
    main()
