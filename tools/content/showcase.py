"""The showcase of the design aids, opened with `roadwright --scene Showcase`: a ball kept near its rail on a sloping
road and kicked by a kick zone on the way down, a road piece with every vertex of its mesh marked for picking, a car
held between two markers, and gems to tap, with stars that light up as the scene starts.

It writes the scene (scenes/Showcase.json), the prefabs only it uses (scenes/Showcase/), their materials
(scenes/Showcase/materials/) and its meshes (meshes/Showcase_*.json). The scene is seen through an orthographic
camera tilted down, so every part of it has the same scale on screen and the marker spheres (sized from the
camera's orthographic size) cover their vertices.
"""

import math

from .files import asset, write
from .prefab import obj, point
from .sizes import ROAD_THICKNESS, START_LENGTH, STRAIGHT_LENGTH

FOLDER = "scenes/Showcase/"
CAMERA_TILT = 48.0
CAMERA_SIZE = 15.0
# Where the camera looks, on the ground in the middle of everything.
VIEW_CENTRE = (0.0, 0.0, 15.0)

# The rider's road slopes down towards the camera along the left of the view.
RIDER_X = -4.5
RIDER_TOP = (RIDER_X, 3.5, 26.0)
RIDER_PITCH = 10.0
BALL_RADIUS = 0.5
# Between two physics steps the rider adds this much speed towards its rail: gentle enough that the ball sways
# about the rail after a kick instead of shaking on it.
RIDER_IMPULSE = 1.0
KICK_SPEED = 10.0
KICK_DISTANCE = 10.0

# The vertex picker's road piece, and the car held between two markers, on the right.
PICKED_PIECE_AT = (4.5, 0.0, 18.0)
MARKER_FIRST = (4.5, 0.0, 5.0)
MARKER_LAST = (4.5, 0.0, 16.0)
ALIGN_FRACTION = 0.6

# Wide and deep enough that the camera never sees past it.
GROUND_SIZE = [24.0, 0.4, 70.0]

GEM_XS = (-6.0, -2.0, 2.0, 6.0)
GEM_Z = 1.5
GEM_HEIGHT = 1.2
GEM_COLOURS = ("Gold", "Blue", "Pink", "Green")
BURSTS = ("Gold", "Blue", "Pink")


def mine(name):
    return asset(FOLDER + name + ".json")


def material_of(name):
    return asset(FOLDER + "materials/" + name + ".json")


def mesh(name):
    return asset("meshes/Showcase_" + name + ".json")


def looks(mesh_name, material):
    return {"type": "MeshRenderer", "mesh": mesh(mesh_name), "material": material_of(material)}


def ref(path, component=None):
    value = {"ref": path}
    if component:
        value["component"] = component
    return value


def rounded(value):
    return [round(c, 4) for c in value]


def meshes():
    def box(name, size, bevel, segments=None):
        value = {"type": "Mesh", "shape": "Box", "size": size, "bevel": bevel}
        if segments:
            value["bevelSegments"] = segments
        write("meshes/Showcase_" + name + ".json", value)

    # A box rounded by half its side is a ball.
    box("Ball", [2 * BALL_RADIUS] * 3, BALL_RADIUS, 8)
    box("Dot", [0.36, 0.36, 0.36], 0.18, 4)
    box("Flash", [0.9, 0.9, 0.9], 0.45, 5)
    box("Gem", [1.1, 1.1, 1.1], 0.22, 3)
    box("Shard", [0.14, 0.14, 0.8], 0.06, 2)
    box("Ray", [0.12, 0.12, 1.5], 0.06, 2)
    box("Glow", [0.5, 0.5, 0.5], 0.25, 4)
    box("Ground", GROUND_SIZE, 0.2)
    box("KickPad", [4.0, 0.04, 1.4], 0.02)
    write("meshes/Showcase_Marker.json", {"type": "Mesh", "shape": "Cylinder", "radius": 0.3, "height": 1.4,
                                          "segments": 24, "bevel": 0.08})


