#!/usr/bin/env python3
"""Writes the road pieces, their meshes and materials, the levels and the test vehicle under assets/.

Run it from anywhere after changing a number here; the JSON files it writes are checked in, so the game never runs
this. Every piece starts at its local origin heading +Z and ends where the next piece's origin goes:
  Start, Straight, Finish, Lift:  end at (0, 0, L), heading +Z
  CurveRight:                     end at (R, 0, R), heading +X (place the next piece turned 90 degrees about Y)
  CurveLeft:                      end at (-R, 0, R), heading -X (the next piece turned -90 degrees)
A lift ends at the height of its passing floor: one floor (10 units) above its start for LiftUp, one below for
LiftDown.

Volumes along a piece, in the order the car meets them:
  - the start border volume, first child of the piece's spline object, 0.5 before the piece's origin (so on the
    piece before it, just behind that piece's end volume);
  - the end border volume, last child of the spline object, 1.5 before the piece's end.
A mechanism piece (lift, bridges, trap, turntable curve) has no start border volume: its mechanism entry volume
stands in that place instead, because a border volume taken after the entry would make the car forget the
mechanism.

After writing, the designer-edit pass (the apply_designer_edit program) runs over every piece and level, so the
stored poses are the ones the mechanisms' start flags describe and every file is in its canonical layout. Give
the program with --tool PATH, or build it into build/release/tools/ first.
"""

import argparse
import json
import math
import os
import subprocess
import sys

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOT = os.path.join(REPOSITORY, "assets")
DEFAULT_TOOL = os.path.join(REPOSITORY, "build", "release", "tools", "apply_designer_edit")

ROAD_WIDTH = 4.0
ROAD_THICKNESS = 0.4
# The low curbs outside a road's width.
CURB_WIDTH = 0.3
CURB_HEIGHT = 0.12
VOLUME = [6.0, 6.0, 1.0]
START_LENGTH = 10.0
STRAIGHT_LENGTH = 20.0
FINISH_LENGTH = 20.0
LIFT_LENGTH = 10.0
CURVE_RADIUS = 10.0
# Bezier handle length for a quarter circle.
QUARTER_HANDLE = CURVE_RADIUS * 4.0 / 3.0 * math.tan(math.pi / 8.0)
FLOOR = 10.0
BRIDGE_LENGTH = 12.0
SWING_LENGTH = 12.0
TRAP_LENGTH = 10.0
# A raised bridge leaf tilts this far about its hinge.
LEAF_TILT = 60.0
# Where a turntable curve turns, in its piece's space (mirrored for a left curve). Picked so that at each of the
# three wrong headings the turned curve ends clear of the road before it and of the next road's start volume: the
# car drives it, runs off its end and falls, rather than being handed back onto a road it has left.
TURNTABLE_PIVOT = (2.5, 7.5)
TURNTABLE_RADIUS = 8.0
# The deck model of a swing bridge stands upright at X = -90, Z = 90; its flat child undoes that.
SWING_UPRIGHT = (-90.0, 90.0)
SWING_FLAT = [0.0, 270.0, 270.0]
COLORS = ("Red", "Yellow", "Blue")


# Prefab files written this run, for the designer-edit pass.
PREFABS = []


def write(relative, value):
    if relative.startswith(("pieces/", "levels/Level_")):
        PREFABS.append(relative)
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def asset(relative):
    return {"asset": relative}


def obj(name, components=None, children=None, position=None, euler=None, tag=None, active=None, scale=None):
    result = {"name": name}
    if tag:
        result["tag"] = tag
    if active is not None:
        result["active"] = active
    transform = {}
    if position is not None:
        transform["localPosition"] = position
    if euler is not None:
        transform["localEulerAngles"] = euler
    if scale is not None:
        transform["localScale"] = scale
    if transform:
        result["transform"] = transform
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": asset("meshes/" + mesh + ".json"),
            "material": asset("materials/" + material + ".json")}


def point(name, position, handles=None):
    component = {"type": "ControlPoint"}
    if handles:
        component["handleMode"] = "Manual"
        component["inHandle"] = handles[0]
        component["outHandle"] = handles[1]
    return obj(name, [component], position=position)


def border(name, position, euler=None):
    return obj(name, [{"type": "BoxCollider", "size": VOLUME}, {"type": "BorderCollider"}], position=position,
               euler=euler)


def solid(name, size, position, euler=None):
    return obj(name, [{"type": "BoxCollider", "size": size}], position=position, euler=euler)


def surface(mesh_suffix, position=None):
    """The road's surface and slab, with its curbs on a child for their own material."""
    return obj("Surface", [renderer("Road_" + mesh_suffix, "Road")], position=position,
               children=[obj("Curbs", [renderer("Curb_" + mesh_suffix, "Curb")])])


def rails(mesh, x, y):
    """Curbs along a mechanism's deck, children of the deck so they move with it, in the road curbs' colour."""
    return [obj("RailLeft", [renderer(mesh, "Curb")], position=[-x, y, 0.0]),
            obj("RailRight", [renderer(mesh, "Curb")], position=[x, y, 0.0])]


