"""Road pieces: straights, quarter curves, and the pickup volumes that lie on them."""

import math

from .prefab import border, obj, point, renderer, solid
from .sizes import CURVE_RADIUS, QUARTER_HANDLE, ROAD_THICKNESS, ROAD_WIDTH


def surface(mesh_suffix, position=None):
    """The road's surface and slab, with its curbs on a child for their own material."""
    return obj("Surface", [renderer("Road_" + mesh_suffix, "Road")], position=position,
               children=[obj("Curbs", [renderer("Curb_" + mesh_suffix, "Curb")])])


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


def pickup(name, tag, mesh, material, details=None):
    """A pickup volume: child 0 shows until the car takes it, child 1 is the taken look."""
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0]}], tag=tag, children=[
        obj("Shown", [renderer(mesh, material)], position=[0.0, 1.2, 0.0], euler=[90.0, 0.0, 0.0],
            children=details),
        obj("Taken", [renderer(mesh + "_Taken", material)], position=[0.0, 2.2, 0.0], active=False),
    ])
