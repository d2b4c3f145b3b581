#!/usr/bin/env python3
"""Writes the stage scenes and the plain stage table from one short text per stage.

    python3 tools/make_stages.py              # from the repository root
    python3 tools/make_stages.py --out DIR    # the scenes into DIR/Stages instead (checks)

Each `content-src/Stages/Stage_NNNN.txt` holds the course length and one line per item, by
its distance from the start (z, metres). `#` starts a comment. Gate values read `x2`, `+5`,
`-5` or `/2`; key=value options follow the positional values.

    length 130
    15 single +10                       one gate across the road
    32 double x2 +5                     left half, right half
    30 sliding x2 speed=2 len=4         a narrow gate sliding across the road
    42 block 1.5 down=3                 a fixed obstacle at x, taking `down` Levels
    40 mover 0 down=5 speed=2.5 len=5   an obstacle starting at x, sliding on a rail across the middle of the road
    22 coins -1.5 3                     three coins at x, 2 m apart
    70 zombies 40 len=6 n=28            a zombie group of Level 40 over 6 m, 28 zombies
    138 boss 200                        the boss, past the goal where the vehicle stops
    theme autumn                        the world it is set in (THEMES below; meadow if none)
"""
import argparse
import json
import pathlib
import random
import sys

sys.dont_write_bytecode = True  # the import below would leave a cache in the sources

import make_course
from make_course import ROAD_WIDTH, WHITE, comp, mesh, write

SOURCES = pathlib.Path(__file__).resolve().parents[1] / "content-src" / "Stages"
TABLE = pathlib.Path(__file__).resolve().parents[1] / "content-src" / "MasterData" / "StageData.json"
GATE_TYPES = {"x": 0, "+": 1, "-": 2, "/": 3}
COIN_SPACING = 2
# The worlds a stage is set in, chosen by its source's `theme` line (meadow when there is none).
# Each has its props beside the road (model, share of the places, smallest and largest size,
# clear strip off the road's edge, tint), the colour of the verges along the road's edges, the
# Atmosphere's sky, haze and ground, and the sun's colour, strength, ambient and angle
# (game/stage/StageWorld.h). One object per kind draws all of a stage's copies at once; trees
# stand further off, so they never hide the road. A world changes nothing of the course.
THEMES = {
    "meadow": {"scenery": [("Tree", "Models/Tree.glb", 0.5, 0.8, 1.3, 4.0, WHITE),
                           ("Bush", "Models/Bush.glb", 0.3, 0.7, 1.2, 1.2, WHITE),
                           ("Rock", "Models/Rock.glb", 0.2, 0.6, 1.4, 1.5, WHITE)],
               "edge": "#D8CC9C", "sky": "#4F93E0", "horizon": "#D4E6F2", "ground": "#79B455",
               "fog": (45, 230), "light": "#FFFFFF", "intensity": 1.1, "ambient": "#6F7C94",
               "ambientGround": "#55524A", "sun": (42, -40, 0)},
    "autumn": {"scenery": [("Tree", "Models/AutumnTree.glb", 0.5, 0.8, 1.3, 4.0, WHITE),
                           ("Bush", "Models/AutumnBush.glb", 0.3, 0.7, 1.2, 1.2, WHITE),
                           ("Rock", "Models/Rock.glb", 0.2, 0.6, 1.4, 1.5, "#D8C8B8")],
               "edge": "#8A5A34", "sky": "#6E9BC9", "horizon": "#F0DAB8", "ground": "#B8923E",
               "fog": (40, 210), "light": "#FFE0B0", "intensity": 1.05, "ambient": "#7C6E68",
               "ambientGround": "#6A4F33", "sun": (30, -62, 0)},
    "desert": {"scenery": [("Cactus", "Models/Cactus.glb", 0.45, 0.8, 1.3, 2.0, WHITE),
                           ("Rock", "Models/Rock.glb", 0.4, 0.7, 1.8, 1.5, "#E8B888"),
                           ("Bush", "Models/Bush.glb", 0.15, 0.5, 0.9, 1.2, "#D0B070")],
               "edge": "#C08A50", "sky": "#4FA3EA", "horizon": "#F7E9CA", "ground": "#E2C48A",
               "fog": (50, 240), "light": "#FFF2D8", "intensity": 1.25, "ambient": "#8E8A88",
               "ambientGround": "#8A7350", "sun": (62, -20, 0)},
    "snow": {"scenery": [("Tree", "Models/SnowPine.glb", 0.55, 0.8, 1.3, 4.0, WHITE),
                         ("Bush", "Models/SnowBush.glb", 0.25, 0.7, 1.2, 1.2, WHITE),
                         ("Rock", "Models/Rock.glb", 0.2, 0.6, 1.4, 1.5, "#C8D6E4")],
             "edge": "#A8BCCC", "sky": "#8DB3DA", "horizon": "#E6EDF3", "ground": "#EDF2F6",
             "fog": (30, 180), "light": "#EAF2FF", "intensity": 1.0, "ambient": "#8894AA",
             "ambientGround": "#9AA6B4", "sun": (24, -28, 0)},
    "dusk": {"scenery": [("Tree", "Models/Tree.glb", 0.5, 0.8, 1.3, 4.0, "#8C80AA"),
                         ("Bush", "Models/Bush.glb", 0.3, 0.7, 1.2, 1.2, "#8C80AA"),
                         ("Rock", "Models/Rock.glb", 0.2, 0.6, 1.4, 1.5, "#A090A8")],
             "edge": "#4A3E58", "sky": "#2E2A5C", "horizon": "#F08A5D", "ground": "#506A4C",
             "fog": (35, 200), "light": "#FFB07A", "intensity": 0.95, "ambient": "#5A4E78",
             "ambientGround": "#3A3030", "sun": (14, -70, 0)},
}
EDGE_WIDTH = 0.6  # metres of verge on each side of the road
SCENERY_SPACING = 3.5  # metres between places along each side, on average
SCENERY_BEHIND, SCENERY_BEYOND = 15, 160  # metres before the start and past the goal
POND_RADIUS, POND_CLEAR, POND_Z = 5.0, 2.5, 28  # metres; the pond's near edge off the road
# The road runs on past the goal into the haze, so it meets the horizon instead of ending.
ROAD_BEHIND, ROAD_BEYOND = 10, 200
OPTIONS = {"sliding": {"speed", "len"}, "block": {"down"}, "mover": {"down", "speed", "len"},
           "zombies": {"len", "n"}}