# Where a deck's rails sit on it: over the road curbs' line, as high above the road as they are.
RAIL_X = ROAD_WIDTH / 2 + CURB_WIDTH / 2
RAIL_Y = ROAD_THICKNESS / 2 + CURB_HEIGHT - 0.16


def straight_look(mesh_suffix, length):
    """The road surface, its centre line and the solid slab under it, for a piece along +Z."""
    return [
        surface(mesh_suffix),
        obj("LaneMark", [renderer("Lane_" + mesh_suffix, "LaneMark")], position=[0.0, 0.01, 0.0]),
        solid("Collider", [ROAD_WIDTH, ROAD_THICKNESS, length], [0.0, -ROAD_THICKNESS / 2, length / 2]),
    ]


def straight_road(length, extra_children=None):
    return obj("Road", [{"type": "Spline"}], children=[
        border("Start", [0.0, 0.0, -0.5]),
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        *(extra_children or []),
        border("End", [0.0, 0.0, length - 1.5]),
    ])


def straight_piece(name, length, mesh_suffix, extra_children=None, extra_look=None):
    return obj(name, children=[straight_road(length, extra_children), *straight_look(mesh_suffix, length),
                               *(extra_look or [])])


def curve_piece(name, side):
    r = CURVE_RADIUS
    k = QUARTER_HANDLE
    end = [side * r, 0.0, r]
    mesh = "Curve" + ("Right" if side > 0 else "Left")
    # Three slabs along the arc keep the car on solid ground wherever it is let go.
    slabs = []
    for i, degrees in enumerate((15.0, 45.0, 75.0)):
        theta = math.radians(degrees)
        centre = [side * r * (1.0 - math.cos(theta)), -ROAD_THICKNESS / 2, r * math.sin(theta)]
        slabs.append(solid("Collider" + str(i), [ROAD_WIDTH, ROAD_THICKNESS, r * math.radians(30.0) + 0.4],
                           [round(c, 4) for c in centre], [0.0, side * degrees, 0.0]))
    road = obj("Road", [{"type": "Spline"}], children=[
        border("Start", [0.0, 0.0, -0.5]),
        point("P0", [0.0, 0.0, 0.0], ([0.0, 0.0, -k], [0.0, 0.0, k])),
        point("P1", end, ([-side * k, 0.0, 0.0], [side * k, 0.0, 0.0])),
        border("End", [side * (r - 1.5), 0.0, r], [0.0, side * 90.0, 0.0]),
    ])
    return obj(name, children=[
        road,
        surface(mesh),
        obj("LaneMark", [renderer("Lane_" + mesh, "LaneMark")], position=[0.0, 0.01, 0.0]),
        *slabs,
    ])


def entry_volume(road_path):
    """The mechanism entry volume, where a road piece would have its start border volume."""
    return obj("Entry", [
        {"type": "BoxCollider", "size": VOLUME},
        {"type": "BorderCollider", "spline": {"ref": road_path, "component": "Spline"}, "isInBorder": True,
         "isMechanism": True},
    ], position=[0.0, 0.0, -0.5])


def transform_ref(path):
    return {"ref": path, "component": "Transform"}


def fixed_road(length):
    """A mechanism's own road that stays put: no start border volume, the entry volume hands the car over."""
    return obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        border("End", [0.0, 0.0, length - 1.5]),
    ])


def mechanism_root(name, mechanism, children):
    """The mechanism and the kinematic body its volumes belong to, so it hears the car leave them."""
    return obj(name, [mechanism, {"type": "RigidBody", "isKinematic": True, "useGravity": False}],
               children=children)


def lift_piece(name, direction, color):
    """A lift: the mechanism object carries the road and rides with it."""
    length = LIFT_LENGTH
    road = obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        border("End", [0.0, 0.0, length - 1.5]),
    ])
    return obj(name, [
        {"type": "LiftMechanism", "mechanismType": "Lift", "mechanismColor": color, "moveDirection": direction,
         "currentPosition": "Mid", "passThroughPosition": direction, "neOlursaOlsunAsagiIn": False},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
    ], children=[
        entry_volume("Road"),
        road,
        obj("Platform", [renderer("Lift_Platform", "Lift_" + color),
                         {"type": "BoxCollider", "size": [ROAD_WIDTH + 0.4, ROAD_THICKNESS, length]}],
            position=[0.0, -ROAD_THICKNESS / 2, length / 2], children=rails("Lift_Rail", RAIL_X, RAIL_Y)),
        obj("LaneMark", [renderer("Lane_Lift", "LaneMark")], position=[0.0, 0.01, 0.0]),
    ])


