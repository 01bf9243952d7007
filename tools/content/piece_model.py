"""A piece as the level tools see it: its joints, its road, its volumes and its mechanism, read off the piece's prefab
file in the pose the car meets it in (the mechanism letting it pass; a lift taking the car on at the floor it waits
at and letting it off at its passing floor)."""

import functools

from .files import ROOT
from .placement import Frame, component, find, frame_of, heading_of, load_asset, road_strip_point
from .sizes import FLOOR

MECHANISM_KINDS = ("MovableBridgeMechanism", "SwingBridgeMechanism", "LiftMechanism", "Curve90Mechanism",
                   "TrapMechanism")
FLOORS = {"Down": -1, "Mid": 0, "Up": 1}


def passing_poses(prefab, mechanism):
    """Transforms of the moving parts that let the car through, by path."""
    if mechanism is None:
        return {}
    kind = mechanism["type"]

    def posed(path, euler):
        transform = dict(find(prefab, path).get("transform") or {})
        transform["localEulerAngles"] = euler
        return transform

    if kind == "MovableBridgeMechanism":
        return {part["ref"]: posed(part["ref"], [0.0, 0.0, 0.0]) for part in mechanism["rotationPart"]}
    if kind == "SwingBridgeMechanism":
        path = mechanism["rotationPart"]["ref"]
        euler = list((find(prefab, path).get("transform") or {}).get("localEulerAngles", [0.0, 0.0, 0.0]))
        return {path: posed(path, [euler[0], float(mechanism.get("passThroughAngle", 0)), euler[2]])}
    if kind == "Curve90Mechanism":
        path = mechanism["pivot"]["ref"]
        return {path: posed(path, [0.0, float(mechanism.get("passThroughAngle", 0)), 0.0])}
    return {}


class Volume:
    """A BorderCollider of the piece: where it stands (piece space), whether it is a mechanism's entry volume, the
    spline it names and whether it is the first child of its parent."""

    def __init__(self, path, point, is_mechanism, spline, first_child, is_in_border=False):
        self.path = path
        self.is_in_border = is_in_border
        self.point = point
        self.is_mechanism = is_mechanism
        self.spline = spline
        self.first_child = first_child