def number(text):
    value = float(text)
    return int(value) if value.is_integer() and "." not in text else value


def gate_value(text):
    if text[0] not in GATE_TYPES:
        raise ValueError(f"gate value {text!r} must start with x, +, - or /")
    return GATE_TYPES[text[0]], number(text[1:])


def item(z, kind, args, options):
    """The course entries of one source line: (z, template, component, fields, node values)."""
    unknown = set(options) - OPTIONS.get(kind, set())
    if unknown:
        raise ValueError(f"{kind} takes no option {', '.join(sorted(unknown))}")
    opt = lambda key, default=None: number(options[key]) if key in options else default
    if kind == "single":
        t, v = gate_value(args[0])
        return [(z, "Templates/GateSingle", "GateSingle", dict(_gateType=t, _calcValue=v), {})]
    if kind == "double":
        (tl, vl), (tr, vr) = gate_value(args[0]), gate_value(args[1])
        return [(z, "Templates/GateDouble", "GateDouble",
                 dict(_gateTypeL=tl, _calcValueL=vl, _gateTypeR=tr, _calcValueR=vr), {})]
    if kind == "sliding":
        t, v = gate_value(args[0])
        return [(z, "Templates/GateSingleMove", "GateSingleMove",
                 dict(_gateType=t, _calcValue=v, _moveSpeed=opt("speed", 2), _moveLength=opt("len", 4)),
                 {})]
    if kind == "block":
        return [(z, "Templates/Obstacle", "ObstacleBase", dict(_downLevel=opt("down", 5)),
                 {"position": [number(args[0]), 0, z]})]
    if kind == "mover":
        return [(z, "Templates/ObstacleMove", "ObstacleMove",
                 dict(_downLevel=opt("down", 5), _moveSpeed=opt("speed", 2.5), _moveLength=opt("len", 5)),
                 {"position": [number(args[0]), 0, z]})]
    if kind == "coins":
        x, count = number(args[0]), int(args[1]) if len(args) > 1 else 1
        return [(z + COIN_SPACING * i, "Templates/ItemCoin", None, {}, {"position": [x, 0, z + COIN_SPACING * i]})
                for i in range(count)]
    if kind == "zombies":
        return [(z, "Templates/ZombieGroup", "ZombieGroup",
                 dict(_level=number(args[0]), _areaLength=opt("len", 6), _number=opt("n", 28)), {})]
    if kind == "boss":
        return [(z, "Templates/Boss", "BossUnit", dict(_level=number(args[0])), {})]
    raise ValueError(f"unknown item {kind!r}")


def parse(path):
    length, theme, course = None, "meadow", []
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        try:
            if words[0] == "length":
                length = number(words[1])
                continue
            if words[0] == "theme":
                if words[1] not in THEMES:
                    raise ValueError(f"theme must be one of {', '.join(THEMES)}")
                theme = words[1]
                continue
            args = [w for w in words[2:] if "=" not in w]
            options = dict(w.split("=", 1) for w in words[2:] if "=" in w)
            course += item(number(words[0]), words[1], args, options)
        except (IndexError, ValueError) as e:
            sys.exit(f"{path}:{lineno}: {e}")
    if length is None:
        sys.exit(f"{path}: no length line")
    return length, theme, course


def pond_place(number_):
    """Where the stage's pond lies: on a side and a little way down the road, so it is seen from
    the start; its own generator leaves the props' draws as they were."""
    rng = random.Random(number_ * 7919 + 1)
    side = rng.choice((-1, 1))
    return (side * (ROAD_WIDTH / 2 + POND_CLEAR + POND_RADIUS), round(POND_Z + rng.random() * 20, 2))