def movable_bridge_piece(name, color, is_open):
    """Two leaves hinged at the ends of the gap: leaf 0 at the near end tilts up by -60 about X, leaf 1 at the far
    end by +60. The car rides the fixed road; the leaves are what it lands on if it is let go."""
    length = BRIDGE_LENGTH
    half = length / 2
    tilt = LEAF_TILT if is_open else 0.0

    def leaf(index, hinge_z, sign):
        # sign: +1 for the leaf reaching forward from its hinge, -1 for the one reaching back.
        return obj("Leaf" + str(index), children=[
            obj("Deck", [renderer("Bridge_Leaf", "Mechanism_" + color),
                         {"type": "BoxCollider", "size": [ROAD_WIDTH, ROAD_THICKNESS, half]}],
                position=[0.0, -ROAD_THICKNESS / 2, sign * half / 2],
                children=rails("Bridge_LeafRail", RAIL_X, RAIL_Y)),
            obj("LaneMark", [renderer("Lane_BridgeLeaf", "LaneMark")],
                position=[0.0, 0.01, 0.0 if sign > 0 else -half]),
        ], position=[0.0, 0.0, hinge_z], euler=[-sign * tilt, 0.0, 0.0])

    return mechanism_root(name, {
        "type": "MovableBridgeMechanism", "mechanismType": "MovableBridge", "mechanismColor": color,
        "rotationPart": [transform_ref("Leaf0"), transform_ref("Leaf1")], "isOpen": is_open,
    }, [
        entry_volume("Road"),
        fixed_road(length),
        leaf(0, 0.0, 1.0),
        leaf(1, length, -1.0),
        obj("AbutmentNear", [renderer("Bridge_Abutment", "Pier")], position=[0.0, -1.9, -0.5]),
        obj("AbutmentFar", [renderer("Bridge_Abutment", "Pier")], position=[0.0, -1.9, length + 0.5]),
    ])


def swing_bridge_piece(name, color, is_pass_through):
    """A deck on a pier that swings about the vertical. The deck object carries the upright pose (-90, heading, 90);
    its child Flat undoes the upright part, so everything below Flat lies along the road at heading 0."""
    length = SWING_LENGTH
    deck_length = length - 0.4
    heading = 0.0 if is_pass_through else 90.0
    flat = obj("Flat", children=[
        obj("Slab", [renderer("Swing_Deck", "Mechanism_" + color),
                     {"type": "BoxCollider", "size": [ROAD_WIDTH, ROAD_THICKNESS, deck_length]}],
            position=[0.0, -ROAD_THICKNESS / 2, 0.0], children=rails("Swing_DeckRail", RAIL_X, RAIL_Y)),
        obj("LaneMark", [renderer("Lane_SwingDeck", "LaneMark")], position=[0.0, 0.01, -deck_length / 2]),
    ], euler=SWING_FLAT)
    return mechanism_root(name, {
        "type": "SwingBridgeMechanism", "mechanismType": "SwingBridge", "mechanismColor": color,
        "rotationPart": transform_ref("Deck"), "isPassThrough": is_pass_through, "passThroughAngle": 0,
    }, [
        entry_volume("Road"),
        fixed_road(length),
        obj("Deck", children=[flat], position=[0.0, 0.0, length / 2],
            euler=[SWING_UPRIGHT[0], heading, SWING_UPRIGHT[1]]),
        obj("Pier", [renderer("Swing_Pier", "Pier")], position=[0.0, -3.4, length / 2]),
    ])


def turntable_curve_piece(name, side, color):
    """A quarter curve (as CurveRight or CurveLeft) on a turntable. Everything the car uses on the curve hangs below
    Pivot and turns with it; the entry volume stays on the root, so the car drives onto the curve whatever its
    heading. At heading 0 the curve joins the road; at any other it leads off it."""
    r = CURVE_RADIUS
    k = QUARTER_HANDLE
    px, pz = side * TURNTABLE_PIVOT[0], TURNTABLE_PIVOT[1]

    def local(x, y, z):
        return [round(x - px, 4), y, round(z - pz, 4)]

    end = [side * r, 0.0, r]
    mesh = "Curve" + ("Right" if side > 0 else "Left")
    slabs = []
    for i, degrees in enumerate((15.0, 45.0, 75.0)):
        theta = math.radians(degrees)
        slabs.append(solid("Collider" + str(i), [ROAD_WIDTH, ROAD_THICKNESS, r * math.radians(30.0) + 0.4],
                           local(side * r * (1.0 - math.cos(theta)), -ROAD_THICKNESS / 2, r * math.sin(theta)),
                           [0.0, side * degrees, 0.0]))
    road = obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0], ([0.0, 0.0, -k], [0.0, 0.0, k])),
        point("P1", end, ([-side * k, 0.0, 0.0], [side * k, 0.0, 0.0])),
        border("End", [side * (r - 1.5), 0.0, r], [0.0, side * 90.0, 0.0]),
    ], position=local(0.0, 0.0, 0.0))
    pivot = obj("Pivot", children=[
        road,
        surface(mesh, local(0.0, 0.0, 0.0)),
        obj("LaneMark", [renderer("Lane_" + mesh, "LaneMark")], position=local(0.0, 0.01, 0.0)),
        *slabs,
        obj("Table", [renderer("Turntable", "Mechanism_" + color)], position=[0.0, -0.6, 0.0]),
    ], position=[px, 0.0, pz], euler=[0.0, 0.0, 0.0])
    return mechanism_root(name, {
        "type": "Curve90Mechanism", "mechanismType": "Curve90", "mechanismColor": color,
        "pivot": transform_ref("Pivot"), "rotate90": False, "useThisAngle": True, "passThroughAngle": 0,
    }, [
        entry_volume("Pivot/Road"),
        pivot,
    ])


