"""The pieces of a prefab file: objects, renderers, control points, volumes and references."""

from .files import asset
from .sizes import VOLUME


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


def transform_ref(path):
    return {"ref": path, "component": "Transform"}
