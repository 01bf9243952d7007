"""Where things are in a piece and in a level: the transforms of prefab objects, the joints of a piece read off its
road meshes, and the volumes a car meets.

Euler angles compose as the engine composes them: Z first, then X, then Y, about the parent's axes.
"""

import json
import math
import os

from .files import ROOT


def rotation(euler):
    """The 3 x 3 rotation of Euler angles (degrees), Z then X then Y."""
    x, y, z = (math.radians(value) for value in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return multiply(ry, multiply(rx, rz))


def multiply(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(len(b))) for j in range(len(b[0]))] for i in range(len(a))]


class Frame:
    """An affine frame: world = basis x local + origin."""

    def __init__(self, basis=None, origin=None):
        self.basis = basis or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.origin = origin or [0.0, 0.0, 0.0]

    @staticmethod
    def of(transform):
        transform = transform or {}
        basis = rotation(transform.get("localEulerAngles", [0.0, 0.0, 0.0]))
        scale = transform.get("localScale", [1.0, 1.0, 1.0])
        basis = [[basis[i][j] * scale[j] for j in range(3)] for i in range(3)]
        return Frame(basis, list(transform.get("localPosition", [0.0, 0.0, 0.0])))

    def then(self, child):
        """The frame of a child whose local frame is `child`."""
        return Frame(multiply(self.basis, child.basis), self.point(child.origin))

    def point(self, local):
        return [sum(self.basis[i][k] * local[k] for k in range(3)) + self.origin[i] for i in range(3)]

    def vector(self, local):
        return [sum(self.basis[i][k] * local[k] for k in range(3)) for i in range(3)]


def load_asset(relative, root=ROOT):
    with open(os.path.join(root, relative), encoding="utf-8") as source:
        return json.load(source)


def find(obj, path):
    """The object at `path` ("Pivot/Road") below `obj`; "" is `obj` itself."""
    for name in [part for part in path.split("/") if part]:
        obj = next((child for child in obj.get("children", []) if child.get("name") == name), None)
        if obj is None:
            return None
    return obj


def component(obj, kind):
    return next((each for each in obj.get("components", []) if each.get("type") == kind), None)


def frame_of(root, path, poses=None, base=None):
    """The frame of the object at `path` in the root's space (or `base`'s), with `poses` (path -> transform) standing in
    for the stored transforms of the moving parts."""
    poses = poses or {}
    frame = base or Frame()
    obj = root
    walked = ""
    for name in [part for part in path.split("/") if part]:
        obj = find(obj, name)
        walked = walked + "/" + name if walked else name
        frame = frame.then(Frame.of(poses.get(walked, obj.get("transform"))))
    return frame


def road_strip_point(mesh, index):
    """Vertex `index` of the top of a RoadStrip mesh: a left and a right vertex per slice."""
    segments = max(int(mesh.get("segments", 1)), 1)
    t = (index // 2) / segments
    radius, angle = mesh.get("arcRadius", 0.0), mesh.get("arcAngle", 0.0)
    if angle == 0.0 or radius <= 0.0:
        position, forward, right = [0.0, 0.0, mesh.get("length", 0.0) * t], [0.0, 0.0, 1.0], [1.0, 0.0, 0.0]
    else:
        side = 1.0 if angle > 0.0 else -1.0
        theta = math.radians(abs(angle)) * t
        s, c = math.sin(theta), math.cos(theta)
        position = [side * radius * (1.0 - c), 0.0, radius * s]
        forward, right = [side * s, 0.0, c], [c, 0.0, -side * s]
    half = mesh["width"] / 2 * (1.0 if index % 2 else -1.0)
    return [position[i] + right[i] * half for i in range(3)], forward


def heading_of(vector):
    """The heading (degrees about Y, 0 = +Z, 90 = +X) of a direction on the ground, rounded to a quarter turn."""
    return round(math.degrees(math.atan2(vector[0], vector[2])) / 90.0) * 90 % 360


def distance(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def rounded(point, places=4):
    return [round(value, places) + 0.0 for value in point]
