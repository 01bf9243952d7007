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
A lift has no start border volume: its mechanism entry volume stands in that place instead, because a border
volume taken after the entry would make the car forget the lift.
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

ROAD_WIDTH = 4.0
ROAD_THICKNESS = 0.4
VOLUME = [6.0, 6.0, 1.0]
START_LENGTH = 10.0
STRAIGHT_LENGTH = 20.0
FINISH_LENGTH = 20.0
LIFT_LENGTH = 10.0
CURVE_RADIUS = 10.0
# Bezier handle length for a quarter circle.
QUARTER_HANDLE = CURVE_RADIUS * 4.0 / 3.0 * math.tan(math.pi / 8.0)
FLOOR = 10.0


def write(relative, value):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def asset(relative):
    return {"asset": relative}


def obj(name, components=None, children=None, position=None, euler=None, tag=None, active=None):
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


def straight_look(mesh_suffix, length):
    """The road surface, its centre line and the solid slab under it, for a piece along +Z."""
    return [
        obj("Surface", [renderer("Road_" + mesh_suffix, "Road")]),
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
        obj("Surface", [renderer("Road_" + mesh, "Road")]),
        obj("LaneMark", [renderer("Lane_" + mesh, "LaneMark")], position=[0.0, 0.01, 0.0]),
        *slabs,
    ])


def lift_piece(name, direction, color):
    """A lift: the mechanism object carries the road and rides with it."""
    length = LIFT_LENGTH
    road = obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        border("End", [0.0, 0.0, length - 1.5]),
    ])
    entry = obj("Entry", [
        {"type": "BoxCollider", "size": VOLUME},
        {"type": "BorderCollider", "spline": {"ref": "Road", "component": "Spline"}, "isInBorder": True,
         "isMechanism": True},
    ], position=[0.0, 0.0, -0.5])
    return obj(name, [
        {"type": "LiftMechanism", "mechanismType": "Lift", "mechanismColor": color, "moveDirection": direction,
         "currentPosition": "Mid", "passThroughPosition": direction, "neOlursaOlsunAsagiIn": False},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
    ], children=[
        entry,
        road,
        obj("Platform", [renderer("Lift_Platform", "Lift_" + color),
                         {"type": "BoxCollider", "size": [ROAD_WIDTH + 0.4, ROAD_THICKNESS, length]}],
            position=[0.0, -ROAD_THICKNESS / 2, length / 2]),
        obj("LaneMark", [renderer("Lane_Lift", "LaneMark")], position=[0.0, 0.01, 0.0]),
    ])


def pickup(name, tag, mesh, material):
    """A pickup volume: child 0 shows until the car takes it, child 1 is the taken look."""
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0]}], tag=tag, children=[
        obj("Shown", [renderer(mesh, material)], position=[0.0, 1.2, 0.0], euler=[90.0, 0.0, 0.0]),
        obj("Taken", [renderer(mesh + "_Taken", material)], position=[0.0, 2.2, 0.0], active=False),
    ])


