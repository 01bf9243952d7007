"""The levels: pieces laid end to end from the origin, and the level catalogue."""

import os

from .files import asset, write
from .joints import PICKUPS, joints_type, spline_path, spline_ref
from .mechanisms import flag, paint, turned
from .sizes import (BRIDGE_LENGTH, CURVE_RADIUS, FINISH_LENGTH, FLOOR, LIFT_LENGTH, START_LENGTH, STRAIGHT_LENGTH,
                    SWING_LENGTH, TRAP_LENGTH)


def place(piece, name, position, yaw=0.0, overrides=None):
    result = {"prefab": "pieces/" + piece + ".json", "name": name,
              "transform": {"localPosition": position, "localEulerAngles": [0.0, yaw, 0.0]}}
    if overrides:
        result["overrides"] = overrides
    return result


def piece_of(placement):
    return os.path.splitext(os.path.basename(placement["prefab"]))[0]


def chain(placements):
    """Each road piece names the spline of the piece placed after it, the way the car drives; the last names none."""
    roads = [placement for placement in placements if piece_of(placement) not in PICKUPS]
    for here, after in zip(roads, roads[1:]):
        next_spline = spline_ref(after["name"] + "/" + spline_path(piece_of(after)))
        here.setdefault("overrides", []).append(
            {"path": "", "component": joints_type(piece_of(here)), "field": "nextSpline", "value": next_spline})
    return placements


def level(name, level_id, placements):
    chain(placements)
    write("levels/" + name + ".json", {
        "name": name,
        "components": [{"type": "Level", "levelID": level_id,
                        "firstSpline": {"ref": placements[0]["name"] + "/Road", "component": "Spline"}}],
        "children": placements,
    })


# Where each piece ends in its own space, and how far it turns the road (degrees about Y).
PIECE_ENDS = {
    "Start": ((0.0, 0.0, START_LENGTH), 0),
    "Straight": ((0.0, 0.0, STRAIGHT_LENGTH), 0),
    "Finish": ((0.0, 0.0, FINISH_LENGTH), 0),
    "CurveRight": ((CURVE_RADIUS, 0.0, CURVE_RADIUS), 90),
    "CurveLeft": ((-CURVE_RADIUS, 0.0, CURVE_RADIUS), -90),
    "MovableBridge": ((0.0, 0.0, BRIDGE_LENGTH), 0),
    "SwingBridge": ((0.0, 0.0, SWING_LENGTH), 0),
    "Trap": ((0.0, 0.0, TRAP_LENGTH), 0),
    "Curve90Right": ((CURVE_RADIUS, 0.0, CURVE_RADIUS), 90),
    "Curve90Left": ((-CURVE_RADIUS, 0.0, CURVE_RADIUS), -90),
}
# Sine and cosine of the four headings, exact, so placements read 10.0 and not 9.999999.
QUADRANTS = {0: (0.0, 1.0), 90: (1.0, 0.0), 180: (0.0, -1.0), 270: (-1.0, 0.0)}


class Track:
    """Lays pieces end to end from the origin, heading +Z, naming them Road_01, Bridge_01, ... in driving order."""

    PREFIXES = {"MovableBridge": "Bridge", "SwingBridge": "Swing", "Trap": "Trap", "Curve90Right": "Turntable",
                "Curve90Left": "Turntable"}

    def __init__(self):
        self.position = [0.0, 0.0, 0.0]
        self.yaw = 0
        self.placements = []
        self.pickups = []
        self.counts = {}

    def turn(self, local):
        sine, cosine = QUADRANTS[self.yaw]
        x, y, z = local
        return [x * cosine + z * sine, y, -x * sine + z * cosine]

    def add(self, piece, overrides=None, coins=()):
        """Places `piece` where the road ends, with coins at the given distances along it."""
        prefix = self.PREFIXES.get(piece, "Road")
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        name = "%s_%02d" % (prefix, self.counts[prefix])
        self.placements.append(place(piece, name, list(self.position), float(self.yaw), overrides))
        for distance in coins:
            offset = self.turn((0.0, 0.0, distance))
            number = len(self.pickups) + 1
            self.pickups.append(place("Coin", "Coin_%02d" % number,
                                      [self.position[i] + offset[i] for i in range(3)], float(self.yaw)))
        end, turn = PIECE_ENDS[piece]
        offset = self.turn(end)
        self.position = [round(self.position[i] + offset[i], 4) for i in range(3)]
        self.yaw = (self.yaw + turn) % 360
        return self

    def pieces(self):
        return self.placements + self.pickups


def straights(track, count, coins_on=()):
    for index in range(count):
        track.add("Straight", coins=(STRAIGHT_LENGTH / 2,) if index in coins_on else ())