class PieceModel:
    def __init__(self, name, root=ROOT):
        self.name = name
        self.prefab = load_asset("pieces/" + name + ".json", root)
        self.root = root
        self.joints = component(self.prefab, "LevelComponent") or component(self.prefab, "MechanismComponent")
        if self.joints is None:
            raise ValueError("pieces/%s.json has no LevelComponent or MechanismComponent to snap it by" % name)
        self.mechanism = next((each for each in self.prefab.get("components", []) if each["type"] in MECHANISM_KINDS),
                              None)
        self.poses = passing_poses(self.prefab, self.mechanism)
        self.spline_path = self.joints["spline"]["ref"]
        mesh_of = (lambda key: self.joints[key]["ref"]) if self.joints["type"] == "MechanismComponent" else \
            (lambda key: "")
        self.entry, self.entry_forward = self.vertex(mesh_of("InVertexMesh"), self.joints["In"])
        self.exit, self.exit_forward = self.vertex(mesh_of("OutVertexMesh"), self.joints["Out"])
        # The middle of the road at each joint: the joints are the road's left edge, the car drives its middle.
        entry_right, _ = self.vertex(mesh_of("InVertexMesh"), self.joints["In"] + 1)
        exit_right, _ = self.vertex(mesh_of("OutVertexMesh"), self.joints["Out"] + 1)
        self.entry_middle = [(self.entry[i] + entry_right[i]) / 2 for i in range(3)]
        self.exit_middle = [(self.exit[i] + exit_right[i]) / 2 for i in range(3)]
        self.floors = 0
        if self.mechanism is not None and self.mechanism["type"] == "LiftMechanism":
            self.floors = FLOORS[self.mechanism["passThroughPosition"]] - FLOORS[self.mechanism["currentPosition"]]
            self.exit = [self.exit[0], self.exit[1] + self.floors * FLOOR, self.exit[2]]
            self.exit_middle = [self.exit_middle[0], self.exit_middle[1] + self.floors * FLOOR, self.exit_middle[2]]
        # Quarter turns to the right this piece turns the road by.
        self.turn = heading_of(self.exit_forward) - heading_of(self.entry_forward)

    def vertex(self, mesh_path, index):
        obj = find(self.prefab, mesh_path)
        mesh = load_asset(component(obj, "MeshRenderer")["mesh"]["asset"], self.root)
        local, forward = road_strip_point(mesh, index)
        frame = frame_of(self.prefab, mesh_path, self.poses)
        return frame.point(local), frame.vector(forward)

    def frame(self, path):
        return frame_of(self.prefab, path, self.poses)

    @functools.cached_property
    def spline_points(self):
        """The spline's control points in piece space: position, in handle, out handle (both relative)."""
        spline = find(self.prefab, self.spline_path)
        base = self.frame(self.spline_path)
        points = []
        for child in spline.get("children", []):
            point = component(child, "ControlPoint")
            if point is None:
                continue
            frame = base.then(Frame.of(child.get("transform")))
            handles = (point.get("inHandle", [0.0, 0.0, 0.0]), point.get("outHandle", [0.0, 0.0, 0.0]))
            points.append((frame.origin, frame.vector(handles[0]), frame.vector(handles[1])))
        return points

    @functools.cached_property
    def spline_length(self):
        """Arc length of the spline, from its cubic segments."""
        total = 0.0
        for (p0, _, out0), (p1, in1, _) in zip(self.spline_points, self.spline_points[1:]):
            c = [p0, [p0[i] + out0[i] for i in range(3)], [p1[i] + in1[i] for i in range(3)], p1]
            previous = p0
            for step in range(1, 65):
                t = step / 64
                u = 1 - t
                here = [u * u * u * c[0][i] + 3 * u * u * t * c[1][i] + 3 * u * t * t * c[2][i] + t * t * t * c[3][i]
                        for i in range(3)]
                total += sum((here[i] - previous[i]) ** 2 for i in range(3)) ** 0.5
                previous = here
        return total

    def spline_point(self, t):
        """A point of the spline (piece space) at parameter t of the whole, its segments taken as equal."""
        segments = list(zip(self.spline_points, self.spline_points[1:]))
        index = min(int(t * len(segments)), len(segments) - 1)
        (p0, _, out0), (p1, in1, _) = segments[index]
        local = t * len(segments) - index
        c = [p0, [p0[i] + out0[i] for i in range(3)], [p1[i] + in1[i] for i in range(3)], p1]
        u = 1 - local
        return [u * u * u * c[0][i] + 3 * u * u * local * c[1][i] + 3 * u * local * local * c[2][i] +
                local * local * local * c[3][i] for i in range(3)]

    @functools.cached_property
    def volumes(self):
        found = []

        def walk(obj, path, frame):
            children = obj.get("children", [])
            for index, child in enumerate(children):
                child_path = path + "/" + child["name"] if path else child["name"]
                child_frame = frame.then(Frame.of(self.poses.get(child_path, child.get("transform"))))
                border = component(child, "BorderCollider")
                if border is not None:
                    spline = (border.get("spline") or {}).get("ref")
                    found.append(Volume(child_path, child_frame.origin, bool(border.get("isMechanism")), spline,
                                        index == 0, bool(border.get("isInBorder"))))
                walk(child, child_path, child_frame)

        walk(self.prefab, "", Frame())
        return found

    def has_tag(self, tag):
        def walk(obj):
            return obj.get("tag") == tag or any(walk(child) for child in obj.get("children", []))
        return walk(self.prefab)

    def road_point(self, t):
        """A point on the middle of the piece's own road mesh (the root's) at relative position t, and its heading in
        piece space."""
        mesh = load_asset(component(self.prefab, "MeshRenderer")["mesh"]["asset"], self.root)
        segments = 1000
        mid_left, forward = road_strip_point({**mesh, "segments": segments}, 2 * round(t * segments))
        mid_right, _ = road_strip_point({**mesh, "segments": segments}, 2 * round(t * segments) + 1)
        return [(mid_left[i] + mid_right[i]) / 2 for i in range(3)], heading_of(forward)


@functools.lru_cache(maxsize=None)
def piece_model(name, root=ROOT):
    return PieceModel(name, root)
