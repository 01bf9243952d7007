"""Writes every piece prefab under assets/pieces/."""

from .files import write
from .mechanisms import (lift_piece, movable_bridge_piece, swing_bridge_piece, trap_piece,
                         turntable_curve_piece)
from .prefab import obj, renderer
from .roads import backward_straight_piece, curve_piece, pickup, straight_piece
from .sizes import FINISH_LENGTH, ROAD_WIDTH, START_LENGTH, STRAIGHT_LENGTH, VOLUME


def pieces():
    write("pieces/Start.json", straight_piece("Start", START_LENGTH, "Start"))
    write("pieces/Straight.json", straight_piece("Straight", STRAIGHT_LENGTH, "Straight"))
    write("pieces/StraightBackward.json", backward_straight_piece("StraightBackward", STRAIGHT_LENGTH, "Straight"))
    finish = obj("Finish", [{"type": "BoxCollider", "isTrigger": True, "size": VOLUME}], tag="Finish",
                 position=[0.0, 0.0, FINISH_LENGTH / 2])
    arch_z = FINISH_LENGTH / 2
    look = [
        obj("FinishLine", [renderer("FinishLine", "Finish")], position=[0.0, 0.02, arch_z]),
        obj("PostLeft", [renderer("FinishPost", "FinishArch")], position=[-(ROAD_WIDTH / 2 + 0.4), 1.5, arch_z]),
        obj("PostRight", [renderer("FinishPost", "FinishArch")], position=[ROAD_WIDTH / 2 + 0.4, 1.5, arch_z]),
        obj("Arch", [renderer("FinishArch", "FinishArch")], position=[0.0, 3.0, arch_z]),
    ]
    write("pieces/Finish.json", straight_piece("Finish", FINISH_LENGTH, "Finish", [finish], look))
    write("pieces/CurveRight.json", curve_piece("CurveRight", 1.0))
    write("pieces/CurveLeft.json", curve_piece("CurveLeft", -1.0))
    write("pieces/LiftUp.json", lift_piece("LiftUp", "Up", "Red"))
    write("pieces/LiftDown.json", lift_piece("LiftDown", "Down", "Yellow"))
    write("pieces/MovableBridge.json", movable_bridge_piece("MovableBridge", "Blue", True))
    write("pieces/SwingBridge.json", swing_bridge_piece("SwingBridge", "Yellow", False))
    write("pieces/Curve90Right.json", turntable_curve_piece("Curve90Right", 1.0, "Red"))
    write("pieces/Curve90Left.json", turntable_curve_piece("Curve90Left", -1.0, "Red"))
    write("pieces/Trap.json", trap_piece("Trap", "Blue", True))
    write("pieces/Coin.json", pickup("Coin", "Coin", "Coin", "Coin", [obj("Rim", [renderer("Coin_Rim", "Coin")])]))
    # Shown stands the key up: its local +Z points down, so the shaft hangs below the ring and the bits stick out
    # to one side of it.
    write("pieces/Key.json", pickup("Key", "Key", "Key", "Key", [
        obj("Shaft", [renderer("Key_Shaft", "Key")], position=[0.0, 0.0, 0.6]),
        obj("Bit", [renderer("Key_Bit", "Key")], position=[0.17, 0.0, 0.85]),
        obj("Bit2", [renderer("Key_Bit", "Key")], position=[0.17, 0.0, 0.65]),
    ]))