def trap_piece(name, color, is_open):
    """A barrier in the middle of a short road that rises out of it (local Y scale 2) and sinks back (0)."""
    length = TRAP_LENGTH
    middle = length / 2
    return mechanism_root(name, {
        "type": "TrapMechanism", "mechanismType": "Trap", "mechanismColor": color,
        "scalingPart": transform_ref("Barrier"), "isOpen": is_open,
    }, [
        entry_volume("Road"),
        fixed_road(length),
        *straight_look("Trap", length),
        obj("Barrier", children=[
            obj("Block", [renderer("Trap_Barrier", "Mechanism_" + color)], position=[0.0, 0.5, 0.0]),
        ], position=[0.0, 0.0, middle], scale=[1.0, 2.0 if is_open else 0.0, 1.5]),
        obj("PostLeft", [renderer("Trap_Post", "Pier")], position=[-(ROAD_WIDTH / 2 + 0.3), 1.3, middle]),
        obj("PostRight", [renderer("Trap_Post", "Pier")], position=[ROAD_WIDTH / 2 + 0.3, 1.3, middle]),
    ])


# What a level overrides to paint a mechanism piece another colour: the mechanism's colour and the material of
# each moving part's renderer.
PAINTED_PARTS = {
    "LiftMechanism": ("Lift_", ["Platform"]),
    "MovableBridgeMechanism": ("Mechanism_", ["Leaf0/Deck", "Leaf1/Deck"]),
    "SwingBridgeMechanism": ("Mechanism_", ["Deck/Flat/Slab"]),
    "Curve90Mechanism": ("Mechanism_", ["Pivot/Table"]),
    "TrapMechanism": ("Mechanism_", ["Barrier/Block"]),
}


def paint(kind, color):
    prefix, parts = PAINTED_PARTS[kind]
    overrides = [{"path": "", "component": kind, "field": "mechanismColor", "value": color}]
    for part in parts:
        overrides.append({"path": part, "component": "MeshRenderer", "field": "material",
                          "value": asset("materials/" + prefix + color + ".json")})
    return overrides


def flag(kind, field, value):
    return {"path": "", "component": kind, "field": field, "value": value}


def turned(heading):
    """A turntable curve placed at another heading than the one it joins the road at."""
    return [{"path": "Pivot", "component": "Transform", "field": "localEulerAngles", "value": [0.0, heading, 0.0]},
            flag("Curve90Mechanism", "useThisAngle", False)]


def pickup(name, tag, mesh, material, details=None):
    """A pickup volume: child 0 shows until the car takes it, child 1 is the taken look."""
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0]}], tag=tag, children=[
        obj("Shown", [renderer(mesh, material)], position=[0.0, 1.2, 0.0], euler=[90.0, 0.0, 0.0],
            children=details),
        obj("Taken", [renderer(mesh + "_Taken", material)], position=[0.0, 2.2, 0.0], active=False),
    ])


