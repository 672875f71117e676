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
RISE = 0.25         # height of one step
RUN = 1.0           # depth of one step
BRIDGE_WIDTH = 2.6  # two racers pass on a bridge: the nav corridor is this less an agent radius each side
ISLAND_W, ISLAND_D = 16.0, 14.0
# Kerbs along island edges and bridge sides: taller than a racer's capsule is round at the
# foot (0.4 m), so a held stick slides along them instead of riding up; solid but not
# walkable, so the nav mesh, eroded an agent radius in from the edges, never reaches them.
RAIL_HEIGHT = 0.6
# A bridge's sides stand higher: a racer waiting at a step it cannot build, squeezed between
# the step's wall, a side and a bot walking by, is pushed up, not through.
BRIDGE_RAIL_HEIGHT = 1.1
RAIL_THICKNESS = 0.2
RAIL_DEPTH = 0.3  # down the side of the grass and below the ramp, so no gap shows under it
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
    # Racer colours carry an emission slot for the step flash; blocks also carry the face mark.
    racer_colours = {
        "BlockDefault": ([0.5, 0.5, 0.5, 1], 0), "BlockDiamond": ([0, 1, 1, 1], 1),
        "BlockGold": ([1, 0.92156863, 0.015686275, 1], 2), "BlockEmerald": ([0, 1, 0, 1], 3),
        "BlockRedStone": ([1, 0, 0, 1], 4),
        "ArmorDiamond": ([0.1, 0.8, 0.85, 1], None), "ArmorGold": ([0.95, 0.8, 0.1, 1], None),
        "ArmorEmerald": ([0.1, 0.75, 0.2, 1], None), "ArmorRedStone": ([0.85, 0.1, 0.1, 1], None),
    }
    for name, (rgba, mark) in racer_colours.items():
        m = {"type": "Material", "color": rgba, "emissionColor": [0, 0, 0, 1], "emission": False}
        if mark is not None:
            m["mark"] = mark
        write(f"resources/materials/{name}.json", m)
    course = {
        "Skin": [0.96, 0.78, 0.62], "Cloth": [0.25, 0.27, 0.35], "Grass": [0.42, 0.75, 0.35],
        "Rock": [0.5, 0.42, 0.35], "Stair": [0.85, 0.8, 0.7], "GatePlus": [0.2, 0.5, 1.0, 0.55],
        "GateMinus": [1.0, 0.3, 0.3, 0.55], "Wood": [0.6, 0.4, 0.2], "Podium": [0.95, 0.95, 0.97],
        "Finish": [1, 1, 1], "Banner": [0.9, 0.2, 0.25], "Kerb": [0.93, 0.9, 0.84],
        "FinishGround": [0.95, 0.95, 0.97], "FinishLine": [1, 1, 1],
        # Scenery beside the course; each theme paints them.
        "scenery/Leaves": [0.3, 0.62, 0.3], "scenery/Trunk": [0.45, 0.3, 0.18], "scenery/Stone": [0.6, 0.6, 0.6],
        "scenery/Cloud": [1, 1, 1], "scenery/Water": [0.3, 0.55, 0.8],
    }
    for name, rgb in course.items():
        write(f"resources/materials/{name}.json", {"type": "Material", "color": rgb, "mark": 0})


# ----------------------------------------------------------------- block
def block():
    trails = [obj(f"Trail{i}", (x, 0, 0), [{"type": "TrailRenderer", "time": 0.25, "width": 0.12}])
              for i, x in enumerate((-0.3, 0.3))]
    write("prefabs/Block.json", obj("Block", components=[
        body(True, useGravity=True),
        # Low, so a loose block of another colour is stepped over rather than walked into.
        box((0.8, 0.12, 0.5), (0, -0.165, 0)),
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


def racer_model(p, mounts=False):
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
        ] + ([hat_mount()] if mounts else [])),
        limb("ArmL", (-0.36, 1.25, 0), (0.16, 0.55, 0.18), "materials/Skin", armour=True),
        limb("ArmR", (0.36, 1.25, 0), (0.16, 0.55, 0.18), "materials/Skin", armour=True),
        limb("LegL", (-0.14, 0.7, 0), (0.2, 0.7, 0.22), "materials/Cloth", armour=True),
        limb("LegR", (0.14, 0.7, 0), (0.2, 0.7, 0.22), "materials/Cloth", armour=True),
    ])
    return model


def hat_mount():
    """Where a worn hat's pieces go, on the helmet's top: drawn only, off until worn."""
    def piece(i):
        m = mesh(f"Piece{i}", "Cube", "materials/Cloth", (0, 0, 0), (0.1, 0.1, 0.1))
        m["components"][0]["enabled"] = False
        return m
    return obj("Hat", (0, 0.43, 0), children=[piece(i) for i in range(4)])


def wardrobe(p):
    """The worn items on the player: the hat mount, the cloth under the armour, a trail."""
    return {"type": "Wardrobe", "catalogue": "Cosmetics", "hat": p + "Model/Head/Hat",
            "cloth": [p + "Model/Torso/Mesh", p + "Model/LegL/Mesh", p + "Model/LegR/Mesh"],
            "trail": p + "Trail"}


def trail_mount():
    return obj("Trail", (0, 0.12, -0.2), [{"type": "TrailRenderer", "enabled": False}])


ARMOUR = ["Model/Torso/Armor", "Model/Head/Helmet", "Model/ArmL/Armor", "Model/ArmR/Armor",
          "Model/LegL/Armor", "Model/LegR/Armor"]


