"""The designers' palettes: the road pieces (LevelComponents) and the mechanism pieces (MechanismComponents)."""

from .files import asset, write
from .joints import MECHANISM_PIECES

START_PIECE = "Start"
ROAD_PIECES = ("Straight", "StraightBackward", "CurveRight", "CurveLeft", "Finish")


def piece(name):
    return asset("pieces/" + name + ".json")


def palettes():
    write("palettes/LevelComponents.json", {"type": "LevelComponents", "startLevelComponent": piece(START_PIECE),
                                            "listLevelComponents": [piece(name) for name in ROAD_PIECES]})
    write("palettes/MechanismComponents.json", {"type": "MechanismComponents",
                                                "listMechanismComponents": [piece(name) for name in MECHANISM_PIECES]})