def meshes():
    # The road's slab is as thick as its collider, so a car seen over the edge never sees through it; the curbs
    # stand outside the road's width and have a mesh of their own for their lighter material.
    road = {"type": "Mesh", "shape": "RoadStrip", "width": ROAD_WIDTH, "thickness": ROAD_THICKNESS}
    curbs = {**road, "curbWidth": CURB_WIDTH, "curbHeight": CURB_HEIGHT, "curbsOnly": True}
    lane = {"type": "Mesh", "shape": "RoadStrip", "width": 0.2}
    for suffix, length in (("Start", START_LENGTH), ("Straight", STRAIGHT_LENGTH), ("Finish", FINISH_LENGTH),
                           ("Lift", LIFT_LENGTH), ("Trap", TRAP_LENGTH)):
        write("meshes/Road_" + suffix + ".json", {**road, "length": length, "segments": 4})
        write("meshes/Curb_" + suffix + ".json", {**curbs, "length": length, "segments": 4})
        write("meshes/Lane_" + suffix + ".json", {**lane, "length": length, "segments": 4})
    for suffix, angle in (("CurveRight", 90.0), ("CurveLeft", -90.0)):
        arc = {"segments": 24, "arcRadius": CURVE_RADIUS, "arcAngle": angle}
        write("meshes/Road_" + suffix + ".json", {**road, **arc})
        write("meshes/Curb_" + suffix + ".json", {**curbs, **arc})
        write("meshes/Lane_" + suffix + ".json", {**lane, **arc})

    def box(name, size, bevel, segments=None):
        value = {"type": "Mesh", "shape": "Box", "size": size, "bevel": bevel}
        if segments:
            value["bevelSegments"] = segments
        write("meshes/" + name + ".json", value)

    def cylinder(name, radius, height, segments, bevel=0.0, inner=0.0):
        value = {"type": "Mesh", "shape": "Cylinder", "radius": radius, "height": height, "segments": segments}
        if bevel:
            value["bevel"] = bevel
        if inner:
            value["innerRadius"] = inner
        write("meshes/" + name + ".json", value)

    box("Lift_Platform", [ROAD_WIDTH + 0.4, ROAD_THICKNESS, LIFT_LENGTH], 0.12)
    box("Lift_Rail", [CURB_WIDTH, 0.32, LIFT_LENGTH - 0.2], 0.08)
    box("Bridge_Leaf", [ROAD_WIDTH, ROAD_THICKNESS, BRIDGE_LENGTH / 2], 0.1)
    box("Bridge_LeafRail", [CURB_WIDTH, 0.32, BRIDGE_LENGTH / 2 - 0.2], 0.08)
    write("meshes/Lane_BridgeLeaf.json", {**lane, "length": BRIDGE_LENGTH / 2, "segments": 2})
    box("Bridge_Abutment", [ROAD_WIDTH + 0.8, 3.4, 1.0], 0.18)
    box("Swing_Deck", [ROAD_WIDTH, ROAD_THICKNESS, SWING_LENGTH - 0.4], 0.1)
    box("Swing_DeckRail", [CURB_WIDTH, 0.32, SWING_LENGTH - 0.6], 0.08)
    write("meshes/Lane_SwingDeck.json", {**lane, "length": SWING_LENGTH - 0.4, "segments": 4})
    cylinder("Swing_Pier", 1.2, 6.0, 32, 0.2)
    cylinder("Turntable", TURNTABLE_RADIUS, 0.3, 64, 0.12)
    box("Trap_Barrier", [ROAD_WIDTH, 1.0, 0.4], 0.12)
    box("Trap_Post", [0.4, 2.6, 0.4], 0.12)
    write("meshes/FinishLine.json", {"type": "Mesh", "shape": "Box", "size": [ROAD_WIDTH, 0.02, 1.0]})
    box("FinishArch", [ROAD_WIDTH + 1.0, 0.3, 0.3], 0.1)
    cylinder("FinishPost", 0.15, 3.0, 16, 0.05)
    # A coin is a rounded disc with a rim standing proud of its face.
    cylinder("Coin", 0.6, 0.12, 32, 0.05)
    cylinder("Coin_Rim", 0.6, 0.2, 32, 0.06, 0.45)
    cylinder("Coin_Taken", 0.3, 0.06, 24, 0.025)
    # A key: a ring to hold it by, a shaft and the bit that turns the lock.
    cylinder("Key", 0.32, 0.14, 24, 0.05, 0.16)
    box("Key_Shaft", [0.14, 0.14, 0.7], 0.05)
    box("Key_Bit", [0.26, 0.12, 0.1], 0.04)
    cylinder("Key_Taken", 0.12, 0.05, 16, 0.02, 0.06)
    # A small hatchback: the lower body as long and wide as the car's collider, the glass house set back behind a
    # short bonnet with a pale roof on it, bumpers and lights.
    box("Car_Body", [1.8, 0.7, 3.6], 0.26, 4)
    box("Car_Cabin", [1.56, 0.56, 2.0], 0.2, 4)
    box("Car_Roof", [1.62, 0.1, 1.8], 0.05)
    box("Car_Bumper", [1.82, 0.24, 0.3], 0.1)
    box("Car_Light", [0.36, 0.14, 0.08], 0.03)
    cylinder("Car_Wheel", 0.35, 0.3, 24, 0.08)
    cylinder("Car_Hub", 0.2, 0.32, 16, 0.04)


def materials():
    def material(name, color, emission=None):
        value = {"type": "Material", "color": color}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write("materials/" + name + ".json", value)

    material("Road", "#5A5F66")
    material("Curb", "#E4E7EB")
    material("LaneMark", "#F5F5F5")
    material("Finish", "#FFFFFF")
    material("FinishArch", "#263238")
    material("Lift_Red", "#E53935", [0.35, 0.04, 0.04, 1.0])
    material("Lift_Yellow", "#FDD835", [0.35, 0.3, 0.02, 1.0])
    material("Lift_Blue", "#1E88E5", [0.03, 0.15, 0.35, 1.0])
    material("Mechanism_Red", "#E53935", [0.35, 0.04, 0.04, 1.0])
    material("Mechanism_Yellow", "#FDD835", [0.35, 0.3, 0.02, 1.0])
    material("Mechanism_Blue", "#1E88E5", [0.03, 0.15, 0.35, 1.0])
    material("Pier", "#455A64")
    material("Coin", "#FFC107", [0.4, 0.3, 0.0, 1.0])
    material("Key", "#FFB300", [0.3, 0.2, 0.0, 1.0])
    material("Cars_Red", "#D32F2F")
    material("Cars_Blue", "#1976D2")
    material("Car_Glass", "#3A5A78")
    material("Car_Roof", "#F2F2F2")
    material("Car_Trim", "#37474F")
    material("Car_Headlight", "#FFF8E1", [0.9, 0.85, 0.6, 1.0])
    material("Car_Taillight", "#FF1744", [0.8, 0.05, 0.08, 1.0])
    material("Car_Tyre", "#212121")
    material("Car_Hub", "#CFD8DC")