def player_marks(p):
    """Drawn only, no colliders: a disc in the player's colour under its feet all race, and
    the first level's arrow to the bridge to take (flat on the ground, pointing along +z)."""
    def shadowless(name, kind, position, scale, rotation=None):
        m = mesh(name, kind, "materials/Finish", position, scale, rotation)
        m["components"][0]["castShadows"] = False
        return m
    ring = shadowless("Ring", "Cylinder", (0, 0.03, 0), (1.5, 0.02, 1.5))
    ring["components"].append({"type": "PlayerRing"})
    arrow = obj("Arrow", (0, 0, 0), [{"type": "BridgeArrow", "shape": p + "Arrow/Shape"}], [
        obj("Shape", (0, 0, 0), children=[
            shadowless("Shaft", "Cube", (0, 0.05, -0.2), (0.22, 0.03, 0.7)),
            shadowless("Head", "Cube", (0, 0.05, 0.2), (0.45, 0.03, 0.45), rotation=(0, 45, 0)),
        ]),
    ])
    return [ring, arrow]


def player_feedback(p):
    """The player's own pickups felt: the stack's pop and the "+N" of pickups in a row, shown
    beside it (over the head it met the name tag and the stack's number)."""
    components = [{"type": "StackPop"}, {"type": "PickupCombo", "label": p + "Combo"}]
    label = obj("Combo", (1.9, 0.4, 0), [{"type": "WorldText", "text": "", "color": [1, 0.95, 0.55, 1], "pixelSize": 56}])
    return components, [label]


def racer(name, kind_components, root_body, marks=lambda p: [], feedback=lambda p: ([], []), mounts=False):
    p = name + "/"
    comps = [root_body, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]
    comps += kind_components(p)
    comps += [
        {"type": "Inventory", "container": p + "Stack", "verticalOffset": 0.5,
         "blockPrefab": {"template": "prefabs/Block"}},
        {"type": "CharacterAnimatorController"},
        {"type": "SquashStretch", "model": p + "Model"},
    ]
    feedback_components, feedback_children = feedback(p)
    comps += feedback_components
    if mounts:
        comps.append(wardrobe(p))
    children = [
        racer_model(p, mounts),
        # Reaches below the feet: loose blocks are low, and an agent walks a little above the ground.
        obj("Pickup", (0, 0, 0), [{"type": "CapsuleCollider", "radius": 0.75, "height": 1.8,
                                   "center": [0, 0.5, 0], "isTrigger": True},
                                  {"type": "SeparateTrigger"}]),
        obj("Stack", (0, 0.55, -0.55)),
        obj("NameTag", (0, 2.3, 0)),
    ] + marks(p) + feedback_children + ([trail_mount()] if mounts else [])
    write(f"prefabs/{name}.json", obj(name, components=comps, children=children))


def character_fields(p, fall_duration):
    return {"collectTrigger": p + "Pickup", "fallDuration": fall_duration, "armorMeshes": [p + a for a in ARMOUR]}


# A bot bumping into the player falls on a tie; getting up quickly keeps it in the race.
BOT_FALL_SECONDS = 0.7


def racers():
    racer("Player", lambda p: [dict({"type": "Player"}, **character_fields(p, 1.5)),
                               {"type": "RigidbodyTopDownMovement", "moveSpeed": 5, "rotateSpeed": 10}],
          body(False, mass=1, freezeRotation=True), player_marks, player_feedback, mounts=True)
    racer("Bot", lambda p: [dict({"type": "Bot"}, **character_fields(p, BOT_FALL_SECONDS)),
                            {"type": "NavMeshAgent", "speed": 5.0, "acceleration": 40, "angularSpeed": 720,
                             "stoppingDistance": 0.1, "radius": 0.4, "height": 1.8}],
          body(True))


# ----------------------------------------------------------------- course pieces
def rail(name, centre, size, rotation=None):
    return obj(name, centre, [box(size)], [mesh("Mesh", "Cube", "materials/Kerb", (0, 0, 0), size)],
               rotation=rotation)


def bridge_step():
    write("prefabs/BridgeStep.json", obj("BridgeStep", components=[
        box((BRIDGE_WIDTH, 2.0, RUN * 0.6), (0, 1.0, 0), trigger=True),
        {"type": "BridgePart", "blockCollider": "BridgeStep/Wall", "blockContainer": "BridgeStep/Container"},
    ], children=[
        mesh("Tread", "Step", "materials/Stair", (0, -RISE / 2, 0), (BRIDGE_WIDTH, RISE, RUN)),
        obj("Container", (0, 0.23, 0)),
        obj("Wall", (0, 0, 0), [box((BRIDGE_WIDTH, 2.0, 0.15), (0, 1.0, RUN * 0.45))], active=False),
    ]))


