"""Where the vehicles' files go and how one is written."""

import json
import os

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ROOT = os.path.join(REPOSITORY, "assets")
# Where this run writes; the build can point it elsewhere to compare with what is checked in.
OUTPUT = [ROOT]


def write(relative, value):
    path = os.path.join(OUTPUT[0], relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def asset(relative):
    return {"asset": relative}


def obj(name, components=None, children=None, position=None, euler=None):
    result = {"name": name}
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