def pieces():
    write("pieces/Start.json", straight_piece("Start", START_LENGTH, "Start"))
    write("pieces/Straight.json", straight_piece("Straight", STRAIGHT_LENGTH, "Straight"))
    finish = obj("Finish", [{"type": "BoxCollider", "isTrigger": True, "size": VOLUME}], tag="Finish",
                 position=[0.0, 0.0, FINISH_LENGTH / 2])
    arch_z = FINISH_LENGTH / 2
    look = [
        obj("FinishLine", [renderer("FinishLine", "Finish")], position=[0.0, 0.02, arch_z]),
        obj("PostLeft", [renderer("FinishPost", "FinishArch")], position=[-(ROAD_WIDTH / 2 + 0.4), 1.5, arch_z]),
        obj("PostRight", [renderer("FinishPost", "FinishArch")], position=[ROAD_WIDTH / 2 + 0.4, 1.5, arch_z]),
        obj("Arch", [renderer("FinishArch", "FinishArch")], position=[0.0, 3.0, arch_z]),
    ]
    write("pieces/Finish.json", straight_piece("Finish", FINISH_LENGTH, "Finish", [finish], look))
    write("pieces/CurveRight.json", curve_piece("CurveRight", 1.0))
    write("pieces/CurveLeft.json", curve_piece("CurveLeft", -1.0))
    write("pieces/LiftUp.json", lift_piece("LiftUp", "Up", "Red"))
    write("pieces/LiftDown.json", lift_piece("LiftDown", "Down", "Yellow"))
    write("pieces/MovableBridge.json", movable_bridge_piece("MovableBridge", "Blue", True))
    write("pieces/SwingBridge.json", swing_bridge_piece("SwingBridge", "Yellow", False))
    write("pieces/Curve90Right.json", turntable_curve_piece("Curve90Right", 1.0, "Red"))
    write("pieces/Curve90Left.json", turntable_curve_piece("Curve90Left", -1.0, "Red"))
    write("pieces/Trap.json", trap_piece("Trap", "Blue", True))
    write("pieces/Coin.json", pickup("Coin", "Coin", "Coin", "Coin", [obj("Rim", [renderer("Coin_Rim", "Coin")])]))
    # Shown stands the key up: its local +Z points down, so the shaft hangs below the ring and the bits stick out
    # to one side of it.
    write("pieces/Key.json", pickup("Key", "Key", "Key", "Key", [
        obj("Shaft", [renderer("Key_Shaft", "Key")], position=[0.0, 0.0, 0.6]),
        obj("Bit", [renderer("Key_Bit", "Key")], position=[0.17, 0.0, 0.85]),
        obj("Bit2", [renderer("Key_Bit", "Key")], position=[0.17, 0.0, 0.65]),
    ]))


def place(piece, name, position, yaw=0.0, overrides=None):
    result = {"prefab": "pieces/" + piece + ".json", "name": name,
              "transform": {"localPosition": position, "localEulerAngles": [0.0, yaw, 0.0]}}
    if overrides:
        result["overrides"] = overrides
    return result


def level(name, level_id, placements):
    write("levels/" + name + ".json", {
        "name": name,
        "components": [{"type": "Level", "levelID": level_id,
                        "firstSpline": {"ref": placements[0]["name"] + "/Road", "component": "Spline"}}],
        "children": placements,
    })


# Where each piece ends in its own space, and how far it turns the road (degrees about Y).
PIECE_ENDS = {
    "Start": ((0.0, 0.0, START_LENGTH), 0),
    "Straight": ((0.0, 0.0, STRAIGHT_LENGTH), 0),
    "Finish": ((0.0, 0.0, FINISH_LENGTH), 0),
    "CurveRight": ((CURVE_RADIUS, 0.0, CURVE_RADIUS), 90),
    "CurveLeft": ((-CURVE_RADIUS, 0.0, CURVE_RADIUS), -90),
    "MovableBridge": ((0.0, 0.0, BRIDGE_LENGTH), 0),
    "SwingBridge": ((0.0, 0.0, SWING_LENGTH), 0),
    "Trap": ((0.0, 0.0, TRAP_LENGTH), 0),
    "Curve90Right": ((CURVE_RADIUS, 0.0, CURVE_RADIUS), 90),
    "Curve90Left": ((-CURVE_RADIUS, 0.0, CURVE_RADIUS), -90),
}
# Sine and cosine of the four headings, exact, so placements read 10.0 and not 9.999999.
QUADRANTS = {0: (0.0, 1.0), 90: (1.0, 0.0), 180: (0.0, -1.0), 270: (-1.0, 0.0)}


