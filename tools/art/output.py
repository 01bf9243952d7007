"""Writing drawn sprites and made sounds into an assets folder, and the command line every art script shares."""

import os
import sys

from art.canvas import Canvas, png_bytes
from art.sprite import sprite_json


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def write_sprites(root, sprites, folder=""):
    """Draws each (width, height, border, draw) of `sprites` by name and writes NAME.png with NAME.json beside it
    under ROOT/sprites/FOLDER; the asset names the picture by its path below sprites/."""
    for name, (width, height, border, draw) in sprites.items():
        canvas = Canvas(width, height)
        draw(canvas)
        base = os.path.join(root, "sprites", folder, name)
        asset_name = folder + "/" + name if folder else name
        write_file(base + ".png", png_bytes(canvas))
        write_file(base + ".json", sprite_json(asset_name, width, height, border).encode())


def assets_root(arguments, script, default):
    """The ASSETS_ROOT argument, or `default` without one; None, after printing the usage line, with more."""
    if len(arguments) > 1:
        print("usage: " + script + " [ASSETS_ROOT]", file=sys.stderr)
        return None
    return arguments[0] if arguments else default
