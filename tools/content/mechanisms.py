"""Mechanism pieces (lifts, bridges, swing bridges, turntable curves, traps) and how a level paints one."""

import math

from .files import asset
from .joints import mechanism_component
from .prefab import border, obj, point, renderer, solid, transform_ref
from .roads import straight_look, surface
from .sizes import (BRIDGE_LENGTH, CURVE_RADIUS, CURVE_SEGMENTS, LEAF_SEGMENTS, LEAF_TILT, LIFT_LENGTH, QUARTER_HANDLE,
                    RAIL_X, RAIL_Y, ROAD_THICKNESS, ROAD_WIDTH, STRAIGHT_SEGMENTS, SWING_FLAT, SWING_LENGTH,
                    SWING_UPRIGHT, TRAP_LENGTH, TURNTABLE_PIVOT, VOLUME)


def rails(mesh, x, y, z):
    """Curbs along a mechanism's deck, children of the deck so they move with it, in the road curbs' colour."""
    return [obj("RailLeft", [renderer(mesh, "Curb")], position=[-x, y, z]),
            obj("RailRight", [renderer(mesh, "Curb")], position=[x, y, z])]


def entry_volume(road_path):
    """The mechanism entry volume, where a road piece would have its start border volume."""
    return obj("Entry", [
        {"type": "BoxCollider", "size": VOLUME},
        {"type": "BorderCollider", "spline": {"ref": road_path, "component": "Spline"}, "isInBorder": True,
         "isMechanism": True},
    ], position=[0.0, 0.0, -0.5])


def fixed_road(length):
    """A mechanism's own road that stays put: no start border volume, the entry volume hands the car over."""
    return obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        border("End", [0.0, 0.0, length - 1.5]),
    ])


def mechanism_root(name, mechanism, joints, children):
    """The mechanism, the kinematic body its volumes belong to (so it hears the car leave them) and its joints."""
    return obj(name, [mechanism, {"type": "RigidBody", "isKinematic": True, "useGravity": False}, joints],
               children=children)


def deck_collider(width, length):
    """The solid box under a deck whose road mesh starts at its object's origin."""
    return {"type": "BoxCollider", "center": [0.0, -ROAD_THICKNESS / 2, length / 2],
            "size": [width, ROAD_THICKNESS, length]}


def lift_piece(name, direction, color):
    """A lift: the mechanism object carries the road and rides with it."""
    length = LIFT_LENGTH
    road = obj("Road", [{"type": "Spline"}], children=[
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        border("End", [0.0, 0.0, length - 1.5]),
    ])
    return mechanism_root(name, {
        "type": "LiftMechanism", "mechanismType": "Lift", "mechanismColor": color, "moveDirection": direction,
        "currentPosition": "Mid", "passThroughPosition": direction, "neOlursaOlsunAsagiIn": False,
    }, mechanism_component("Platform", "Platform", STRAIGHT_SEGMENTS), [
        entry_volume("Road"),
        road,
        obj("Platform", [renderer("Lift_Platform", "Lift_" + color), deck_collider(ROAD_WIDTH + 0.4, length)],
            children=rails("Lift_Rail", RAIL_X, RAIL_Y - ROAD_THICKNESS / 2, length / 2)),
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
        # The deck's road runs along +Z from its start, so the leaf reaching back starts half a gap behind its hinge.
        start = 0.0 if sign > 0 else -half
        return obj("Leaf" + str(index), children=[
            obj("Deck", [renderer("Bridge_Leaf", "Mechanism_" + color), deck_collider(ROAD_WIDTH, half)],
                position=[0.0, 0.0, start],
                children=rails("Bridge_LeafRail", RAIL_X, RAIL_Y - ROAD_THICKNESS / 2, half / 2)),
            obj("LaneMark", [renderer("Lane_BridgeLeaf", "LaneMark")], position=[0.0, 0.01, start]),
        ], position=[0.0, 0.0, hinge_z], euler=[-sign * tilt, 0.0, 0.0])

    return mechanism_root(name, {
        "type": "MovableBridgeMechanism", "mechanismType": "MovableBridge", "mechanismColor": color,
        "rotationPart": [transform_ref("Leaf0"), transform_ref("Leaf1")], "isOpen": is_open,
    }, mechanism_component("Leaf0/Deck", "Leaf1/Deck", LEAF_SEGMENTS), [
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
    # The slab's road spans the whole piece, so the bridge's joints lie on it; its solid box leaves the gaps the
    # deck needs to swing.
    collider = deck_collider(ROAD_WIDTH, deck_length)
    collider["center"][2] = length / 2
    flat = obj("Flat", children=[
        obj("Slab", [renderer("Swing_Deck", "Mechanism_" + color), collider], position=[0.0, 0.0, -length / 2],
            children=rails("Swing_DeckRail", RAIL_X, RAIL_Y - ROAD_THICKNESS / 2, length / 2)),
        obj("LaneMark", [renderer("Lane_SwingDeck", "LaneMark")], position=[0.0, 0.01, -deck_length / 2]),
    ], euler=SWING_FLAT)
    return mechanism_root(name, {
        "type": "SwingBridgeMechanism", "mechanismType": "SwingBridge", "mechanismColor": color,
        "rotationPart": transform_ref("Deck"), "isPassThrough": is_pass_through, "passThroughAngle": 0,
    }, mechanism_component("Deck/Flat/Slab", "Deck/Flat/Slab", STRAIGHT_SEGMENTS), [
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
    }, mechanism_component("Pivot/Surface", "Pivot/Surface", CURVE_SEGMENTS, spline="Pivot/Road"), [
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
    }, mechanism_component("Surface", "Surface", STRAIGHT_SEGMENTS), [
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