def bridge(steps):
    """A staircase of `steps` steps; the ramp under the treads is what the nav mesh walks."""
    name = f"Bridge{steps}"
    length = math.hypot(steps * RUN, steps * RISE) + 0.8
    slope = math.degrees(math.atan2(RISE, RUN))
    n = (0, math.cos(math.radians(slope)), -math.sin(math.radians(slope)))
    mid = (0, steps * RISE / 2, steps * RUN / 2)
    ramp_centre = tuple(m - 0.1 * k for m, k in zip(mid, n))
    # The sides run just outside the walkway from the island edge to the next island's edge
    # and a little on, so their sloping ends leave no gap at either end.
    side_length = math.hypot(steps * RUN, steps * RISE) + 2 * RAIL_THICKNESS
    side_lift = (BRIDGE_RAIL_HEIGHT - RAIL_DEPTH) / 2
    sides = [rail(f"Rail{side}", (sign * (BRIDGE_WIDTH + RAIL_THICKNESS) / 2, mid[1] + side_lift * n[1],
                                  mid[2] + side_lift * n[2]),
                  (RAIL_THICKNESS, BRIDGE_RAIL_HEIGHT + RAIL_DEPTH, side_length), rotation=(-slope, 0, 0))
             for side, sign in (("L", -1), ("R", 1))]
    treads = [{"template": "prefabs/BridgeStep", "name": f"Step{k:02d}",
               "position": [0, (k + 1) * RISE, (k + 0.5) * RUN]} for k in range(steps)]
    write(f"prefabs/{name}.json", obj(name, components=[
        box((BRIDGE_WIDTH + 0.2, steps * RISE + 2.5, steps * RUN), (0, steps * RISE / 2 + 1, steps * RUN / 2),
            trigger=True),
        {"type": "Bridge", "bridgeEnd": f"{name}/End"},
    ], children=[
        obj("Ramp", ramp_centre, [box((BRIDGE_WIDTH, 0.2, length), walkable=True)], rotation=(-slope, 0, 0)),
        obj("End", (0, steps * RISE, steps * RUN + 0.8)),
    ] + sides + treads))