class Track:
    """Lays pieces end to end from the origin, heading +Z, naming them Road_01, Bridge_01, ... in driving order."""

    PREFIXES = {"MovableBridge": "Bridge", "SwingBridge": "Swing", "Trap": "Trap", "Curve90Right": "Turntable",
                "Curve90Left": "Turntable"}

    def __init__(self):
        self.position = [0.0, 0.0, 0.0]
        self.yaw = 0
        self.placements = []
        self.pickups = []
        self.counts = {}

    def turn(self, local):
        sine, cosine = QUADRANTS[self.yaw]
        x, y, z = local
        return [x * cosine + z * sine, y, -x * sine + z * cosine]

    def add(self, piece, overrides=None, coins=()):
        """Places `piece` where the road ends, with coins at the given distances along it."""
        prefix = self.PREFIXES.get(piece, "Road")
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        name = "%s_%02d" % (prefix, self.counts[prefix])
        self.placements.append(place(piece, name, list(self.position), float(self.yaw), overrides))
        for distance in coins:
            offset = self.turn((0.0, 0.0, distance))
            number = len(self.pickups) + 1
            self.pickups.append(place("Coin", "Coin_%02d" % number,
                                      [self.position[i] + offset[i] for i in range(3)], float(self.yaw)))
        end, turn = PIECE_ENDS[piece]
        offset = self.turn(end)
        self.position = [round(self.position[i] + offset[i], 4) for i in range(3)]
        self.yaw = (self.yaw + turn) % 360
        return self

    def pieces(self):
        return self.placements + self.pickups


def straights(track, count, coins_on=()):
    for index in range(count):
        track.add("Straight", coins=(STRAIGHT_LENGTH / 2,) if index in coins_on else ())


def bridge_level(track):
    """A raised red bridge after a bend: the car waits in front until red lowers it."""
    track.add("Start")
    straights(track, 2, coins_on=(1,))
    track.add("CurveRight")
    straights(track, 1)
    track.add("MovableBridge", paint("MovableBridgeMechanism", "Red"))
    straights(track, 2, coins_on=(0,))
    track.add("CurveLeft")
    track.add("Finish")


def swing_level(track):
    """A yellow swing bridge standing across the road: one press lays it along."""
    track.add("Start")
    straights(track, 2, coins_on=(0,))
    track.add("SwingBridge", paint("SwingBridgeMechanism", "Yellow"))
    straights(track, 1, coins_on=(0,))
    track.add("CurveLeft")
    straights(track, 2)
    track.add("Finish")


def turntable_level(track):
    """A blue turntable curve turned half round: two presses before the car gets there, or it drives off."""
    track.add("Start")
    straights(track, 2, coins_on=(1,))
    track.add("Curve90Right", paint("Curve90Mechanism", "Blue") + turned(180.0))
    straights(track, 2, coins_on=(0,))
    track.add("Finish")


def trap_level(track):
    """A raised red barrier on the road: the car waits in front until red sinks it."""
    track.add("Start")
    straights(track, 1)
    track.add("CurveLeft")
    straights(track, 1, coins_on=(0,))
    track.add("Trap", paint("TrapMechanism", "Red"))
    straights(track, 2, coins_on=(1,))
    track.add("CurveRight")
    track.add("Finish")


def mixed_level(track):
    """A blue turntable curve turned a quarter round, then yellow works a raised bridge and a sunk barrier together:
    lowering the bridge raises the barrier, which sinks again only once the car is on the bridge, which then
    ignores the press."""
    track.add("Start")
    straights(track, 1, coins_on=(0,))
    track.add("Curve90Left", paint("Curve90Mechanism", "Blue") + turned(270.0))
    straights(track, 1)
    track.add("MovableBridge", paint("MovableBridgeMechanism", "Yellow"))
    straights(track, 1, coins_on=(0,))
    track.add("Trap", paint("TrapMechanism", "Yellow") + [flag("TrapMechanism", "isOpen", False)])
    straights(track, 1)
    track.add("Finish")


# After Level_02, in play order.
MECHANISM_LEVELS = (bridge_level, swing_level, turntable_level, trap_level, mixed_level)


def mechanism_levels():
    for number, build in enumerate(MECHANISM_LEVELS, start=3):
        track = Track()
        build(track)
        level("Level_%02d" % number, str(number), track.pieces())


