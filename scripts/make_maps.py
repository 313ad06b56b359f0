#!/usr/bin/env python3
"""Makes the world's maps from one table: data/maps/world.json (the map
records, with a routing table toward every map) and one Tiled map per record
(data/maps/map<N>.tmj), plus the maps' and monsters' English names.

    python3 scripts/make_maps.py

Every map has solid ground three tiles deep, walls at both ends, its exits
(side exits at the ends, doors standing in the middle for the rest), a sign by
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

# Tile ids (the tileset's colours) by theme.
TILESET = {
    "firstgid": 1, "name": "terrain", "tilewidth": TILE, "tileheight": TILE, "tilecount": 12, "columns": 12,
    "margin": 0, "spacing": 0, "image": "", "imagewidth": TILE * 12, "imageheight": TILE,
    "tiles": [{"id": i, "properties": [{"name": "color", "type": "color", "value": c}]} for i, c in enumerate([
        "#ff6e543a",  # 1 earth
        "#ff5c9a48",  # 2 grass
        "#ff7d7d86",  # 3 stone
        "#ffb59a6a",  # 4 paving
        "#ffdfe8f0",  # 5 snow
        "#ff8a6a3c",  # 6 wood (painted bridges and platforms)
        "#ff3f7fbf",  # 7 water
        "#ffa0303a",  # 8 door frame
        "#ff4a3a52",  # 9 ash
        "#ff9c8466",  # 10 house wall
        "#ff6b3a2e",  # 11 roof
        "#ff2f6b3a",  # 12 bamboo
    ])],
}
EARTH, GRASS, STONE, PAVING, SNOW, WOOD, WATER, DOOR, ASH, WALL, ROOF, BAMBOO = range(1, 13)


def theme(index):
    level = MAPS[index][2]
    kind = MAPS[index][4]
    if kind in ("town", "arena", "court"):
        return PAVING
    if level >= 80:
        return SNOW
    if level >= 70:
        return ASH
    if level >= 30:
        return STONE
    return GRASS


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
    top = theme(index)
    if kind != "wild":
        return [CLOUDS, ("mountains", 40.0, -350, 2.5, None), ("roofs", 25.0, -250, 2.5, None)]
    if top == SNOW:
        return [CLOUDS, ("snowpeaks", 40.0, -350, 2.5, None), ("hills", 25.0, -250, 2.5, "#dde6f2")]
    if top == ASH:
        return [("ashpeaks", 40.0, -350, 2.5, None), ("mountains", 32.0, -300, 2.5, "#8c7274")]
    if top == STONE:
        return [CLOUDS, ("farpeaks", 40.0, -350, 2.5, None), ("mountains", 32.0, -300, 2.5, None)]
    near = ("bamboo", 25.0, -250, 2.5, None) if music == "bamboo" else ("hills", 25.0, -250, 2.5, None)
    return [CLOUDS, ("mountains", 40.0, -350, 2.5, None), near]


def neighbours():
    out = {m: [] for m in range(len(MAPS))}
    for k, (a, b) in enumerate(WAYS):
        out[a].append((k, b))
        out[b].append((k, a))
    return out


def exit_sides(index):
    """The side of each of the map's exits, by way index."""
    sides = {}
    taken = set()
    for way, (a, b) in enumerate(WAYS):
        if index not in (a, b):
            continue
        side = "right" if index == a else "left"
        if side in taken:
            side = "door"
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