def materials():
    def material(name, colour, emission=None):
        value = {"type": "Material", "color": colour}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write(FOLDER + "materials/" + name + ".json", value)

    material("Ground", "#CFE3D4")
    material("Ball", "#FF7043", [0.25, 0.06, 0.02, 1.0])
    material("KickPad", "#FFB300", [0.3, 0.18, 0.0, 1.0])
    material("Marker", "#26A69A", [0.02, 0.18, 0.16, 1.0])
    material("VertexDot", "#7E57C2", [0.16, 0.08, 0.3, 1.0])
    material("Gem_Gold", "#FFC107", [0.45, 0.32, 0.0, 1.0])
    material("Gem_Blue", "#1E88E5", [0.03, 0.16, 0.4, 1.0])
    material("Gem_Pink", "#EC407A", [0.45, 0.06, 0.2, 1.0])
    material("Gem_Green", "#2EA043", [0.04, 0.26, 0.06, 1.0])
    material("Spark_Gold", "#FFE082", [0.9, 0.7, 0.2, 1.0])
    material("Spark_Blue", "#B3E5FC", [0.4, 0.7, 0.95, 1.0])
    material("Spark_Pink", "#F8BBD0", [0.95, 0.4, 0.6, 1.0])
    material("Star", "#FFF9C4", [1.0, 0.95, 0.6, 1.0])


def facing(direction):
    """Euler angles that turn +Z onto `direction` (Y applied last, then X, as transforms compose them)."""
    dx, dy, dz = direction
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    pitch = -math.degrees(math.asin(dy / length))
    yaw = math.degrees(math.atan2(dx, dz))
    return rounded([pitch, yaw, 0.0])


def burst(colour):
    """A flash with shards flying out from it every way: the axes and the corners of a cube."""
    directions = [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]
    directions += [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    shards = []
    for index, direction in enumerate(directions):
        length = math.sqrt(sum(c * c for c in direction))
        out = 0.95 if index < 6 else 0.8
        shards.append(obj("Shard" + str(index), [looks("Shard", "Spark_" + colour)],
                          position=rounded([c / length * out for c in direction]), euler=facing(direction)))
    write(FOLDER + "Burst_" + colour + ".json", prefab=True,
          value=obj("Burst_" + colour, children=[obj("Flash", [looks("Flash", "Spark_" + colour)]), *shards]))


def prefabs():
    write(FOLDER + "VertexSphere.json", prefab=True, value=obj("VertexSphere", [
        looks("Dot", "VertexDot"),
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.18},
    ]))
    for colour in BURSTS:
        burst(colour)


def camera():
    tilt = math.radians(CAMERA_TILT)
    forward = (0.0, -math.sin(tilt), math.cos(tilt))
    position = [VIEW_CENTRE[i] - forward[i] * 40.0 for i in range(3)]
    return obj("Main Camera", [
        {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "nearClipPlane": 1.0,
         "farClipPlane": 120.0},
    ], tag="MainCamera", position=rounded(position), euler=[CAMERA_TILT, 0.0, 0.0])


def slope_point(distance, lift=0.0):
    """A point `distance` down the rider's road from its top, `lift` above its surface."""
    pitch = math.radians(RIDER_PITCH)
    down = (0.0, -math.sin(pitch), -math.cos(pitch))
    up = (0.0, math.cos(pitch), -math.sin(pitch))
    return rounded([RIDER_TOP[i] + down[i] * distance + up[i] * lift for i in range(3)])