def levels():
    level("Level_Test", "0", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, START_LENGTH]),
        place("Finish", "Road_03", [0.0, 0.0, START_LENGTH + STRAIGHT_LENGTH]),
    ])
    s, l, r = START_LENGTH, STRAIGHT_LENGTH, CURVE_RADIUS
    level("Level_01", "1", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, s]),
        place("CurveRight", "Road_03", [0.0, 0.0, s + l]),
        place("Straight", "Road_04", [r, 0.0, s + l + r], 90.0),
        place("CurveLeft", "Road_05", [r + l, 0.0, s + l + r], 90.0),
        place("Finish", "Road_06", [2 * r + l, 0.0, s + l + 2 * r]),
        place("Coin", "Coin_01", [0.0, 0.0, s + l / 2]),
        place("Coin", "Coin_02", [r + l / 3, 0.0, s + l + r], 90.0),
        place("Key", "Key_01", [r + 2 * l / 3, 0.0, s + l + r], 90.0),
    ])
    lift = LIFT_LENGTH
    level("Level_02", "2", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, s]),
        place("LiftUp", "Lift_01", [0.0, 0.0, s + l]),
        place("Straight", "Road_03", [0.0, FLOOR, s + l + lift]),
        place("LiftDown", "Lift_02", [0.0, FLOOR, s + 2 * l + lift]),
        place("Finish", "Road_04", [0.0, 0.0, s + 2 * l + 2 * lift]),
        place("Coin", "Coin_01", [0.0, 0.0, s + l / 2]),
        place("Coin", "Coin_02", [0.0, FLOOR, s + l + lift + l / 2]),
    ])
    mechanism_levels()
    names = ["Level_Test"] + ["Level_%02d" % number for number in range(1, len(MECHANISM_LEVELS) + 3)]
    write("levels/Levels.json", {"type": "Levels", "listLevel": [asset("levels/" + name + ".json") for name in names]})


def vehicle():
    # Only the shell takes the player's paint; everything else on the car reads the same in every colour.
    shell = obj("Shell", [
        {"type": "BoxCollider", "size": [1.8, 0.7, 3.6]},
        renderer("Car_Body", "Cars_Red"),
    ], position=[0.0, 0.75, 0.0])
    wheels = []
    for name, x, z in (("WheelFL", -0.9, 1.2), ("WheelFR", 0.9, 1.2), ("WheelRL", -0.9, -1.2),
                       ("WheelRR", 0.9, -1.2)):
        wheels.append(obj(name, [renderer("Car_Wheel", "Car_Tyre")], position=[x, 0.35, z], euler=[0.0, 0.0, 90.0],
                          children=[obj("Hub", [renderer("Car_Hub", "Car_Hub")])]))
    lights = []
    for side, x in (("Left", -0.58), ("Right", 0.58)):
        lights.append(obj("Headlight" + side, [renderer("Car_Light", "Car_Headlight")], position=[x, 0.88, 1.79]))
        lights.append(obj("Taillight" + side, [renderer("Car_Light", "Car_Taillight")], position=[x, 0.92, -1.79]))
    body = obj("Body", children=[
        shell,
        obj("Cabin", [renderer("Car_Cabin", "Car_Glass")], position=[0.0, 1.3, -0.5]),
        obj("Roof", [renderer("Car_Roof", "Car_Roof")], position=[0.0, 1.58, -0.55]),
        obj("BumperFront", [renderer("Car_Bumper", "Car_Trim")], position=[0.0, 0.52, 1.68]),
        obj("BumperRear", [renderer("Car_Bumper", "Car_Trim")], position=[0.0, 0.52, -1.68]),
        *lights,
        *wheels,
    ])
    write("vehicles/Car_13.json", obj("Car_13", children=[body]))
    write("vehicles/Vehicle_13.json", {
        "type": "Vehicle", "vehicleName": "Roadster", "vehicleId": "13", "vehicleSpeed": 8.0, "acceleration": 1.0,
        "vehicleGroup": "Base", "orderInGroup": 0, "vehicleTemplate": asset("vehicles/Car_13.json"),
        "VehicleMaterials": [asset("materials/Cars_Red.json"), asset("materials/Cars_Blue.json")],
    })


def designer_edit(tool):
    """Runs the designer-edit pass over every prefab written, pieces before the levels that place them."""
    ordered = [path for path in PREFABS if path.startswith("pieces/")] + \
              [path for path in PREFABS if not path.startswith("pieces/")]
    return subprocess.run([tool, "--assets", ROOT] + [os.path.join(ROOT, path) for path in ordered]).returncode


def main():
    parser = argparse.ArgumentParser(description="Writes the game's generated content under assets/.")
    parser.add_argument("--tool", default=DEFAULT_TOOL, help="the apply_designer_edit program")
    arguments = parser.parse_args()
    # Asked first: without the pass the files would be left half made.
    if not os.access(arguments.tool, os.X_OK):
        print("build_content: the designer-edit program is not built at " + arguments.tool + "; build the target "
              "apply_designer_edit (cmake --build build/release --target apply_designer_edit) or pass --tool PATH",
              file=sys.stderr)
        return 1
    meshes()
    materials()
    pieces()
    levels()
    vehicle()
    return designer_edit(arguments.tool)


if __name__ == "__main__":
    sys.exit(main())
