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
"""
import argparse
import json
import pathlib
import random
import sys

sys.dont_write_bytecode = True  # the import below would leave a cache in the sources

import make_course
from make_course import ROAD_WIDTH, comp, mesh, write

SOURCES = pathlib.Path(__file__).resolve().parents[1] / "content-src" / "Stages"
TABLE = pathlib.Path(__file__).resolve().parents[1] / "content-src" / "MasterData" / "StageData.json"
GATE_TYPES = {"x": 0, "+": 1, "-": 2, "/": 3}
COIN_SPACING = 2
# Props beside the road: model, share of the places, smallest and largest size. One object per
# kind draws all of a stage's copies at once.
# Each kind keeps a clear strip of its own beside the road's edge (trees stand further off, so
# they never hide the road).
SCENERY = [("Tree", "Models/Tree.glb", 0.5, 0.8, 1.3, 4.0), ("Bush", "Models/Bush.glb", 0.3, 0.7, 1.2, 1.2),
           ("Rock", "Models/Rock.glb", 0.2, 0.6, 1.4, 1.5)]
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
    length, course = None, []
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        try:
            if words[0] == "length":
                length = number(words[1])
                continue
            args = [w for w in words[2:] if "=" not in w]
            options = dict(w.split("=", 1) for w in words[2:] if "=" in w)
            course += item(number(words[0]), words[1], args, options)
        except (IndexError, ValueError) as e:
            sys.exit(f"{path}:{lineno}: {e}")
    if length is None:
        sys.exit(f"{path}: no length line")
    return length, course


def pond_place(number_):
    """Where the stage's pond lies: on a side and a little way down the road, so it is seen from
    the start; its own generator leaves the props' draws as they were."""
    rng = random.Random(number_ * 7919 + 1)
    side = rng.choice((-1, 1))
    return (side * (ROAD_WIDTH / 2 + POND_CLEAR + POND_RADIUS), round(POND_Z + rng.random() * 20, 2))


def in_pond(x, z, pond):
    return (x - pond[0]) ** 2 + (z - pond[1]) ** 2 < (POND_RADIUS + 1.5) ** 2


def scenery(number_, length, pond):
    """The props of one stage, the same for the same stage number: a place every few metres on
    each side, a few metres off the road's edge and further out, of a kind drawn by its share;
    none stands in the pond."""
    rng = random.Random(number_)
    placements = {name: [] for name, *_ in SCENERY}
    for side in (-1, 1):
        z = -SCENERY_BEHIND
        while z < length + SCENERY_BEYOND:
            pick, acc = rng.random(), 0
            for name, _, share, small, large, clear in SCENERY:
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
                                      comp("InstancedMeshRenderer", _castShadows=False,
                                           _placements=placements[name])]}
        for name, model, *_ in SCENERY]}


def stage(number_, length, course):
    pond = pond_place(number_)
    children = [{"name": "StartPoint", "components": [comp("EventPoint", _eventType=0)]},
                {"name": "GoalPoint", "position": [0, 0, length],
                 "components": [comp("EventPointGoal", _eventType=1)],
                 "children": [mesh("GoalLine", "Cube", "#FFFFFF", (0, 0.02, 0), (ROAD_WIDTH, 0.04, 0.6))]},
                {"template": "Templates/Road", "position": [0, -0.05, (length + ROAD_BEYOND - ROAD_BEHIND) / 2],
                 "scale": [ROAD_WIDTH, 0.1, length + ROAD_BEYOND + ROAD_BEHIND]},
                scenery(number_, length, pond)]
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
