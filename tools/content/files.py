"""Where the content goes and how a file of it is written."""

import json
import os


REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ROOT = os.path.join(REPOSITORY, "assets")

# Prefab files written this run, for the designer-edit pass.
PREFABS = []


def write(relative, value, prefab=False):
    """Writes `value` as JSON to assets/`relative`; prefab files (pieces and levels always) go through the
    designer-edit pass afterwards."""
    if prefab or relative.startswith(("pieces/", "levels/Level_")):
        PREFABS.append(relative)
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def asset(relative):
    return {"asset": relative}