def bridge_level(track):
    """A raised red bridge after a bend: the car waits in front until red lowers it."""
    track.add("Start")
    straights(track, 2, coins_on=(1,))
    track.add("CurveRight")
    straights(track, 1)
    track.add("MovableBridge", paint("MovableBridgeMechanism", "Red"))
    straights(track, 2, coins_on=(0,))
    track.add("CurveLeft")
    track.add("Finish")


def swing_level(track):
    """A yellow swing bridge standing across the road: one press lays it along."""
    track.add("Start")
    straights(track, 2, coins_on=(0,))
    track.add("SwingBridge", paint("SwingBridgeMechanism", "Yellow"))
    straights(track, 1, coins_on=(0,))
    track.add("CurveLeft")
    straights(track, 2)
    track.add("Finish")


def turntable_level(track):
    """A blue turntable curve turned half round: two presses before the car gets there, or it drives off."""
    track.add("Start")
    straights(track, 2, coins_on=(1,))
    track.add("Curve90Right", paint("Curve90Mechanism", "Blue") + turned(180.0))
    straights(track, 2, coins_on=(0,))
    track.add("Finish")


def trap_level(track):
    """A raised red barrier on the road: the car waits in front until red sinks it."""
    track.add("Start")
    straights(track, 1)
    track.add("CurveLeft")
    straights(track, 1, coins_on=(0,))
    track.add("Trap", paint("TrapMechanism", "Red"))
    straights(track, 2, coins_on=(1,))
    track.add("CurveRight")
    track.add("Finish")


def mixed_level(track):
    """A blue turntable curve turned a quarter round, then yellow works a raised bridge and a sunk barrier together:
    lowering the bridge raises the barrier, which sinks again only once the car is on the bridge, which then
    ignores the press."""
    track.add("Start")
    straights(track, 1, coins_on=(0,))
    track.add("Curve90Left", paint("Curve90Mechanism", "Blue") + turned(270.0))
    straights(track, 1)
    track.add("MovableBridge", paint("MovableBridgeMechanism", "Yellow"))
    straights(track, 1, coins_on=(0,))
    track.add("Trap", paint("TrapMechanism", "Yellow") + [flag("TrapMechanism", "isOpen", False)])
    straights(track, 1)
    track.add("Finish")


# After Level_02, in play order.
MECHANISM_LEVELS = (bridge_level, swing_level, turntable_level, trap_level, mixed_level)


def mechanism_levels():
    for number, build in enumerate(MECHANISM_LEVELS, start=3):
        track = Track()
        build(track)
        level("Level_%02d" % number, str(number), track.pieces())


def levels():
    level("Level_Test", "0", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, START_LENGTH]),
        place("Finish", "Road_03", [0.0, 0.0, START_LENGTH + STRAIGHT_LENGTH]),
    ])
    s, l, r = START_LENGTH, STRAIGHT_LENGTH, CURVE_RADIUS
    level("Level_01", "1", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, s]),
        place("CurveRight", "Road_03", [0.0, 0.0, s + l]),
        place("Straight", "Road_04", [r, 0.0, s + l + r], 90.0),
        place("CurveLeft", "Road_05", [r + l, 0.0, s + l + r], 90.0),
        place("Finish", "Road_06", [2 * r + l, 0.0, s + l + 2 * r]),
        place("Coin", "Coin_01", [0.0, 0.0, s + l / 2]),
        place("Coin", "Coin_02", [r + l / 3, 0.0, s + l + r], 90.0),
        place("Key", "Key_01", [r + 2 * l / 3, 0.0, s + l + r], 90.0),
    ])
    lift = LIFT_LENGTH
    level("Level_02", "2", [
        place("Start", "Road_01", [0.0, 0.0, 0.0]),
        place("Straight", "Road_02", [0.0, 0.0, s]),
        place("LiftUp", "Lift_01", [0.0, 0.0, s + l]),
        place("Straight", "Road_03", [0.0, FLOOR, s + l + lift]),
        place("LiftDown", "Lift_02", [0.0, FLOOR, s + 2 * l + lift]),
        place("Finish", "Road_04", [0.0, 0.0, s + 2 * l + 2 * lift]),
        place("Coin", "Coin_01", [0.0, 0.0, s + l / 2]),
        place("Coin", "Coin_02", [0.0, FLOOR, s + l + lift + l / 2]),
    ])
    mechanism_levels()
    names = ["Level_Test"] + ["Level_%02d" % number for number in range(1, len(MECHANISM_LEVELS) + 3)]
    write("levels/Levels.json", {"type": "Levels", "listLevel": [asset("levels/" + name + ".json") for name in names]})