def fence_gate():
    # Hinged just inside the side kerbs and opening a right angle, so an open wing lies along
    # its kerb rather than swinging through it.
    inset, thickness = 0.06, 0.08
    width = BRIDGE_WIDTH / 2 - inset

    def wing(name, x, pivot_sign):
        return obj(name, (x, 0, 0), children=[
            mesh("Mesh", "Cube", "materials/Wood", (pivot_sign * width / 2, 0.6, 0), (width, 1.2, thickness))])
    write("prefabs/FenceGate.json", obj("FenceGate", components=[
        {"type": "FenceGate", "leftGate": "FenceGate/Left", "rightGate": "FenceGate/Right",
         "rotateOpenAngle": 90, "particles": ["FenceGate/Burst"]},
    ], children=[
        wing("Left", -BRIDGE_WIDTH / 2 + inset, 1), wing("Right", BRIDGE_WIDTH / 2 - inset, -1),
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


SPAWN_SPACING = 2.2
SPAWN_ROWS = 4


def island(per_colour):
    """An island dealing `per_colour` blocks of each racer colour: scarce blocks make every
    racer, bot or player, come back for more, so a bot's list order costs it little."""
    name = f"Island{per_colour * len(COLOURS)}"
    cols = per_colour * len(COLOURS) // SPAWN_ROWS
    points = []
    for r in range(SPAWN_ROWS):
        for c in range(cols):
            x = (c - (cols - 1) / 2) * SPAWN_SPACING
            z = (r - (SPAWN_ROWS - 1) / 2) * SPAWN_SPACING - 1.0
            points.append(obj(f"P{r}{c}", (x, 0.23, z)))
    write(f"prefabs/{name}.json", obj(name, components=[{"type": "Island"}], children=[
        obj("Ground", (0, 0, 0), [box((ISLAND_W, 1.0, ISLAND_D), (0, -0.5, 0), walkable=True)], [
            mesh("Grass", "Cube", "materials/Grass", (0, -0.15, 0), (ISLAND_W, 0.3, ISLAND_D)),
            mesh("Rock", "Cube", "materials/Rock", (0, -1.3, 0), (ISLAND_W - 1, 2.0, ISLAND_D - 1)),
        ]),
        obj("Spawner", (0, 0, 0), [{"type": "BlockSpawner", "blockPrefab": {"template": "prefabs/Block"},
                                    "spawnPoints": [f"{name}/Spawner/" + p["name"] for p in points],
                                    "spawnableTypes": COLOURS}], points),
    ]))
    return name


def finish():
    column_z, line_z, banner_y, banner_h, banner_d = 2.5, -5.0, 6.2, 1.2, 0.3

    def column(name, x, label_colour, children=()):
        # Turned to face the course: the racers placed on it look back at the camera and the light.
        # The name label over the racer's head rides up with it.
        label = obj("Name", (0, 2.15, 0), [{"type": "WorldText", "text": "", "pixelSize": 40, "color": label_colour}])
        return obj(name, (x, 0, column_z), rotation=(0, 180, 0),
                   children=[mesh("Mesh", "Cube", "materials/Podium", (0, -3, 0), (1.6, 6, 1.6)), label, *children])
    # Over the winner's head: it rides up with the winner's column.
    confetti = obj("Celebration", (0, 2.5, 0), [
        {"type": "PodiumCelebration", "confetti": ["Finish/First/Celebration", "Finish/First/Celebration/Gold"]},
        {"type": "ParticleBurst", "count": 160, "speed": 7, "lifetime": 3, "size": 0.18,
         # Apart from the racers' four colours, so the confetti is never read as a racer.
         "colors": [[1, 1, 1, 1], [1, 0.35, 0.8, 1], [1, 0.55, 0.1, 1], [0.6, 0.4, 1, 1]]},
    ], [obj("Gold", (0, 1, 0), [{"type": "ParticleBurst", "count": 60, "speed": 5, "lifetime": 2.5, "size": 0.22,
                                 "colors": [[1, 0.7, 0.25, 1]]}])])
    # The camera glides over the arch (a metre above its banner) and then stays between the
    # arch and the podium, far enough from the banner's face that its near plane never reaches it.
    clearance = banner_y + banner_h / 2 + 1.0
    in_front_of_arch = column_z - (line_z + banner_d / 2) - 0.45
    write("prefabs/Finish.json", obj("Finish", components=[
        box((ISLAND_W, 3.0, 1.6), (0, 1.5, line_z), trigger=True),
        {"type": "Finish", "firstPlace": "Finish/First", "secondPlace": "Finish/Second",
         "thirdPlace": "Finish/Third",
         "nameLabels": ["Finish/First/Name", "Finish/Second/Name", "Finish/Third/Name"],
         "cameraPoint": "Finish/CameraPoint", "cameraClearance": clearance, "collider": "Finish",
         "particles": ["Finish/BurstL", "Finish/BurstR"], "finishAnimDuration": 2},
    ], children=[
        obj("Ground", (0, 0, 0), [box((ISLAND_W, 1.0, 12), (0, -0.5, 0), walkable=True)], [
            mesh("Grass", "Cube", "materials/FinishGround", (0, -0.5, 0), (ISLAND_W, 1.0, 12))]),
        mesh("Line", "Plane", "materials/FinishLine", (0, 0.02, line_z), (ISLAND_W, 1, 0.6)),
        # Where the camera parks for the result: PodiumFraming keeps the winner large in the band
        # above the result page's title, with the lower places while they fit.
        obj("CameraPoint", (0, 3, -4.0), [{"type": "PodiumFraming",
                                           "places": ["Finish/First", "Finish/Second", "Finish/Third"],
                                           "maxDistance": round(in_front_of_arch, 3)}],
            rotation=(10, 0, 0)),
        column("First", 0, [1, 0.84, 0.29, 1], [confetti]),
        column("Second", -2, [1, 1, 1, 1]),
        column("Third", 2, [1, 1, 1, 1]),
        obj("BurstL", (-4, 0.5, 2), [{"type": "ParticleBurst", "count": 80}]),
        obj("BurstR", (4, 0.5, 2), [{"type": "ParticleBurst", "count": 80}]),
        # Tall enough to be seen from the first islands; behind the camera at the podium.
        mesh("PostL", "Cube", "materials/Podium", (-ISLAND_W / 2 + 0.4, 3, line_z), (0.5, 6, 0.5)),
        mesh("PostR", "Cube", "materials/Podium", (ISLAND_W / 2 - 0.4, 3, line_z), (0.5, 6, 0.5)),
        mesh("Banner", "Cube", "materials/Banner", (0, banner_y, line_z), (ISLAND_W, banner_h, banner_d)),
        obj("Sign", (0, 7.6, line_z), [{"type": "WorldText", "text": "FINISH", "pixelSize": 44}]),
    ]))


def die_zone():
    write("prefabs/DieZone.json", obj("DieZone", components=[
        box((400, 4, 600), (0, 0, 0), trigger=True), {"type": "DieZone"}]))


def camera():
    write("prefabs/MainCamera.json", obj("MainCamera", (0, 12.5, -4.5), [
        {"type": "Camera", "fieldOfView": 55, "minHorizontalFieldOfView": 45},
        {"type": "CameraController", "offset": [0, 12.5, -4.5], "frameWideScreens": True,
         "wideOffset": [0, 7.5, -6.5], "wideRotation": [31, 0, 0], "smooth": 4, "maxZoom": 2, "blocksForMaxZoom": 20},
        {"type": "CameraShake"},
    ], rotation=(44, 0, 0)))


# ----------------------------------------------------------------- themes and scenery
# Each level's look: sky, haze and the colours of the course's shared materials. The ground
# stays clear of the racers' four colours (cyan, yellow, green, red), so a racer and its blocks
# stand out on every level. Levels take the themes in turn: no two neighbours share one, the
# last and the first included (ten levels, five themes).
def palette(grass, rock, stair, kerb, finish_ground, banner, leaves, trunk, stone, cloud, water):
    return {"Grass": grass, "Rock": rock, "Stair": stair, "Kerb": kerb, "FinishGround": finish_ground,
            "Podium": finish_ground, "FinishLine": [1, 1, 1], "Banner": banner, "scenery/Leaves": leaves,
            "scenery/Trunk": trunk, "scenery/Stone": stone, "scenery/Cloud": cloud, "scenery/Water": water}


THEMES = [
    ("Meadow", {"skyTop": [0.36, 0.6, 0.95], "skyHorizon": [0.84, 0.92, 1.0], "fogColor": [0.82, 0.9, 1.0],
                "fogStart": 60, "fogEnd": 220},
     palette([0.42, 0.75, 0.35], [0.5, 0.42, 0.35], [0.85, 0.8, 0.7], [0.93, 0.9, 0.84], [0.95, 0.95, 0.97],
             [0.9, 0.2, 0.25], [0.24, 0.55, 0.26], [0.45, 0.3, 0.18], [0.62, 0.6, 0.58], [1, 1, 1],
             [0.3, 0.55, 0.8]), ("Tree", "Rock")),
    ("Dunes", {"skyTop": [0.3, 0.52, 0.86], "skyHorizon": [1.0, 0.87, 0.7], "fogColor": [0.98, 0.86, 0.7],
               "fogStart": 50, "fogEnd": 190},
     palette([0.87, 0.7, 0.52], [0.7, 0.42, 0.28], [0.96, 0.9, 0.8], [0.62, 0.36, 0.24], [0.98, 0.93, 0.84],
             [0.2, 0.45, 0.75], [0.36, 0.58, 0.32], [0.55, 0.4, 0.25], [0.78, 0.52, 0.36], [1, 0.96, 0.9],
             [0.25, 0.62, 0.7]), ("Cactus", "Rock")),
    ("Dusk", {"skyTop": [0.2, 0.22, 0.48], "skyHorizon": [0.98, 0.62, 0.5], "fogColor": [0.88, 0.6, 0.58],
              "fogStart": 45, "fogEnd": 170},
     palette([0.5, 0.46, 0.66], [0.34, 0.3, 0.42], [0.94, 0.88, 0.82], [0.82, 0.72, 0.8], [0.92, 0.88, 0.94],
             [0.95, 0.55, 0.2], [0.44, 0.3, 0.55], [0.32, 0.24, 0.28], [0.46, 0.42, 0.52], [1.0, 0.82, 0.78],
             [0.35, 0.3, 0.55]), ("Tree", "Rock")),
    ("Frost", {"skyTop": [0.42, 0.58, 0.85], "skyHorizon": [0.9, 0.94, 0.98], "fogColor": [0.88, 0.92, 0.97],
               "fogStart": 40, "fogEnd": 160},
     palette([0.9, 0.93, 0.97], [0.5, 0.6, 0.72], [0.72, 0.56, 0.42], [0.6, 0.72, 0.85], [0.86, 0.9, 0.96],
             [0.3, 0.35, 0.8], [0.18, 0.38, 0.34], [0.4, 0.3, 0.24], [0.7, 0.78, 0.86], [1, 1, 1],
             [0.55, 0.7, 0.85]), ("Pine", "Rock")),
    ("Highland", {"skyTop": [0.5, 0.58, 0.7], "skyHorizon": [0.84, 0.86, 0.88], "fogColor": [0.8, 0.83, 0.86],
                  "fogStart": 35, "fogEnd": 140},
     palette([0.45, 0.56, 0.42], [0.36, 0.37, 0.42], [0.86, 0.83, 0.78], [0.62, 0.6, 0.58], [0.88, 0.88, 0.9],
             [0.55, 0.2, 0.45], [0.2, 0.4, 0.26], [0.36, 0.28, 0.22], [0.55, 0.55, 0.58], [0.95, 0.96, 0.98],
             [0.32, 0.45, 0.55]), ("Pine", "Rock")),
]


def themes():
    for name, sky, colours, _ in THEMES:
        write(f"resources/themes/{name}.json", dict({"type": "LevelTheme"}, **sky, palette=[
            {"material": f"materials/{m}", "color": c} for m, c in colours.items()]))


def scenery_pieces():
    """Drawn only: no colliders, so nothing of them is walkable, solid or on the nav mesh."""
    def piece(name, parts):
        write(f"prefabs/scenery/{name}.json", obj(name, children=parts))

    def part(name, kind, material, position, scale, rotation=None, shadows=True):
        m = mesh(name, kind, f"materials/{material}", position, scale, rotation)
        if not shadows:
            m["components"][0]["castShadows"] = False
        return m
    # Round parts are few: a sphere is 768 triangles, lit and fogged per vertex.
    piece("Tree", [part("Trunk", "Cylinder", "scenery/Trunk", (0, 0.8, 0), (0.35, 0.8, 0.35)),
                   part("Crown", "Sphere", "scenery/Leaves", (0, 2.4, 0), (2.1, 2.0, 2.1))])
    piece("Pine", [part("Trunk", "Cylinder", "scenery/Trunk", (0, 0.5, 0), (0.3, 0.5, 0.3)),
                   part("Low", "Cube", "scenery/Leaves", (0, 1.4, 0), (1.8, 1.0, 1.8), (0, 45, 0)),
                   part("Mid", "Cube", "scenery/Leaves", (0, 2.3, 0), (1.3, 0.9, 1.3), (0, 20, 0)),
                   part("Top", "Cube", "scenery/Leaves", (0, 3.1, 0), (0.7, 0.8, 0.7), (0, 45, 0))])
    piece("Cactus", [part("Stem", "Cylinder", "scenery/Leaves", (0, 1.3, 0), (0.5, 1.3, 0.5)),
                     part("ArmL", "Cylinder", "scenery/Leaves", (-0.45, 1.5, 0), (0.3, 0.45, 0.3)),
                     part("ArmR", "Cylinder", "scenery/Leaves", (0.45, 1.9, 0), (0.3, 0.4, 0.3))])
    piece("Rock", [part("Big", "Cube", "scenery/Stone", (0, 0.4, 0), (1.4, 1.0, 1.1), (8, 25, 5)),
                   part("Small", "Cube", "scenery/Stone", (0.9, 0.2, 0.5), (0.6, 0.5, 0.6), (0, 50, 10))])
    piece("Islet", [part("Ground", "Cube", "Grass", (0, -0.3, 0), (5, 0.6, 5)),
                    part("Under", "Cube", "Rock", (0, -1.4, 0), (4, 1.6, 4)),
                    part("Root", "Cube", "Rock", (0, -2.6, 0), (2.2, 1.2, 2.2), (0, 30, 0))])
    piece("Cloud", [part("Left", "Sphere", "scenery/Cloud", (-1.6, 0, 0.3), (6, 1.8, 4), shadows=False),
                    part("Right", "Sphere", "scenery/Cloud", (2.2, -0.1, -0.3), (4.4, 1.5, 3.2), shadows=False)])
    # No mesh: the sea is drawn with the sky, in the pixels the course leaves, hazed per pixel.
    write("prefabs/scenery/Water.json",
          obj("Water", components=[{"type": "SeaSurface", "material": "materials/scenery/Water"}]))


# Islets float beside each island, well outside its kerbs (the camera follows a racer at most
# 8 m off the middle, from behind and above, so none comes between it and the racer); clouds
# drift below the course and the water lies far beneath, under the haze.
ISLET_X = ISLAND_W / 2 + 6.5
WATER_DEPTH = 45


def scenery(level_name, theme, island_places, finish_z):
    name, _, _, (plant, rock) = theme
    pieces = []

    def place(kind, position, rotation=0):
        pieces.append({"template": f"prefabs/scenery/{kind}", "name": f"{kind}{len(pieces):02d}",
                       "position": [round(v, 3) for v in position], "rotation": [0, rotation, 0]})
    for i, (y, z) in enumerate(island_places):
        for side in (-1, 1):
            # Alternate sides sit a little ahead or behind, so the islets do not line up.
            x, iz = side * (ISLET_X + (i % 2) * 1.5), z + side * (2.5 if i % 2 else -1.5)
            iy = y - 1.5 - ((i + (side > 0)) % 3) * 0.8
            place("Islet", (x, iy, iz), 15 * i * side)
            place(plant, (x - side * 0.8, iy, iz + 0.9), 40 * i)
            if (i + (side > 0)) % 2:
                place(plant, (x + side * 1.1, iy, iz - 1.2), 70 * i + 20)
            else:
                place(rock, (x + side * 1.0, iy, iz - 1.0), 35 * i)
        place("Cloud", ((-1) ** i * 6, y - 9, z + ISLAND_D / 2 + 3), 20 * i)
        place("Cloud", ((-1) ** (i + 1) * 16, y - 6, z - 2), 30 * i)
    place("Water", (0, -WATER_DEPTH, finish_z / 2))
    return obj("Scenery", components=[{"type": "CourseTheme", "theme": f"themes/{name}"}], children=pieces)


# ----------------------------------------------------------------- levels
ADD, SUB, MUL, DIV = 0, 1, 2, 3


class Isle:
    """One island of a level: the step count of the bridges leaving it, their x positions,
    the bridge carrying a fence gate, and gates as (x, distance in from the bridge edge, op, value)."""

    def __init__(self, steps, bridges, fence=0, gates=()):
        self.steps, self.bridges, self.fence, self.gates = steps, bridges, fence, list(gates)


def edge_rails(arriving, leaving):
    """Kerbs round one island, open where a bridge meets it: `arriving` are the x of the bridges
    coming up to its south edge, `leaving` those of its own bridges on the north edge. Each
    opening is a bridge's walkway and its two side kerbs, which close it on either hand."""
    half_w, half_d, t = ISLAND_W / 2, ISLAND_D / 2, RAIL_THICKNESS
    y, h = (RAIL_HEIGHT - RAIL_DEPTH) / 2, RAIL_HEIGHT + RAIL_DEPTH

    def along(name, z, openings):
        cuts = sorted((x - BRIDGE_WIDTH / 2 - t, x + BRIDGE_WIDTH / 2 + t) for x in openings)
        # Into the corners, over the ends of the east and west kerbs.
        pieces, start = [], -half_w - t
        for lo, hi in cuts + [(half_w + t, half_w + t)]:
            if lo > start:
                pieces.append((start, lo))
            start = max(start, hi)
        return [rail(f"{name}{k}", ((a + b) / 2, y, z), (b - a, h, t)) for k, (a, b) in enumerate(pieces)]

    sides = [rail(name, (sign * (half_w + t / 2), y, 0), (t, h, ISLAND_D + 2 * t))
             for name, sign in (("West", -1), ("East", 1))]
    return obj("Rails", (0, 0, 0), children=sides + along("South", -half_d - t / 2, arriving) +
               along("North", half_d + t / 2, leaving))


# The player starts at the south kerb towards the west (nearer the corner its camera frames
# sky). The first island's blocks lie north, between the player and the bridges and clear
# of wherever the player's first runs take it (`first_island_points`); the bots start in the
# south-east corner, away from them. Level1's slow bots start in the north-east corner, its
# blocks on the island's regular grid.
PLAYER_START = (-ISLAND_W / 2 + 2.4, -ISLAND_D / 2 + 0.6)
BOT_STARTS = [(ISLAND_W / 2 - 0.8, -ISLAND_D / 2 + 0.8), (ISLAND_W / 2 - 0.8, -ISLAND_D / 2 + 2.6),
              (ISLAND_W / 2 - 2.6, -ISLAND_D / 2 + 0.8)]
SLOW_BOT_STARTS = [(ISLAND_W / 2 - 0.8, ISLAND_D / 2 - 0.8), (ISLAND_W / 2 - 0.8, ISLAND_D / 2 - 2.6),
                   (ISLAND_W / 2 - 2.6, ISLAND_D / 2 - 0.8)]


# How far a racer at full speed (5 m/s) walks in the first two seconds, and how close to
# those first runs a block may lie: a bot carrying one stays within its pickup reach (0.75 m)
# of the blocks, and touches the player 0.8 m apart (two capsules), with half a metre to spare.
FIRST_RUN = 10.0
FIRST_RUN_CLEARANCE = 0.75 + 0.8 + 0.5
# Closer than elsewhere: that much of the first island is clear of the runs.
FIRST_SPACING = 1.6
# How far a first block keeps from a gate's middle, across and along it: a block fetched
# from beside a gate leaves the fetching racer out of it.
GATE_CLEARANCE = (2.0, 1.2)


def first_runs():
    """Where a player holding the stick straight from Start passes in its first two seconds,
    every 0.1 m, for each of the eight ways: a kerb stops the part of a run going into it, and
    the rest slides along."""
    lo_x, hi_x = -ISLAND_W / 2 + 0.4, ISLAND_W / 2 - 0.4
    lo_z, hi_z = -ISLAND_D / 2 + 0.4, ISLAND_D / 2 - 0.4
    points = []
    for k in range(8):
        dx, dz = math.sin(k * math.pi / 4), math.cos(k * math.pi / 4)
        x, z = PLAYER_START
        for _ in range(int(FIRST_RUN / 0.1)):
            x, z = min(max(x + 0.1 * dx, lo_x), hi_x), min(max(z + 0.1 * dz, lo_z), hi_z)
            points.append((x, z))
    return points


def clear_of_first_runs(a, b, runs):
    """Whether the walk from a to b keeps clear of every point of the first runs."""
    ab = (b[0] - a[0], b[1] - a[1])
    length2 = ab[0] ** 2 + ab[1] ** 2
    for x, z in runs:
        t = max(0.0, min(1.0, ((x - a[0]) * ab[0] + (z - a[1]) * ab[1]) / length2)) if length2 else 0.0
        if math.hypot(x - a[0] - t * ab[0], z - a[1] - t * ab[1]) < FIRST_RUN_CLEARANCE:
            return False
    return True


def first_island_points(count, isle):
    """Spawn points for the first island where bots walk at full speed: the spawn grid's
    lattice nearest the island's north side, ahead of the player, each taken only if it keeps
    out of the gates and the walks from it to those taken before and to the foot of every
    bridge keep clear of the player's first runs. A bot carries a block only on such walks (it
    sets off for a bridge once it holds all of its colour), so none meets the player there
    before two seconds are up."""
    half_w, half_d = ISLAND_W / 2 - 1.0, ISLAND_D / 2 - 1.0
    xs = [half_w - k * FIRST_SPACING for k in range(int(2 * half_w / FIRST_SPACING) + 1)]
    zs = [half_d - k * FIRST_SPACING for k in range(int(2 * half_d / FIRST_SPACING) + 1)]
    runs = first_runs()
    feet = [(x, ISLAND_D / 2) for x in isle.bridges]
    gates = [(gx, ISLAND_D / 2 - inset) for gx, inset, _, _ in isle.gates]
    centre = (2.5, 3.5)
    lattice = sorted(((x, z) for z in zs for x in xs
                      if all(abs(x - gx) > GATE_CLEARANCE[0] or abs(z - gz) > GATE_CLEARANCE[1] for gx, gz in gates)),
                     key=lambda p: math.hypot(p[0] - centre[0], p[1] - centre[1]))
    points = []
    for p in lattice:
        if len(points) < count and all(clear_of_first_runs(p, q, runs) for q in points + [p] + feet):
            points.append(p)
    if len(points) < count:
        raise ValueError(f"the first island holds {len(points)} spawn points clear of the start, not {count}")
    return points


def start_places(slow_bots):
    """Where racers 0-3 stand at the start (the player second)."""
    bots = SLOW_BOT_STARTS if slow_bots else BOT_STARTS
    return [bots[0], PLAYER_START, bots[1], bots[2]]


def level(index, per_colour, isles, bot_speed=None):
    name = f"Level{index}"
    island_template = island(per_colour)
    children = []
    places = []
    y = z = 0.0
    for i, isle in enumerate(isles):
        places.append((y, z))
        bridge(isle.steps)
        kids = []
        for j, x in enumerate(isle.bridges):
            b = {"template": f"prefabs/Bridge{isle.steps}", "name": f"Bridge{j}", "position": [x, 0, ISLAND_D / 2]}
            if j == isle.fence:
                b["children"] = [{"template": "prefabs/FenceGate", "name": "Fence", "position": [0, RISE, RUN * 0.5],
                                  "overrides": {"FenceGate": {"bridgePart": f"{name}/Island{i}/Bridge{j}/Step00"}}}]
            kids.append(b)
        for k, (gx, inset, op, value) in enumerate(isle.gates):
            kids.append({"template": "prefabs/Gate", "name": f"Gate{k}", "position": [gx, 0, ISLAND_D / 2 - inset],
                         "overrides": {"Gate": {"operation": op, "value": value},
                                       "Panel:MeshRenderer": {"material": "materials/GatePlus" if op in (ADD, MUL)
                                                              else "materials/GateMinus"}}})
        kids.append(edge_rails(isles[i - 1].bridges if i > 0 else [], isle.bridges))
        overrides = {}
        if i == 0 and bot_speed is None:
            points = first_island_points(per_colour * len(COLOURS), isle)
            kids.append(obj("StartPoints", children=[obj(f"Q{k:02d}", (x, 0.23, pz))
                                                     for k, (x, pz) in enumerate(points)]))
            overrides["Spawner:BlockSpawner"] = {
                "spawnPoints": [f"{name}/Island0/StartPoints/Q{k:02d}" for k in range(len(points))]}
        node = {"template": f"prefabs/{island_template}", "name": f"Island{i}", "position": [0, y, z],
                "children": kids}
        if i < len(isles) - 1:
            overrides["Island"] = {"nextIsland": f"{name}/Island{i + 1}"}
        if overrides:
            node["overrides"] = overrides
        children.append(node)
        y += isle.steps * RISE
        z += ISLAND_D + isle.steps * RUN
    # The finish ground starts where the last bridges end, its line just past their ends.
    finish_z = z - ISLAND_D / 2 + 6
    children.append({"template": "prefabs/Finish", "name": "Finish", "position": [0, y, finish_z]})
    children.append({"template": "prefabs/DieZone", "name": "DieZone", "position": [0, -14, finish_z / 2]})
    for k, (x, z) in enumerate(start_places(bot_speed is not None)):
        kind = "Player" if k == 1 else "Bot"
        r = {"template": f"prefabs/{kind}", "name": f"{kind}{k}", "position": [x, 0, z]}
        if kind == "Bot":
            r["overrides"] = {"Bot": {"currentIsland": f"{name}/Island0"}}
            if bot_speed is not None:
                r["overrides"]["NavMeshAgent"] = {"speed": bot_speed}
        children.append(r)
    # Last, so the course's own objects come first as they did before it had scenery.
    children.append(scenery(name, THEMES[(index - 1) % len(THEMES)], places, finish_z))
    write(f"levels/{name}.json", obj(name, (0, 0, 0), children=children))
    return f"levels/{name}"


# Rising difficulty, measured by the novice pilot's win rate: the early levels' helping gates
# stand before the middle bridge, the nearest from the blocks, where a newcomer walks anyway;
# later ones put a gate that takes away there, so only a planned way round keeps the stack.
# Three bridges wherever a bridge takes three trips or more: with two, four racers carrying
# the same few blocks take over each other's steps for minutes. A gate's inset is its
# distance in from the island's bridge edge.
LEVELS = [
    (5, [Isle(10, [-5, 0, 5], 1, [(-5, 3.5, ADD, 3)]), Isle(10, [-5, 0, 5], 0), Isle(10, [-5, 0, 5], 1)], 3.0),
    (3, [Isle(9, [-5, 0, 5], 1, [(0, 3.5, ADD, 2)]), Isle(8, [-5, 0, 5], 2, [(0, 3, ADD, 2)]),
         Isle(8, [-5, 0, 5], 0, [(0, 3, ADD, 1)])]),
    (3, [Isle(9, [-5, 0, 5], 1, [(0, 3.5, ADD, 2)]), Isle(9, [-5, 0, 5], 2, [(0, 3, ADD, 1)]),
         Isle(8, [-5, 0, 5], 0, [(-5, 3, SUB, 2)])]),
    (3, [Isle(8, [-5, 0, 5], 0, [(5, 3, SUB, 3)]), Isle(8, [-5, 0, 5], 1),
         Isle(10, [-5, 0, 5], 0, [(-4, 3, DIV, 2)])]),
    (3, [Isle(7, [-5, 0, 5], 0, [(0, 4, SUB, 4)]), Isle(10, [-5, 0, 5], 1, [(-5, 4, SUB, 3)]),
         Isle(10, [-5, 0, 5], 1, [(-4, 3, DIV, 2)])]),
    (3, [Isle(8, [-5, 0, 5], 0, [(0, 3, SUB, 5)]), Isle(7, [-5, 0, 5], 1, [(4, 3, DIV, 2)]),
         Isle(8, [-5, 0, 5], 1, [(5, 4, ADD, 2)]), Isle(7, [-5, 0, 5], 0, [(-4, 3, SUB, 4)])]),
    (3, [Isle(9, [-5, 0, 5], 1, [(0, 2.5, ADD, 2), (-7, 4, SUB, 4)]), Isle(9, [-5, 0, 5], 0, [(4, 2.5, ADD, 3)]),
         Isle(9, [-5, 0, 5], 2, [(7, 4, DIV, 2)])]),
    (3, [Isle(9, [-5, 0, 5], 1, [(-5, 2.5, ADD, 2)]), Isle(8, [-5, 0, 5], 0, [(4, 2.5, ADD, 3)]),
         Isle(8, [-5, 0, 5], 2, [(-7, 4, SUB, 3)]), Isle(8, [-5, 0, 5], 0)]),
    (3, [Isle(8, [-5, 0, 5], 1, [(-5, 3, SUB, 4)]), Isle(7, [-5, 0, 5], 0),
         Isle(8, [-5, 0, 5], 2, [(0, 3, DIV, 2)]), Isle(7, [-5, 0, 5], 1)]),
    (4, [Isle(10, [-5, 0, 5], 0, [(0, 2.5, SUB, 2)]), Isle(10, [-5, 0, 5], 1, [(-7, 4, DIV, 2)]),
         Isle(10, [-5, 0, 5], 2, [(-5, 2.5, ADD, 1), (7, 4, SUB, 6)])]),
]


def level_settings(templates):
    path = os.path.join(ROOT, "resources", "LevelSettings.json")
    with open(path) as f:
        settings = json.load(f)
    settings["levels"] = [{"template": t} for t in templates]
    write("resources/LevelSettings.json", settings)


def main():
    materials()
    block()
    racers()
    bridge_step()
    fence_gate()
    gate()
    finish()
    die_zone()
    camera()
    themes()
    scenery_pieces()
    level_settings([level(i + 1, *spec) for i, spec in enumerate(LEVELS)])


if __name__ == "__main__":
    main()