def rider():
    """The sloping road, the rail the ball keeps to (through the ball's middle), the ball and the kick zone."""
    road = {"prefab": "pieces/Straight.json", "name": "RiderRoad",
            "transform": {"localPosition": list(RIDER_TOP), "localEulerAngles": [RIDER_PITCH, 180.0, 0.0]}}
    rail = obj("Rail", [{"type": "Spline"}], children=[
        point("Top", slope_point(0.0, BALL_RADIUS)),
        point("Bottom", slope_point(STRAIGHT_LENGTH, BALL_RADIUS)),
    ])
    ball = obj("Ball", [
        looks("Ball", "Ball"),
        {"type": "SphereCollider", "radius": BALL_RADIUS},
        {"type": "RigidBody"},
        {"type": "RbSplineController", "Spline": ref("Rail", "Spline"), "impulse": RIDER_IMPULSE},
    ], tag="Player", position=slope_point(0.5, BALL_RADIUS))
    kick_at = slope_point(KICK_DISTANCE)
    kick = obj("KickZone", [
        looks("KickPad", "KickPad"),
        {"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.0, 0.0], "size": [4.0, 2.0, 0.6]},
        {"type": "AddForce", "forceAmount": KICK_SPEED, "rb": ref("Ball", "RigidBody")},
    ], position=[kick_at[0], round(kick_at[1] + 0.03, 4), kick_at[2]], euler=[RIDER_PITCH, 180.0, 0.0])
    return [road, rail, ball, kick]


def picker():
    """A road piece whose every vertex gets a sphere to point at, and the picker that shows the cross."""
    x, y, z = PICKED_PIECE_AT
    # The piece's border volumes are switched off: standing tall over its joints, they would catch the pointer's
    # ray before the spheres there.
    quiet = [{"path": "Road/" + volume, "component": "", "field": "active", "value": False}
             for volume in ("Start", "End")]
    model = obj("Model", children=[
        {"prefab": "pieces/Start.json", "name": "PickedPiece", "transform": {"localPosition": list(PICKED_PIECE_AT)},
         "overrides": quiet},
    ])
    picking = obj("VertexPicker", [{
        "type": "DisplayVertex", "parentModel": ref("Model"), "crossImageObject": ref("Canvas/Cross"),
        "vertexSphere": mine("VertexSphere"), "isSnapOn": True,
    }])
    # The picked piece's joints, as the aligner lists them: entry and exit on the left edge of the road.
    joints = obj("Roads", children=[obj("PickedPieceJoints", [{"type": "IOPosition"}], children=[
        obj("In", position=[x - 2.0, y, z]),
        obj("Out", position=[x - 2.0, y, z + START_LENGTH]),
    ])])
    return [model, picking, joints]


def aligner():
    """A car held on the line between two markers, a fraction of the way along but at most 5 from the first."""
    def marker(name, at):
        return obj(name, [looks("Marker", "Marker")], position=[at[0], 0.7, at[2]])

    car = {"prefab": "vehicles/Car_13.json", "name": "Car"}
    held = obj("Aligned", [{
        "type": "PointToPointMove", "roadParent": ref("Roads", "Transform"), "t": ALIGN_FRACTION,
        "first": ref("MarkerFirst"), "last": ref("MarkerLast"),
    }], children=[car], position=list(MARKER_FIRST))
    return [marker("MarkerFirst", MARKER_FIRST), marker("MarkerLast", MARKER_LAST), held]


def gems():
    """Gems to tap, each a ball around its stone above its object; the tapper with its bursts and sounds."""
    items = []
    for x, colour in zip(GEM_XS, GEM_COLOURS):
        items.append(obj("Gem_" + colour, [
            {"type": "SphereCollider", "center": [0.0, GEM_HEIGHT, 0.0], "radius": 0.9},
        ], tag="Item", position=[x, 0.0, GEM_Z], children=[
            obj("Stone", [looks("Gem", "Gem_" + colour)], position=[0.0, GEM_HEIGHT, 0.0], euler=[45.0, 0.0, 45.0]),
        ]))
    tapper = obj("ItemTapper", [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "ClickItem", "camera": ref("Main Camera", "Camera"),
         "CollectedEffect": [mine("Burst_" + colour) for colour in BURSTS],
         "ItemSounds": [asset("sounds/Pop.wav"), asset("sounds/Twinkle.wav")]},
    ])
    return items + [tapper]