def build_map(index, links, enemies, names):
    key, _, level, facilities, kind, _ = MAPS[index]
    exits = sorted(links[index])
    width = 72 + 8 * max(0, len(exits) - 2)
    if kind == "town":
        width += 8
    top = theme(index)
    ground, decor = Grid(width), Grid(width)
    plat, bridge, liquid = Grid(width), Grid(width), Grid(width)
    for x in range(width):
        for y in range(GROUND_TOP):
            ground.set(x, y, top if y == GROUND_TOP - 1 else EARTH)
    for y in range(HEIGHT):
        ground.set(0, y, STONE)
        ground.set(width - 1, y, STONE)

    # Where each exit stands: a way leads out at the right end of its first map
    # and in at the left end of its second; exits beyond those are doors
    # spread over the middle.
    placed = []  # (way index, linked map, x of the line, x of the spawn point)
    sides = exit_sides(index)
    doors = [e for e in exits if sides[e[0]] == "door"]
    for way, other in exits:
        if sides[way] in ("left", "right"):
            left = sides[way] == "left"
            placed.append((way, other, 1.5 if left else width - 1.5, 4.0 if left else width - 4.0))
            # A gate over the way out.
            for gx in ((2, 3) if left else (width - 4, width - 3)):
                for y in range(GROUND_TOP, GROUND_TOP + 6):
                    decor.set(gx, y, DOOR if gx in (2, width - 3) else 0)
            for gx in ((1, 2, 3, 4) if left else (width - 5, width - 4, width - 3, width - 2)):
                decor.set(gx, GROUND_TOP + 6, ROOF)
        else:
            n = doors.index((way, other)) + 1
            x = round(width * n / (len(doors) + 1))
            placed.append((way, other, x + 0.5, x + 3.0))
            for y in range(GROUND_TOP, GROUND_TOP + 5):
                decor.set(x - 1, y, DOOR)
                decor.set(x + 1, y, DOOR)
            for dx in (-1, 0, 1):
                decor.set(x + dx, GROUND_TOP + 5, DOOR)
    door_columns = {int(p[2]) for p in placed}

    # Scenery and the ground's shape, kept clear of the exits.
    def clear_of_exits(x0, x1):
        return all(x1 < c - 5 or x0 > c + 5 for c in door_columns | {1, width - 2})

    if kind == "town":
        for hx in range(10, width - 14, 16):
            if not clear_of_exits(hx - 1, hx + 8):
                continue
            for x in range(hx, hx + 7):
                for y in range(GROUND_TOP, GROUND_TOP + 4):
                    decor.set(x, y, WALL)
                decor.set(x, GROUND_TOP + 4, ROOF)
            for x in range(hx + 1, hx + 6):
                decor.set(x, GROUND_TOP + 5, ROOF)
    else:
        # Bamboo and rocks for the wilds, a pit with a bridge, a pool, platforms.
        for bx in range(7, width - 6, 11):
            if clear_of_exits(bx, bx):
                for y in range(GROUND_TOP, GROUND_TOP + 5 + bx % 3):
                    decor.set(bx, y, BAMBOO)
        pit = width // 3
        if clear_of_exits(pit - 1, pit + 5):
            for x in range(pit, pit + 4):
                for y in (1, 2):
                    ground.clear(x, y)
                bridge.set(x, 1, WOOD)
        pool = 2 * width // 3
        if clear_of_exits(pool - 1, pool + 6) and kind == "wild":
            for x in range(pool, pool + 5):
                for y in (1, 2):
                    ground.clear(x, y)
                liquid.set(x, 1, WATER)
        for px, row, length in ((width // 2 - 3, 3, 6), (width // 2 + 5, 5, 5), (12, 4, 4)):
            if clear_of_exits(px, px + length):
                for x in range(px, px + length):
                    plat.set(x, row, WOOD)
        for x in range(width // 2 - 12, width // 2 - 8):
            if clear_of_exits(x, x):
                ground.set(x, GROUND_TOP, top)

    objects = Objects()
    port_objs, sign_objs = [], []
    ox, oy = origin(index)
    for way, other, x, spw in placed:
        port_objs.append(objects.line(str(way), x, GROUND_TOP, 5, [
            prop("layer", "string", "Port"), prop("trigger", "bool", True), prop("index", "int", way),
            prop("linkMap", "int", other), prop("spwX", "float", ox + spw), prop("spwY", "float", oy + GROUND_TOP)]))
        sign_x = spw + (1.5 if spw < width / 2 else -1.5)
        sign_objs.append(objects.point("sign" + str(way), sign_x, GROUND_TOP, "sign", [prop("portIndex", "int", way)]))
    spawns = [objects.point("spawn" + str(n), width * (n + 1) / 5, GROUND_TOP, "spawn") for n in range(4)]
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
    enemy_objs = court_points(objects, ox) if kind == "court" else enemy_points(enemies, width, objects, ox)
    layers = [
        tile_layer(1, "Ground", ground, [prop("physicsLayer", "string", "Ground"), prop("friction", "float", 1)]),
        tile_layer(2, "Decor", decor),
        tile_layer(3, "TILEMAPPLATFORM", plat, visible=False),
        tile_layer(4, "BRIDGEPLATFORM", bridge, visible=False),
        tile_layer(5, "LIQIDPLATFORM", liquid, [prop("platType", "int", 0)], visible=False),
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
    ]
    npcs = next(layer for layer in layers if layer["name"] == "NPC")
    npcs["objects"] = [objects.point(names[npc], width * (n + 1) / 5 + NPC_STEP_RIGHT, GROUND_TOP, "npc",
                                     [prop("npcIndex", "int", npc)]) for n, npc in enumerate(TOWN_NPCS.get(index, []))]
    # The mission board of a town with one, a little right of the arrival.
    if facilities & BOARD:
        board = objects.point("MissionPanel", 50.0, GROUND_TOP, "missionboard")
        board["id"] = 90
        objects.next_id -= 1
        layers.insert(6, group(90, "MISSIONBOARD", [board]))
    tmj = {"compressionlevel": -1, "width": width, "height": HEIGHT, "tilewidth": TILE, "tileheight": TILE,
           "infinite": False, "orientation": "orthogonal", "renderorder": "right-down", "type": "map",
           "version": "1.10", "tiledversion": "1.10.2", "nextlayerid": 16, "nextobjectid": objects.next_id,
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
# The pool's inside, as build_map digs it (2/3 along, 5 wide); its floor is at 1.
POOL_FLOOR = 1


def pool_slots(width):
    pool = 2 * width // 3
    return [(pool + 1.5, pool + 0.6, pool + 4.4), (pool + 3.5, pool + 0.6, pool + 4.4)]


def enemy_points(enemies, width, objects, ox):
    scale = width / 72
    turns = {}

    def point(name, n, slot, y=GROUND_TOP, scaled=True):
        kind = enemies[n]["enemyName"]
        x, left, right = (v * scale for v in slot) if scaled else slot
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
            for slot in pool_slots(width):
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
