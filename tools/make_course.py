#!/usr/bin/env python3
"""Writes the course content: vehicle, gate, obstacle, item and road templates, their
animations, the player and gate tuning and the road texture. The stage scenes come from
make_stages.py.

    python3 tools/make_course.py   # from the repository root
"""
import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1] / "content"
ROAD_WIDTH = 7.5
WHITE = "#FFFFFF"  # models carry their own colours (content-src/Models)


def write(rel, doc):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def mesh(name, primitive, colour, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), **extra):
    node = {"name": name, "position": list(position), "scale": list(scale), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "fields": {"_mesh": primitive}},
                           {"type": "MeshRenderer", "fields": {"_materials": [{"color": colour}]}}]}
    node.update(extra)
    return node


def comp(type_, **fields):
    return {"type": type_, "fields": fields}


def ref(id_):
    return {"ref": id_}


# ---- road texture: asphalt with a dashed centre line and solid edges -------------------------

def road_png(w=32, h=64):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            c = (70, 74, 84)
            if x < 2 or x >= w - 2:
                c = (235, 235, 235)
            elif abs(x - w // 2) <= 0 and y < h // 2:
                c = (245, 205, 70)
            row += bytes(c) + b"\xff"
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- tuning ---------------------------------------------------------------------------------

def tuning():
    write("Parameters/PlayerParameter.asset", {"type": "PlayerParameter", "fields": {
        "_moveLimit": 3.0, "_moveSpeed": 8.0, "_cameraMoveLimit": 1.5, "_goalStopDuration": 1.0,
        "_slowDownDuration": 0.15, "_evolutionLevels": [20, 60, 150]}})
    write("Parameters/GateParameter.asset", {"type": "GateParameter", "fields": {
        "_plusGateColor": "#3FA9F5B0", "_minusGateColor": "#F5533FB0"}})


# ---- animations -----------------------------------------------------------------------------

def animations():
    write("Animations/PlayerIdle.anim", {"length": 1.2, "loop": True, "curves": [
        {"path": "", "property": "localPosition", "interpolation": "smooth",
         "keys": [[0, 0, 0, 0], [0.6, 0, 0.06, 0], [1.2, 0, 0, 0]]}]})
    write("Animations/PlayerEvolution.anim", {"length": 0.3, "loop": False, "curves": [
        {"path": "", "property": "localScale", "interpolation": "smooth",
         "keys": [[0, 1, 1, 1], [0.1, 0.6, 1.4, 0.6], [0.3, 1, 1, 1]]}],
        # The flash frame: the body shows its new form at the peak of the squash.
        "events": [{"time": 0.1, "name": "SwapBody"}]})
    write("Animations/PlayerBody.controller", {
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Animations/PlayerIdle.anim", "loop": True},
                   {"name": "Evolution", "clip": "Animations/PlayerEvolution.anim"}],
        "transitions": [{"from": "Evolution", "to": "Idle", "hasExitTime": True, "exitTime": 1,
                         "duration": 0.1}]})
    for k in range(len(FORMS)):
        write(f"Animations/Form{k}.controller", {
            "defaultState": "Idle",
            "states": [{"name": "Idle", "loop": True, "clip": {"from": f"Models/Form{k}.glb#Idle"}}]})
    write("Animations/GateThrough.anim", {"length": 0.3, "loop": False, "curves": [
        {"path": "Wall", "property": "localScale", "keys": [[0, 1, 1, 1], [0.3, 1.3, 0, 1]]},
        {"path": "Label", "property": "active", "interpolation": "step", "keys": [[0, 1], [0.1, 0]]},
        # The frame flashes gold as the vehicle passes and is white again when the clip ends.
        {"path": "Frame", "property": "color1", "keys": [[0, 1, 1, 1, 1], [0.06, 1, 0.84, 0.3, 1],
                                                        [0.3, 1, 1, 1, 1]]}]})
    write("Animations/Gate.controller", {
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Through", "clip": "Animations/GateThrough.anim"}]})


# ---- vehicle --------------------------------------------------------------------------------

FORMS = [  # body scale, blade count, gun barrels, laser (as content-src/Models/_vehicle.py)
    (1.00, 0, 1, False),
    (1.20, 2, 1, False),
    (1.40, 2, 2, True),
    (1.65, 4, 3, True),
]
MUZZLE_Y = 1.2  # low enough that the shots' descent meets the zombies within the fire area


def gun(fid, name, kind, type_, muzzles):
    """A gun node of a form with one muzzle per (x, z); the shots leave from the muzzles."""
    gid = f"{fid}{name.lower()}"
    ids = [f"{gid}muzzle{i}" for i in range(len(muzzles))]
    return {"id": gid, "name": name,
            "components": [comp(kind, _parameter="Parameters/WeaponParameter", _type=type_,
                                _muzzles=[ref(m) for m in ids])],
            "children": [{"id": m, "name": f"Muzzle{i}", "position": [x, MUZZLE_Y, z]}
                         for i, (m, (x, z)) in enumerate(zip(ids, muzzles))]}


def form(k):
    s, blades, barrels, laser = FORMS[k]
    length, width = 2.0 * s, 1.2 * s
    fid = f"form{k}"
    # The look is one skinned model (content-src/Models/_vehicle.py) playing its idle clip.
    children = [{"name": "Model", "components": [
        comp("SkinnedMeshRenderer", _model=f"Models/Form{k}.glb"),
        comp("Animator", _controller=f"Animations/Form{k}.controller")]}]
    blade_ids = []
    for i in range(blades):
        side = -1 if i % 2 == 0 else 1
        z = length * 0.5 + (0.15 if i < 2 else -0.5 * length)
        bid = f"{fid}blade{i}"
        blade_ids.append(ref(bid))
        # The model draws the saw; this node is where it cuts.
        children.append({"id": bid, "name": f"Blade{i}", "layer": "Player",
                         "position": [side * (width * 0.5 + 0.25), 0.35 * s, z],
                         "scale": [0.5, 0.08, 0.6 * s], "rotation": [0, 0, 0],
                         "components": [comp("BoxCollider"), comp("Attack")]})
    children.append({"id": f"{fid}front", "name": "FrontPoint", "position": [0, 0.4 * s, length * 0.5]})
    front = length * 0.5 + 0.1
    children.append(gun(fid, "NormalGun", "GunBase", 0,
                        [((i - (barrels - 1) / 2) * 0.4 * s, front) for i in range(barrels)]))
    guns = dict(_normalGun=ref(f"{fid}normalgun"))
    if laser:
        children.append(gun(fid, "LaserGun", "GunLaser", 1, [(0, front + 0.1)]))
        guns["_laserGun"] = ref(f"{fid}lasergun")
    return {"id": fid, "name": f"Form{k}", "active": k == 0, "layer": "Player",
            "components": [comp("CarUnit", _frontPoint=ref(f"{fid}front"), _cutterAttacks=blade_ids,
                                **guns)],
            "children": children}


def vehicle():
    body = {"id": "body", "name": "Body",
            "components": [comp("Animator", _controller="Animations/PlayerBody.controller"),
                           comp("PlayerModel", _animator=ref("body"),
                                _carUnits=[ref(f"form{k}") for k in range(len(FORMS))])],
            "children": [form(k) for k in range(len(FORMS))]}
    # World labels and their frames share sorting order 1, so they paint back to front by
    # distance; each frame lies just behind its label. They and the gauge are on the Label
    # layer, which the result screen takes out of the game camera.
    label = {"id": "levelText", "name": "LevelText", "layer": "Label", "position": [0, 3.0, 0],
             "components": [comp("TextMesh", _text="0$", _fontSize=9, _color="#FFFFFF", _sortingOrder=1)],
             "children": [{"id": "levelFrame", "name": "Frame", "layer": "Label", "position": [0, 0, 0.02],
                           "components": [comp("SpriteRenderer", _color="#000000A0", _drawMode=1,
                                               _size=[1.5, 1], _sortingOrder=1)]}]}
    gauge = {"id": "gauge", "name": "LevelUpGauge", "layer": "Label", "position": [0, 2.3, 0],
             "components": [comp("LevelUpGauge", _playerParameter="Parameters/PlayerParameter",
                                 _model=ref("body"), _progressBar=ref("gaugeBar"))],
             "children": [
                 {"name": "Back", "layer": "Label", "position": [0, 0, 0.02], "components": [comp(
                     "SpriteRenderer", _color="#1B1F2AC0", _drawMode=1, _size=[2.75, 0.3], _sortingOrder=1)]},
                 # Pivot at the bar's left end: the sprite is centred, so the child sits at -w/2.
                 {"id": "gaugeBar", "name": "Bar", "layer": "Label", "position": [0, 0, 0], "components": [comp(
                     "SpriteRenderer", _color="#7BD65B", _drawMode=1, _size=[2.65, 0.22], _sortingOrder=2)]}]}
    root = {"id": "player", "name": "Player", "tag": "Player", "layer": "Player",
            "components": [
                comp("Rigidbody", _isKinematic=True, _useGravity=False),
                comp("BoxCollider", _size=[1.2, 1.0, 2.0], _center=[0, 0.5, 0]),
                comp("PlayerManager", _playerParameter="Parameters/PlayerParameter",
                     _weaponParameter="Parameters/WeaponParameter", _model=ref("body"),
                     _levelUpGauge=ref("gauge"), _effectAddLevelParent=ref("addLevel"),
                     _levelText=ref("levelText"), _levelTextFrame=ref("levelFrame"))],
            "children": [body, label, gauge, {"id": "addLevel", "name": "EffectAddLevelParent",
                                              "position": [0, 3.8, 0]}]}
    write("Templates/Player.prefab", {"root": root})


# ---- gates ----------------------------------------------------------------------------------

def gate_model(id_, name, x, width):
    return {"id": id_, "name": name, "position": [x, 0, 0],
            "components": [comp("Animator", _controller="Animations/Gate.controller"),
                           comp("GateModel", _parameter="Parameters/GateParameter", _animator=ref(id_),
                                _text=ref(id_ + "Label"), _wallSpriteRenderer=ref(id_ + "Wall"),
                                _throughEffect=ref(id_ + "Sparks"))],
            "children": [
                {"id": id_ + "Wall", "name": "Wall", "position": [0, 1.5, 0], "components": [comp(
                    "SpriteRenderer", _color="#FFFFFFB0", _drawMode=1, _size=[width - 0.2, 2.8],
                    _writeDepth=True)]},
                {"id": id_ + "Label", "name": "Label", "layer": "Label", "position": [0, 1.6, -0.05], "components": [comp(
                    "TextMesh", _text="", _fontSize=12, _color="#FFFFFF", _sortingOrder=1)]},
                mesh("PostL", "Models/GatePost.glb", WHITE, (-width / 2, 0, 0)),
                mesh("PostR", "Models/GatePost.glb", WHITE, (width / 2, 0, 0)),
                frame_mesh(width),
                {"template": "Templates/Effects/GateSparks", "id": id_ + "Sparks", "name": "Sparks",
                 "active": False, "position": [0, 1.2, 0]}]}


def frame_mesh(width):
    """The top bar; the "Through" clip flashes its colour through the MaterialColorChanger."""
    node = mesh("Frame", "Models/GateFrame.glb", WHITE, (0, 2.95, 0), (width, 1, 1))
    node["components"].append(comp("MaterialColorChanger"))
    return node


def gate_root(name, kind, width, fields, models):
    return {"root": {"id": "gate", "name": name, "tag": "Gate", "layer": "Gate",
                     "components": [comp("BoxCollider", _isTrigger=True, _size=[width, 3.0, 0.4],
                                         _center=[0, 1.5, 0]),
                                    comp(kind, _parameter="Parameters/GateParameter", _collider=ref("gate"),
                                         **fields)],
                     "children": models}}


def gates():
    write("Templates/GateSingle.prefab", gate_root(
        "GateSingle", "GateSingle", ROAD_WIDTH, dict(_model=ref("model"), _gateType=1, _calcValue=10),
        [gate_model("model", "Model", 0, ROAD_WIDTH)]))
    half = ROAD_WIDTH / 2
    write("Templates/GateDouble.prefab", gate_root(
        "GateDouble", "GateDouble", ROAD_WIDTH,
        dict(_modelL=ref("modelL"), _modelR=ref("modelR"), _gateTypeL=0, _calcValueL=2,
             _gateTypeR=2, _calcValueR=5),
        [gate_model("modelL", "ModelL", -half / 2, half), gate_model("modelR", "ModelR", half / 2, half)]))
    write("Templates/GateSingleMove.prefab", gate_root(
        "GateSingleMove", "GateSingleMove", 3.0,
        dict(_model=ref("model"), _gateType=0, _calcValue=2, _moveSpeed=2, _startMove=1,
             _moveCenter=0, _moveLength=4),
        [gate_model("model", "Model", 0, 3.0)]))


# ---- obstacles and items --------------------------------------------------------------------

def obstacles():
    # The block keeps the collider's size; the model is drawn at its own, the same size.
    block = {"id": "block", "name": "Block", "layer": "Obstacle", "position": [0, 0.6, 0],
             "scale": [2.0, 1.2, 0.6], "rotation": [0, 0, 0],
             "components": [comp("BoxCollider", _isTrigger=True)]}
    write("Templates/Obstacle.prefab", {"root": {
        "name": "Obstacle", "tag": "Obstacle", "layer": "Obstacle",
        "components": [comp("ObstacleBase", _collider=ref("block"), _downLevel=5)],
        "children": [block, mesh("Model", "Models/Obstacle.glb", WHITE)]}})
    # The mover's scale is its collider's size; its model undoes it and stands on the rail's top.
    size = (1.6, 1.2, 0.6)
    mover = {"id": "mover", "name": "Mover", "layer": "Obstacle", "position": [0, 0.6, 0],
             "scale": list(size), "rotation": [0, 0, 0],
             "components": [comp("BoxCollider", _isTrigger=True)],
             "children": [mesh("Model", "Models/ObstacleMover.glb", WHITE, (0, -0.5 + 0.08 / size[1], 0),
                               tuple(1 / s for s in size))]}
    # The rail's own x-scale is range × 0.18, so its model, 1 long, is stretched 1 / 0.18.
    rail = {"id": "rail", "name": "Rail", "position": [0, 0.05, 0], "children": [
        mesh("Beam", "Models/ObstacleRail.glb", WHITE, (0, 0, 0), (1 / 0.18, 1, 1))]}
    write("Templates/ObstacleMove.prefab", {"root": {
        "name": "ObstacleMove", "tag": "Obstacle", "layer": "Obstacle",
        "components": [comp("ObstacleMove", _collider=ref("mover"), _downLevel=5, _moveObject=ref("mover"),
                            _rail=ref("rail"), _moveSpeed=2.5, _startMove=1, _moveCenter=0,
                            _moveLength=5)],
        "children": [rail, mover]}})


def items():
    coin = mesh("Coin", "Models/Coin.glb", WHITE, (0, 0.8, 0))
    get_coin = 3  # GameSe::GetCoin
    write("Templates/ItemCoin.prefab", {"root": {
        "name": "ItemCoin", "tag": "Item", "layer": "Item",
        "components": [comp("SphereCollider", _isTrigger=True, _radius=0.5, _center=[0, 0.8, 0]),
                       comp("ItemBase", _type=0, _value=1, _getSe=get_coin)],
        "children": [coin]}})


def road():
    (ROOT / "Textures").mkdir(parents=True, exist_ok=True)
    (ROOT / "Textures/Road.png").write_bytes(road_png())
    write("Templates/Road.prefab", {"root": {
        "id": "road", "name": "Road", "scale": [ROAD_WIDTH, 0.1, 10],
        "components": [comp("MeshFilter", _mesh="Cube"),
                       comp("MeshRenderer", _materials=[{"color": "#5B6270"},
                                                       {"color": "#FFFFFF", "mainTexture": "Textures/Road.png"}],
                            _castShadows=False),
                       comp("Road", _meshRenderer=ref("road"))]}})


# ---- scenery --------------------------------------------------------------------------------

def pond():
    """Water beside the road, its facets heaving (PolyWave) in mesh units of a radius-1 disc."""
    write("Templates/Pond.prefab", {"root": {
        "name": "Pond",
        "components": [comp("MeshFilter", _mesh="Models/Pond.glb"),
                       comp("MeshRenderer", _materials=[{"color": WHITE}], _castShadows=False),
                       comp("PolyWave", waveHeight=0.07, waveFrequency=0.35, waveLength=0.5)]}})


if __name__ == "__main__":
    tuning()
    animations()
    vehicle()
    gates()
    obstacles()
    items()
    road()
    pond()
