"""The generated meshes: road strips along the pieces, and the boxes and cylinders of everything else."""

import math

from .files import write
from .sizes import (BRIDGE_LENGTH, CURB_HEIGHT, CURB_WIDTH, CURVE_RADIUS, CURVE_SEGMENTS, FINISH_LENGTH, LEAF_SEGMENTS,
                    LIFT_LENGTH, ROAD_THICKNESS, ROAD_WIDTH, START_LENGTH, STRAIGHT_LENGTH, STRAIGHT_SEGMENTS,
                    SWING_LENGTH, TRAP_LENGTH, TURNTABLE_RADIUS)


def meshes():
    # The road's slab is as thick as its collider, so a car seen over the edge never sees through it; the curbs
    # stand outside the road's width and have a mesh of their own for their lighter material.
    road = {"type": "Mesh", "shape": "RoadStrip", "width": ROAD_WIDTH, "thickness": ROAD_THICKNESS}
    curbs = {**road, "curbWidth": CURB_WIDTH, "curbHeight": CURB_HEIGHT, "curbsOnly": True}
    lane = {"type": "Mesh", "shape": "RoadStrip", "width": 0.2}
    for suffix, length in (("Start", START_LENGTH), ("Straight", STRAIGHT_LENGTH), ("Finish", FINISH_LENGTH),
                           ("Lift", LIFT_LENGTH), ("Trap", TRAP_LENGTH)):
        write("meshes/Road_" + suffix + ".json", {**road, "length": length, "segments": STRAIGHT_SEGMENTS})
        write("meshes/Curb_" + suffix + ".json", {**curbs, "length": length, "segments": STRAIGHT_SEGMENTS})
        write("meshes/Lane_" + suffix + ".json", {**lane, "length": length, "segments": STRAIGHT_SEGMENTS})
    for suffix, angle in (("CurveRight", 90.0), ("CurveLeft", -90.0)):
        arc = {"segments": CURVE_SEGMENTS, "arcRadius": CURVE_RADIUS, "arcAngle": angle}
        write("meshes/Road_" + suffix + ".json", {**road, **arc})
        write("meshes/Curb_" + suffix + ".json", {**curbs, **arc})
        write("meshes/Lane_" + suffix + ".json", {**lane, **arc})
    # At a junction a decoy curve branches off the road ahead at their shared start, and each surface runs on past
    # the other's edge on that side: the road ahead's curb there begins where the decoy's outer edge has crossed it,
    # the decoy's outer curb where it has left the road ahead's curb (distances along each centre line).
    half = ROAD_WIDTH / 2.0
    ahead_from = round(math.sqrt((CURVE_RADIUS + half) ** 2 - (CURVE_RADIUS - half) ** 2), 3)
    decoy_from = round(CURVE_RADIUS * math.acos((CURVE_RADIUS - half - CURB_WIDTH) / (CURVE_RADIUS + half)), 3)
    for side, angle in (("Right", 90.0), ("Left", -90.0)):
        own, outer = ("rightCurbFrom", "leftCurbFrom") if side == "Right" else ("leftCurbFrom", "rightCurbFrom")
        write("meshes/Curb_StraightFork" + side + ".json",
              {**curbs, "length": STRAIGHT_LENGTH, "segments": STRAIGHT_SEGMENTS, own: ahead_from})
        write("meshes/Curb_Curve" + side + "Decoy.json",
              {**curbs, "segments": CURVE_SEGMENTS, "arcRadius": CURVE_RADIUS, "arcAngle": angle, outer: decoy_from})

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

    # The decks the car drives onto are slabs of road in the mechanism's colour: their top is a road's top, so the
    # piece's joints lie on vertices of the deck at the very ends of the road.
    write("meshes/Lift_Platform.json", {**road, "length": LIFT_LENGTH, "segments": STRAIGHT_SEGMENTS})
    box("Lift_Rail", [CURB_WIDTH, 0.32, LIFT_LENGTH - 0.2], 0.08)
    write("meshes/Bridge_Leaf.json", {**road, "length": BRIDGE_LENGTH / 2, "segments": LEAF_SEGMENTS})
    box("Bridge_LeafRail", [CURB_WIDTH, 0.32, BRIDGE_LENGTH / 2 - 0.2], 0.08)
    write("meshes/Lane_BridgeLeaf.json", {**lane, "length": BRIDGE_LENGTH / 2, "segments": LEAF_SEGMENTS})
    box("Bridge_Abutment", [ROAD_WIDTH + 0.8, 3.4, 1.0], 0.18)
    write("meshes/Swing_Deck.json", {**road, "length": SWING_LENGTH, "segments": STRAIGHT_SEGMENTS})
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
