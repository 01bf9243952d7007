"""The list of sprites and the asset file written beside each picture."""

import json


SPRITES = {}


def sprite(name, width, height, border=None):
    def register(draw):
        SPRITES[name] = (width, height, border, draw)
        return draw

    return register


def sprite_json(name, width, height, border):
    asset = {
        "type": "Sprite",
        "texture": {"asset": "sprites/" + name + ".png"},
        "rect": {"x": 0, "y": 0, "width": width, "height": height},
        "pivot": [0.5, 0.5],
    }
    if border is not None:
        asset["border"] = border
    return json.dumps(asset, indent=2) + "\n"