def stars():
    """Four stars around the gems, dark in the file; the controller lights them up as the scene starts."""
    spots = [(-8.0, 2.6, 4.5), (-0.2, 3.0, 5.0), (4.0, 2.4, 4.0), (8.0, 2.8, 5.0)]
    sparkles = []
    for index, at in enumerate(spots):
        # Three rays crossed in the middle of a glow, one upright and two lying across each other.
        rays = [obj("Ray" + str(i), [looks("Ray", "Star")], euler=euler)
                for i, euler in enumerate(([0.0, 45.0, 0.0], [0.0, -45.0, 0.0], [90.0, 0.0, 0.0]))]
        sparkles.append(obj("Star" + str(index), [looks("Glow", "Star")], position=list(at), active=False,
                            children=rays))
    controller = obj("Stars", [{"type": "starFxController",
                                "starFX": [ref("Star" + str(i)) for i in range(len(spots))]}])
    return sparkles + [controller]


def rect(anchor, position, size, pivot=None):
    value = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": position,
             "sizeDelta": size}
    if pivot:
        value["pivot"] = pivot
    return value


def label(name, text, anchor, position, size, font_size, colour="#FFFFFF"):
    return obj(name, [rect(anchor, position, size),
                      {"type": "Label", "color": colour, "raycastTarget": False, "text": text,
                       "fontSize": font_size, "bold": True}])


def canvas():
    """The title, a hint and the cross the vertex picker moves and sizes (two bars stretched over it)."""
    bar = {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}
    shade = {"type": "Image", "color": "#1B2440", "raycastTarget": False}

    def stretched(low, high):
        return {"type": "RectTransform", "anchorMin": low, "anchorMax": high, "sizeDelta": [0.0, 0.0]}

    cross = obj("Cross", [
        rect([0.5, 0.5], [0.0, 0.0], [76.0, 76.0]),
        {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False},
    ], children=[
        obj("ShadeAcross", [stretched([0.0, 0.4], [1.0, 0.6]), shade]),
        obj("ShadeUp", [stretched([0.4, 0.0], [0.6, 1.0]), shade]),
        obj("Across", [stretched([0.05, 0.45], [0.95, 0.55]), bar]),
        obj("Up", [stretched([0.45, 0.05], [0.55, 0.95]), bar]),
    ])
    title_pill = obj("TitlePill", [rect([0.5, 1.0], [0.0, -120.0], [760.0, 130.0]),
                                   {"type": "Image", "color": "#1B2440A0", "raycastTarget": False,
                                    "sprite": asset("sprites/Pill.json")}])
    hint_pill = obj("HintPill", [rect([0.5, 0.0], [0.0, 110.0], [980.0, 110.0]),
                                 {"type": "Image", "color": "#1B244080", "raycastTarget": False,
                                  "sprite": asset("sprites/Pill.json")}])
    return obj("Canvas", [{"type": "Canvas"}], children=[
        title_pill,
        label("Title", "DESIGN <color=#FFD23F>AIDS</color>", [0.5, 1.0], [0.0, -117.0], [760.0, 120.0], 64),
        hint_pill,
        label("Hint", "TAP A GEM  ·  POINT AT A VERTEX", [0.5, 0.0], [0.0, 112.0], [980.0, 100.0], 40),
        cross,
    ])


def scene():
    light = obj("Directional Light", [{"type": "Light", "color": "#FFF4E0", "intensity": 1.0,
                                       "ambientColor": "#8C9AB5"}], euler=[50.0, -30.0, 0.0])
    ground = obj("Ground", [looks("Ground", "Ground"), {"type": "BoxCollider", "size": GROUND_SIZE}],
                 position=[0.0, -ROAD_THICKNESS - 0.25, 20.0])
    write("scenes/Showcase.json", prefab=True, value={"name": "Showcase", "children": [
        camera(), light, ground, *rider(), *picker(), *aligner(), *gems(), *stars(), canvas(),
    ]})


def showcase():
    meshes()
    materials()
    prefabs()
    scene()