def meshes():
    road = {"type": "Mesh", "shape": "RoadStrip", "width": ROAD_WIDTH}
    lane = {"type": "Mesh", "shape": "RoadStrip", "width": 0.2}
    for suffix, length in (("Start", START_LENGTH), ("Straight", STRAIGHT_LENGTH), ("Finish", FINISH_LENGTH),
                           ("Lift", LIFT_LENGTH)):
        write("meshes/Road_" + suffix + ".json", {**road, "length": length, "segments": 4})
        write("meshes/Lane_" + suffix + ".json", {**lane, "length": length, "segments": 4})
    for suffix, angle in (("CurveRight", 90.0), ("CurveLeft", -90.0)):
        arc = {"segments": 12, "arcRadius": CURVE_RADIUS, "arcAngle": angle}
        write("meshes/Road_" + suffix + ".json", {**road, **arc})
        write("meshes/Lane_" + suffix + ".json", {**lane, **arc})
    write("meshes/Lift_Platform.json", {"type": "Mesh", "shape": "Box", "size": [ROAD_WIDTH + 0.4, ROAD_THICKNESS,
                                                                                 LIFT_LENGTH]})
    write("meshes/FinishLine.json", {"type": "Mesh", "shape": "Box", "size": [ROAD_WIDTH, 0.02, 1.0]})
    write("meshes/FinishArch.json", {"type": "Mesh", "shape": "Box", "size": [ROAD_WIDTH + 1.0, 0.3, 0.3]})
    write("meshes/FinishPost.json", {"type": "Mesh", "shape": "Cylinder", "radius": 0.15, "height": 3.0})
    write("meshes/Coin.json", {"type": "Mesh", "shape": "Cylinder", "radius": 0.6, "height": 0.15})
    write("meshes/Coin_Taken.json", {"type": "Mesh", "shape": "Cylinder", "radius": 0.3, "height": 0.05})
    write("meshes/Key.json", {"type": "Mesh", "shape": "Box", "size": [0.3, 1.0, 0.15]})
    write("meshes/Key_Taken.json", {"type": "Mesh", "shape": "Box", "size": [0.1, 0.3, 0.05]})
    write("meshes/Car_Body.json", {"type": "Mesh", "shape": "Box", "size": [1.8, 0.7, 3.6]})
    write("meshes/Car_Cabin.json", {"type": "Mesh", "shape": "Box", "size": [1.6, 0.5, 1.8]})
    write("meshes/Car_Wheel.json", {"type": "Mesh", "shape": "Cylinder", "radius": 0.35, "height": 0.3,
                                    "segments": 16})


def materials():
    def material(name, color, emission=None):
        value = {"type": "Material", "color": color}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write("materials/" + name + ".json", value)

    material("Road", "#5A5F66")
    material("LaneMark", "#F5F5F5")
    material("Finish", "#FFFFFF")
    material("FinishArch", "#263238")
    material("Lift_Red", "#E53935", [0.35, 0.04, 0.04, 1.0])
    material("Lift_Yellow", "#FDD835", [0.35, 0.3, 0.02, 1.0])
    material("Lift_Blue", "#1E88E5", [0.03, 0.15, 0.35, 1.0])
    material("Coin", "#FFC107", [0.4, 0.3, 0.0, 1.0])
    material("Key", "#FFB300", [0.3, 0.2, 0.0, 1.0])
    material("Cars_Red", "#D32F2F")
    material("Cars_Blue", "#1976D2")
    material("Car_Glass", "#90CAF9")
    material("Car_Tyre", "#212121")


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
    write("pieces/Coin.json", pickup("Coin", "Coin", "Coin", "Coin"))
    write("pieces/Key.json", pickup("Key", "Key", "Key", "Key"))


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
    write("levels/Levels.json", {"type": "Levels", "listLevel": [
        asset("levels/Level_Test.json"), asset("levels/Level_01.json"), asset("levels/Level_02.json")]})


def vehicle():
    shell = obj("Shell", [
        {"type": "BoxCollider", "size": [1.8, 0.7, 3.6]},
        renderer("Car_Body", "Cars_Red"),
    ], position=[0.0, 0.75, 0.0])
    wheels = []
    for name, x, z in (("WheelFL", -0.9, 1.2), ("WheelFR", 0.9, 1.2), ("WheelRL", -0.9, -1.2),
                       ("WheelRR", 0.9, -1.2)):
        wheels.append(obj(name, [renderer("Car_Wheel", "Car_Tyre")], position=[x, 0.35, z], euler=[0.0, 0.0, 90.0]))
    body = obj("Body", children=[
        shell,
        obj("Cabin", [renderer("Car_Cabin", "Car_Glass")], position=[0.0, 1.35, -0.3]),
        *wheels,
    ])
    write("vehicles/Car_13.json", obj("Car_13", children=[body]))
    write("vehicles/Vehicle_13.json", {
        "type": "Vehicle", "vehicleName": "Roadster", "vehicleId": "13", "vehicleSpeed": 8.0, "acceleration": 1.0,
        "vehicleGroup": "Base", "orderInGroup": 0, "vehicleTemplate": asset("vehicles/Car_13.json"),
        "VehicleMaterials": [asset("materials/Cars_Red.json"), asset("materials/Cars_Blue.json")],
    })


def main():
    meshes()
    materials()
    pieces()
    levels()
    vehicle()
    return 0


if __name__ == "__main__":
    sys.exit(main())