def in_pond(x, z, pond):
    return (x - pond[0]) ** 2 + (z - pond[1]) ** 2 < (POND_RADIUS + 1.5) ** 2


def scenery(number_, length, pond, kinds):
    """The props of one stage, the same for the same stage number: a place every few metres on
    each side, a few metres off the road's edge and further out, of a kind drawn by its share;
    none stands in the pond."""
    rng = random.Random(number_)
    placements = {name: [] for name, *_ in kinds}
    for side in (-1, 1):
        z = -SCENERY_BEHIND
        while z < length + SCENERY_BEYOND:
            pick, acc = rng.random(), 0
            for name, _, share, small, large, clear, _ in kinds:
                acc += share
                if pick < acc:
                    break
            x = side * (ROAD_WIDTH / 2 + clear + rng.random() ** 1.5 * 16)
            place = [round(x, 2), 0, round(z, 2), round(rng.random() * 360, 1),
                     round(small + rng.random() * (large - small), 2)]
            if not in_pond(x, z, pond):
                placements[name].append(place)
            z += SCENERY_SPACING * (0.5 + rng.random())
    return {"name": "Scenery", "children": [
        {"name": name, "components": [comp("MeshFilter", _mesh=model),
                                      # Their shade would fall on the far ground, which takes none.
                                      comp("InstancedMeshRenderer", _castShadows=False, _color=tint,
                                           _placements=placements[name])]}
        for name, model, *_, tint in kinds]}


def world(theme, length):
    """The stage's StageWorld and its verges: a strip of the world's colour along each edge."""
    t = THEMES[theme]
    fields = dict(_theme=theme, _skyColor=t["sky"], _horizonColor=t["horizon"], _groundColor=t["ground"],
                  _fogStart=t["fog"][0], _fogEnd=t["fog"][1], _lightColor=t["light"],
                  _lightIntensity=t["intensity"], _ambientColor=t["ambient"],
                  _ambientGroundColor=t["ambientGround"], _sunAngles=list(t["sun"]))
    span = length + ROAD_BEYOND + ROAD_BEHIND
    verges = [{"name": f"Verge{side}", "position": [sign * (ROAD_WIDTH + EDGE_WIDTH) / 2, -0.02,
                                                     (length + ROAD_BEYOND - ROAD_BEHIND) / 2],
               "scale": [EDGE_WIDTH, 0.06, span],
               "components": [comp("MeshFilter", _mesh="Cube"),
                              comp("MeshRenderer", _materials=[{"color": t["edge"]}], _castShadows=False)]}
              for side, sign in (("L", -1), ("R", 1))]
    return {"name": "World", "components": [comp("StageWorld", **fields)], "children": verges}


def stage(number_, length, theme, course):
    pond = pond_place(number_)
    children = [{"name": "StartPoint", "components": [comp("EventPoint", _eventType=0)]},
                {"name": "GoalPoint", "position": [0, 0, length],
                 "components": [comp("EventPointGoal", _eventType=1)],
                 "children": [mesh("GoalLine", "Cube", "#FFFFFF", (0, 0.02, 0), (ROAD_WIDTH, 0.04, 0.6))]},
                {"template": "Templates/Road", "position": [0, -0.05, (length + ROAD_BEYOND - ROAD_BEHIND) / 2],
                 "scale": [ROAD_WIDTH, 0.1, length + ROAD_BEYOND + ROAD_BEHIND]},
                scenery(number_, length, pond, THEMES[theme]["scenery"]),
                world(theme, length)]
    children.append({"template": "Templates/Pond", "position": [pond[0], 0.03, pond[1]],
                     "scale": [POND_RADIUS, 1, POND_RADIUS]})
    for i, (z, template, kind, fields, extra) in enumerate(course):
        node = {"template": template, "name": f"{template.split('/')[-1]}_{i:02d}", "position": [0, 0, z]}
        node.update(extra)
        if kind and fields:
            node["components"] = [comp(kind, **fields)]
        children.append(node)
    write(f"Stages/Stage_{number_:04d}.scene", {"objects": [
        {"name": "Stage", "tag": "GameController", "components": [comp("StageManager")],
         "children": children}]})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=pathlib.Path, help="write the scenes under this directory, not content/")
    args = parser.parse_args()
    if args.out:
        make_course.ROOT = args.out
    sources = sorted(SOURCES.glob("Stage_*.txt"))
    numbers = [int(p.stem.split("_")[1]) for p in sources]
    if numbers != list(range(1, len(numbers) + 1)):
        sys.exit(f"stage sources must be numbered 1..N without gaps, found {numbers}")
    for n, path in zip(numbers, sources):
        stage(n, *parse(path))
    if not args.out:  # the table has its own check (StageTable.MatchesItsSource)
        TABLE.write_text("[\n" + ",\n".join(f'  {{"_id": {n}}}' for n in numbers) + "\n]\n", encoding="utf-8")


if __name__ == "__main__":
    main()
