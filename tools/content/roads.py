"""Road pieces: straights, quarter curves, and the pickup volumes that lie on them."""

import math

from .joints import level_component
from .prefab import border, obj, point, renderer, solid
from .sizes import CURVE_RADIUS, CURVE_SEGMENTS, QUARTER_HANDLE, ROAD_THICKNESS, ROAD_WIDTH, STRAIGHT_SEGMENTS


def curbs(mesh_suffix):
    """The road's curbs, on an object of their own for their lighter material."""
    return obj("Curbs", [renderer("Curb_" + mesh_suffix, "Curb")])


def surface(mesh_suffix, position=None):
    """The road's surface and slab with its curbs, for a mechanism that carries a piece of road among its parts."""
    return obj("Surface", [renderer("Road_" + mesh_suffix, "Road")], position=position,
               children=[curbs(mesh_suffix)])


def lane_and_slab(mesh_suffix, length):
    """The centre line and the solid slab under a road along +Z."""
    return [
        obj("LaneMark", [renderer("Lane_" + mesh_suffix, "LaneMark")], position=[0.0, 0.01, 0.0]),
        solid("Collider", [ROAD_WIDTH, ROAD_THICKNESS, length], [0.0, -ROAD_THICKNESS / 2, length / 2]),
    ]


def straight_look(mesh_suffix, length):
    """The road surface, its centre line and the solid slab under it, for a mechanism's road along +Z."""
    return [surface(mesh_suffix), *lane_and_slab(mesh_suffix, length)]


def road_root(name, mesh_suffix, segments, children):
    """A road piece's root carries its road mesh, so its LevelComponent reads the joints off the piece itself."""
    return obj(name, [renderer("Road_" + mesh_suffix, "Road"), level_component(segments)],
               children=[curbs(mesh_suffix), *children])


def straight_road(length, extra_children=None):
    return obj("Road", [{"type": "Spline"}], children=[
        border("Start", [0.0, 0.0, -0.5]),
        point("P0", [0.0, 0.0, 0.0]),
        point("P1", [0.0, 0.0, length]),
        *(extra_children or []),
        border("End", [0.0, 0.0, length - 1.5]),
    ])


def straight_piece(name, length, mesh_suffix, extra_children=None, extra_look=None):
    return road_root(name, mesh_suffix, STRAIGHT_SEGMENTS, [straight_road(length, extra_children),
                                                            *lane_and_slab(mesh_suffix, length),
                                                            *(extra_look or [])])


def backward_straight_piece(name, length, mesh_suffix):
    """A straight whose spline runs against the car: it is handed over at the spline's end (its volume there is not
    the first child, so the car enters at position 1 and runs backward) and forgets the road by the volume near the
    spline's beginning, where the car leaves it. Its road mesh runs the way the car drives, so its joints are a
    straight's."""
    road = obj("Road", [{"type": "Spline"}], children=[
        border("End", [0.0, 0.0, length - 1.5]),
        point("P0", [0.0, 0.0, length]),
        point("P1", [0.0, 0.0, 0.0]),
        border("Start", [0.0, 0.0, -0.5]),
    ])
    return road_root(name, mesh_suffix, STRAIGHT_SEGMENTS, [road, *lane_and_slab(mesh_suffix, length)])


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
    return road_root(name, mesh, CURVE_SEGMENTS, [
        road,
        obj("LaneMark", [renderer("Lane_" + mesh, "LaneMark")], position=[0.0, 0.01, 0.0]),
        *slabs,
    ])


def pickup(name, tag, mesh, material, details=None):
    """A pickup volume: child 0 shows until the car takes it, child 1 is the taken look."""
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0]}], tag=tag, children=[
        obj("Shown", [renderer(mesh, material)], position=[0.0, 1.2, 0.0], euler=[90.0, 0.0, 0.0],
            children=details),
        obj("Taken", [renderer(mesh + "_Taken", material)], position=[0.0, 2.2, 0.0], active=False),
    ])
