#!/usr/bin/env python3
"""Writes the racer, block, course-piece templates and the level templates.

The geometry lives here as numbers so the levels stay consistent with one another
(stair rise, island sizes, bridge lengths); run it after changing any of them:
    python3 tools/levelcheck/generate_content.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
STEPS = 12          # steps per bridge
RISE = 0.25         # height of one step
RUN = 1.0           # depth of one step
BRIDGE_WIDTH = 1.8
ISLAND_W, ISLAND_D = 16.0, 14.0
COLOURS = [1, 2, 3, 4]


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, position=None, components=None, children=None, rotation=None, scale=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, kind, material, position, scale, rotation=None):
    return obj(name, position, [{"type": "MeshRenderer", "mesh": kind, "material": material}],
               rotation=rotation, scale=scale)


def box(size, center=(0, 0, 0), trigger=False, enabled=True, walkable=False):
    c = {"type": "BoxCollider", "size": list(size), "center": list(center), "isTrigger": trigger}
    if walkable:
        c["walkable"] = True
    if not enabled:
        c["enabled"] = False
    return c


def body(kinematic, **extra):
    return dict({"type": "Rigidbody", "isKinematic": kinematic}, **extra)


# ----------------------------------------------------------------- materials
def materials():
    colours = {
        "BlockDefault": ([0.55, 0.55, 0.58], 0), "BlockDiamond": ([0.2, 0.85, 0.95], 1),
        "BlockGold": ([1.0, 0.85, 0.1], 2), "BlockEmerald": ([0.15, 0.8, 0.3], 3),
        "BlockRedStone": ([0.85, 0.15, 0.12], 4),
        "ArmorDiamond": ([0.2, 0.85, 0.95], 1), "ArmorGold": ([1.0, 0.85, 0.1], 2),
        "ArmorEmerald": ([0.15, 0.8, 0.3], 3), "ArmorRedStone": ([0.85, 0.15, 0.12], 4),
        "Skin": ([0.96, 0.78, 0.62], 0), "Cloth": ([0.25, 0.27, 0.35], 0),
        "Grass": ([0.42, 0.75, 0.35], 0), "Rock": ([0.5, 0.42, 0.35], 0), "Stair": ([0.85, 0.8, 0.7], 0),
        "GatePlus": ([0.2, 0.5, 1.0, 0.55], 0), "GateMinus": ([1.0, 0.3, 0.3, 0.55], 0),
        "Wood": ([0.6, 0.4, 0.2], 0), "Podium": ([0.95, 0.95, 0.97], 0), "Finish": ([1, 1, 1], 0),
    }
    for name, (rgb, mark) in colours.items():
        write(f"resources/materials/{name}.json", {"type": "Material", "color": rgb, "mark": mark})


# ----------------------------------------------------------------- block
def block():
    trails = [obj(f"Trail{i}", (x, 0, 0), [{"type": "TrailRenderer", "time": 0.25, "width": 0.12}])
              for i, x in enumerate((-0.3, 0.3))]
    write("prefabs/Block.json", obj("Block", components=[
        body(True, useGravity=True),
        box((0.8, 0.45, 0.5)),
        {"type": "Block", "defaultM": "materials/BlockDefault", "diamondM": "materials/BlockDiamond",
         "goldM": "materials/BlockGold", "emeraldM": "materials/BlockEmerald",
         "redStoneM": "materials/BlockRedStone"},
    ], children=[mesh("Mesh", "Cube", "materials/BlockDefault", (0, 0, 0), (0.8, 0.45, 0.5))] + trails))


# ----------------------------------------------------------------- racers
def limb(name, pivot, size, material, armour=False):
    """A ragdoll limb: pivot at the joint, the cube hanging below it."""
    drop = -size[1] / 2
    children = [mesh("Mesh", "Cube", material, (0, drop, 0), size)]
    if armour:
        children.append(mesh("Armor", "Cube", "materials/ArmorDiamond", (0, drop, 0),
                             (size[0] + 0.04, size[1] * 0.5, size[2] + 0.04)))
    return obj(name, pivot, [body(True), box(size, (0, drop, 0), enabled=False)], children)


def racer_model(p):
    m = p + "Model"
    model = obj("Model", (0, 0, 0), [{"type": "Animator", "body": m, "leftArm": m + "/ArmL",
                                      "rightArm": m + "/ArmR", "leftLeg": m + "/LegL",
                                      "rightLeg": m + "/LegR"}], children=[
        obj("Torso", (0, 0.7, 0), [body(True), box((0.55, 0.6, 0.32), (0, 0.3, 0), enabled=False)], [
            mesh("Mesh", "Cube", "materials/Cloth", (0, 0.3, 0), (0.55, 0.6, 0.32)),
            mesh("Armor", "Cube", "materials/ArmorDiamond", (0, 0.35, 0), (0.6, 0.45, 0.36)),
        ]),
        obj("Head", (0, 1.3, 0), [body(True), box((0.4, 0.4, 0.4), (0, 0.2, 0), enabled=False)], [
            mesh("Mesh", "Cube", "materials/Skin", (0, 0.2, 0), (0.4, 0.4, 0.4)),
            mesh("Helmet", "Cube", "materials/ArmorDiamond", (0, 0.36, 0), (0.46, 0.14, 0.46)),
        ]),
        limb("ArmL", (-0.36, 1.25, 0), (0.16, 0.55, 0.18), "materials/Skin", armour=True),
        limb("ArmR", (0.36, 1.25, 0), (0.16, 0.55, 0.18), "materials/Skin", armour=True),
        limb("LegL", (-0.14, 0.7, 0), (0.2, 0.7, 0.22), "materials/Cloth", armour=True),
        limb("LegR", (0.14, 0.7, 0), (0.2, 0.7, 0.22), "materials/Cloth", armour=True),
    ])
    return model


ARMOUR = ["Model/Torso/Armor", "Model/Head/Helmet", "Model/ArmL/Armor", "Model/ArmR/Armor",
          "Model/LegL/Armor", "Model/LegR/Armor"]


def racer(name, kind_components, root_body):
    p = name + "/"
    comps = [root_body, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]
    comps += kind_components(p)
    comps += [
        {"type": "Inventory", "container": p + "Stack", "verticalOffset": 0.5,
         "blockPrefab": {"template": "prefabs/Block"}},
        {"type": "CharacterAnimatorController"},
    ]
    children = [
        racer_model(p),
        obj("Pickup", (0, 0, 0), [{"type": "CapsuleCollider", "radius": 0.75, "height": 1.8,
                                   "center": [0, 0.9, 0], "isTrigger": True},
                                  {"type": "SeparateTrigger"}]),
        obj("Stack", (0, 0.55, -0.55)),
        obj("NameTag", (0, 2.3, 0)),
    ]
    write(f"prefabs/{name}.json", obj(name, components=comps, children=children))


def character_fields(p):
    return {"collectTrigger": p + "Pickup", "fallDuration": 1.5, "armorMeshes": [p + a for a in ARMOUR]}


def racers():
    racer("Player", lambda p: [dict({"type": "Player"}, **character_fields(p)),
                               {"type": "RigidbodyTopDownMovement", "moveSpeed": 5, "rotateSpeed": 10}],
          body(False, mass=1, freezeRotation=True))
    racer("Bot", lambda p: [dict({"type": "Bot"}, **character_fields(p)),
                            {"type": "NavMeshAgent", "speed": 4.4, "acceleration": 20, "angularSpeed": 720,
                             "stoppingDistance": 0.1, "radius": 0.4, "height": 1.8}],
          body(True))


# ----------------------------------------------------------------- course pieces
def bridge_step():
    write("prefabs/BridgeStep.json", obj("BridgeStep", components=[
        box((BRIDGE_WIDTH, 2.0, RUN * 0.6), (0, 1.0, 0), trigger=True),
        {"type": "BridgePart", "blockCollider": "BridgeStep/Wall", "blockContainer": "BridgeStep/Container"},
    ], children=[
        mesh("Tread", "Step", "materials/Stair", (0, -RISE / 2, 0), (BRIDGE_WIDTH, RISE, RUN)),
        obj("Container", (0, 0.23, 0)),
        obj("Wall", (0, 0, 0), [box((BRIDGE_WIDTH, 2.0, 0.15), (0, 1.0, RUN * 0.45))], active=False),
    ]))


def bridge():
    length = math.hypot(STEPS * RUN, STEPS * RISE) + 0.8
    slope = math.degrees(math.atan2(RISE, RUN))
    n = (0, math.cos(math.radians(slope)), -math.sin(math.radians(slope)))
    mid = (0, STEPS * RISE / 2, STEPS * RUN / 2)
    ramp_centre = tuple(m - 0.1 * k for m, k in zip(mid, n))
    steps = [{"template": "prefabs/BridgeStep", "name": f"Step{k:02d}",
              "position": [0, (k + 1) * RISE, (k + 0.5) * RUN]} for k in range(STEPS)]
    write("prefabs/Bridge.json", obj("Bridge", components=[
        box((BRIDGE_WIDTH + 0.2, STEPS * RISE + 2.5, STEPS * RUN), (0, STEPS * RISE / 2 + 1, STEPS * RUN / 2),
            trigger=True),
        {"type": "Bridge", "bridgeEnd": "Bridge/End"},
    ], children=[
        obj("Ramp", ramp_centre, [box((BRIDGE_WIDTH, 0.2, length), walkable=True)], rotation=(-slope, 0, 0)),
        obj("End", (0, STEPS * RISE, STEPS * RUN + 0.8)),
    ] + steps))


def fence_gate():
    def wing(name, x, pivot_sign):
        return obj(name, (x, 0, 0), children=[
            mesh("Mesh", "Cube", "materials/Wood", (pivot_sign * BRIDGE_WIDTH / 4, 0.6, 0),
                 (BRIDGE_WIDTH / 2, 1.2, 0.08))])
    write("prefabs/FenceGate.json", obj("FenceGate", components=[
        {"type": "FenceGate", "leftGate": "FenceGate/Left", "rightGate": "FenceGate/Right",
         "rotateOpenAngle": 120, "particles": ["FenceGate/Burst"]},
    ], children=[
        wing("Left", -BRIDGE_WIDTH / 2, 1), wing("Right", BRIDGE_WIDTH / 2, -1),
        obj("Burst", (0, 1, 0), [{"type": "ParticleBurst", "count": 30, "speed": 4, "lifetime": 1.2,
                                  "colors": [[1, 0.9, 0.3, 1], [1, 1, 1, 1]]}]),
    ]))


def gate():
    write("prefabs/Gate.json", obj("Gate", components=[
        box((2.4, 2.4, 0.4), (0, 1.2, 0), trigger=True),
        {"type": "Gate", "operation": 0, "value": 3, "text": "Gate/Label", "collider": "Gate"},
    ], children=[
        mesh("PostL", "Cube", "materials/Wood", (-1.25, 1.2, 0), (0.15, 2.4, 0.15)),
        mesh("PostR", "Cube", "materials/Wood", (1.25, 1.2, 0), (0.15, 2.4, 0.15)),
        mesh("Panel", "Cube", "materials/GatePlus", (0, 1.3, 0), (2.35, 1.9, 0.05)),
        obj("Label", (0, 2.9, 0), [{"type": "WorldText", "text": "+3", "pixelSize": 56}]),
    ]))


SPAWN_COLS, SPAWN_ROWS = 8, 6


def island():
    points = []
    for r in range(SPAWN_ROWS):
        for c in range(SPAWN_COLS):
            x = (c - (SPAWN_COLS - 1) / 2) * 1.8
            z = (r - (SPAWN_ROWS - 1) / 2) * 1.8
            points.append(obj(f"P{r}{c}", (x, 0.23, z)))
    write("prefabs/Island.json", obj("Island", components=[{"type": "Island"}], children=[
        obj("Ground", (0, 0, 0), [box((ISLAND_W, 1.0, ISLAND_D), (0, -0.5, 0), walkable=True)], [
            mesh("Grass", "Cube", "materials/Grass", (0, -0.15, 0), (ISLAND_W, 0.3, ISLAND_D)),
            mesh("Rock", "Cube", "materials/Rock", (0, -1.3, 0), (ISLAND_W - 1, 2.0, ISLAND_D - 1)),
        ]),
        obj("Spawner", (0, 0, 0), [{"type": "BlockSpawner", "blockPrefab": {"template": "prefabs/Block"},
                                    "spawnPoints": ["Island/Spawner/" + p["name"] for p in points],
                                    "spawnableTypes": COLOURS}], points),
    ]))


def finish():
    def column(name, x):
        return obj(name, (x, 0, 2.5), children=[mesh("Mesh", "Cube", "materials/Podium", (0, -3, 0), (1.6, 6, 1.6))])
    write("prefabs/Finish.json", obj("Finish", components=[
        box((ISLAND_W, 3.0, 1.6), (0, 1.5, -5.0), trigger=True),
        {"type": "Finish", "firstPlace": "Finish/First", "secondPlace": "Finish/Second",
         "thirdPlace": "Finish/Third", "cameraPoint": "Finish/CameraPoint", "collider": "Finish",
         "particles": ["Finish/BurstL", "Finish/BurstR"], "finishAnimDuration": 2},
    ], children=[
        obj("Ground", (0, 0, 0), [box((ISLAND_W, 1.0, 12), (0, -0.5, 0), walkable=True)], [
            mesh("Grass", "Cube", "materials/Podium", (0, -0.5, 0), (ISLAND_W, 1.0, 12))]),
        mesh("Line", "Plane", "materials/Finish", (0, 0.02, -5.0), (ISLAND_W, 1, 0.6)),
        column("First", 0), column("Second", -2), column("Third", 2),
        obj("CameraPoint", (0, 5.5, -7), rotation=(22, 0, 0)),
        obj("BurstL", (-4, 0.5, 2), [{"type": "ParticleBurst", "count": 80}]),
        obj("BurstR", (4, 0.5, 2), [{"type": "ParticleBurst", "count": 80}]),
    ]))


def die_zone():
    write("prefabs/DieZone.json", obj("DieZone", components=[
        box((400, 4, 600), (0, 0, 0), trigger=True), {"type": "DieZone"}]))


def camera():
    write("prefabs/MainCamera.json", obj("MainCamera", (0, 9, -7), [
        {"type": "Camera", "fieldOfView": 55},
        {"type": "CameraController", "offset": [0, 9, -7], "smooth": 4, "maxZoom": 2, "blocksForMaxZoom": 20},
    ], rotation=(50, 0, 0)))


# ----------------------------------------------------------------- levels
def level(index, islands_spec, gates):
    """islands_spec: list of bridge x positions per island; gates: (island, x, operation, value)."""
    name = f"Level{index}"
    climb = STEPS * RISE
    gap = STEPS * RUN
    children = []
    for i, bridges in enumerate(islands_spec):
        z = i * (ISLAND_D + gap)
        last = i == len(islands_spec) - 1
        island_children = []
        for j, x in enumerate(bridges):
            b = {"template": "prefabs/Bridge", "name": f"Bridge{j}", "position": [x, 0, ISLAND_D / 2]}
            if j == len(bridges) // 2 and i == 0:
                b["children"] = [{"template": "prefabs/FenceGate", "name": "Fence", "position": [0, RISE, RUN * 0.5],
                                  "overrides": {"FenceGate": {"bridgePart": f"{name}/Island{i}/Bridge{j}/Step00"}}}]
            island_children.append(b)
        for (gi, gx, op, value) in gates:
            if gi == i:
                island_children.append({"template": "prefabs/Gate", "name": f"Gate{len(island_children)}",
                                        "position": [gx, 0, ISLAND_D / 2 - 1.6],
                                        "overrides": {"Gate": {"operation": op, "value": value},
                                                      "Panel:MeshRenderer": {"material": "materials/GatePlus"
                                                                             if op in (0, 2) else
                                                                             "materials/GateMinus"}}})
        node = {"template": "prefabs/Island", "name": f"Island{i}", "position": [0, i * climb, z],
                "children": island_children}
        if not last:
            node["overrides"] = {"Island": {"nextIsland": f"{name}/Island{i + 1}"}}
        children.append(node)
    n = len(islands_spec)
    finish_z = (n - 1) * (ISLAND_D + gap) + ISLAND_D / 2 + gap + 6
    children.append({"template": "prefabs/Finish", "name": "Finish", "position": [0, n * climb, finish_z]})
    children.append({"template": "prefabs/DieZone", "name": "DieZone", "position": [0, -14, finish_z / 2]})
    for k, x in enumerate((-4.5, -1.5, 1.5, 4.5)):
        kind = "Player" if k == 1 else "Bot"
        r = {"template": f"prefabs/{kind}", "name": f"{kind}{k}", "position": [x, 0, -ISLAND_D / 2 + 1.2]}
        if kind == "Bot":
            r["overrides"] = {"Bot": {"currentIsland": f"{name}/Island0"}}
        children.append(r)
    write(f"levels/{name}.json", obj(name, (0, 0, 0), children=children))


def main():
    materials()
    block()
    racers()
    bridge_step()
    bridge()
    fence_gate()
    gate()
    island()
    finish()
    die_zone()
    camera()
    level(1, [[-5, 0, 5], [-5, 5], [-4, 4]], [(0, -5, 0, 3), (1, 5, 2, 2)])
    level(2, [[-5, 0, 5], [-5, 0, 5], [-4.5, 4.5]], [(0, 0, 0, 4), (1, -5, 1, 3), (1, 5, 2, 2)])
    level(3, [[-5, 5], [-5, 0, 5], [-5, 0, 5], [-4, 4]],
          [(0, 5, 0, 3), (1, 0, 2, 2), (2, -5, 3, 2), (2, 5, 0, 5)])


if __name__ == "__main__":
    main()
