#!/usr/bin/env python3
"""Writes the campaign's level descriptions, assets/levels/src/Level_01.txt to Level_54.txt, from the plan below;
tools/build_levels.py then assembles them. Change the plan here and run both.

The campaign teaches, then tests. Levels 1 to 3 ask for one press of one colour each (a bridge, a barrier, a swing
deck); each kind of mechanism then comes alone before it is combined; from level 11 on colours are shared between
mechanisms in opposite states, so one press serves or spoils two of them and its timing matters: a barrier that
must sink while the bridge behind it, which that press raises, is lowered again only once the car is on the
barrier; turntable curves that must be turned before the car gets there; swing decks that end up needing three
presses; lifts that come down whatever happens (anyway), which send the car off at the next motion that ends.
Every seventh level is a breather. A few late levels fork the road before their last act: the car goes on
ahead, where the mechanisms it needs are, and the branch to the side is a decoy that ends. Coins get more plentiful as the campaign goes on; some levels hide a key on the
road. The road never turns back on itself: after a turn to one side the next turn goes back to the other.
"""

import os
import sys

sys.dont_write_bytecode = True

from content import files, levels  # noqa: E402

LAST = 54
BREATHERS = (13, 20, 27, 34, 41, 48)
JUNCTIONS = (30, 38, 45, 52)


class Road:
    """The lines of one description, with the road's heading (0 ahead, 90 right, 270 left) and floor, so that turns
    alternate and lifts go up from the ground and come back down."""

    def __init__(self, number):
        self.number = number
        self.lines = ["level %d" % number, "start"]
        self.heading = 0
        self.floor = 0
        # The first turn goes right on odd levels, left on even ones.
        self.turns = (number + 1) % 2

    def side(self):
        """The way the next turn goes: back towards ahead, or alternating when heading ahead."""
        if self.heading == 90:
            return "left"
        if self.heading == 270:
            return "right"
        self.turns += 1
        return "right" if self.turns % 2 else "left"

    def turned(self, side):
        self.heading = (self.heading + (90 if side == "right" else 270)) % 360

    def straight(self, count=1, coins=0, key=False, backward=False):
        for index in range(count):
            extra = ""
            if coins:
                extra += " coins %d" % coins if coins > 1 else " coin"
            if key and index == count // 2:
                extra += " key"
            self.lines.append(("backward" if backward else "straight") + extra)
        return self

    def curve(self, coins=0):
        side = self.side()
        self.lines.append(side + (" coins %d" % coins if coins else ""))
        self.turned(side)
        return self

    def junction(self):
        """A fork whose decoy turns away from the way the road would turn next, so it stays clear of the road."""
        if self.heading in (90, 270):
            side = "left" if self.heading == 90 else "right"
        else:
            side = "left" if (self.turns + 1) % 2 else "right"
        self.lines.append("junction " + side)
        return self

    def mechanism(self, line):
        self.lines.append(line)
        return self

    def turntable(self, colour, presses):
        side = self.side()
        self.lines.append("turntable %s %s %d" % (side, colour, (360 - 90 * presses) % 360))
        self.turned(side)
        return self

    def lift(self, colour, anyway=False):
        way = "down" if self.floor > 0 else "up"
        self.floor += -1 if way == "down" else 1
        self.lines.append("lift %s %s%s" % (way, colour, " anyway" if anyway else ""))
        return self

    def text(self, comment):
        return "# " + comment + "\n" + "\n".join(self.lines + ["finish"]) + "\n"


def coins_for(number):
    return 1 + number // 14


# The acts a level is made of. Each places its mechanisms with the road they need between them; `c` is the road.

def bridge(road, colour, raised=True):
    road.mechanism("bridge %s %s" % (colour, "raised" if raised else "lowered"))


def trap(road, colour, up=True):
    road.mechanism("trap %s %s" % (colour, "up" if up else "down"))


def swing(road, colour, across=True):
    road.mechanism("swing %s %s" % (colour, "across" if across else "along"))


def barrier_then_bridge(road, colour):
    """One press sinks the barrier and raises the bridge behind it; the second, with the car on the barrier (which
    then ignores it), lowers the bridge."""
    trap(road, colour, up=True)
    road.straight(1)
    bridge(road, colour, raised=False)


def bridge_then_barrier(road, colour):
    """Lowering the bridge raises the barrier beyond; with the car on the bridge a second press sinks it again."""
    bridge(road, colour, raised=True)
    road.straight(1)
    trap(road, colour, up=False)


def two_turntables(road, colour, first):
    """The first turntable needs `first` quarter turns, which turn the second off its joining heading: the rest of
    its full turn has to come while the car is on the first, before it reaches the second."""
    road.turntable(colour, first)
    road.straight(3)
    road.turntable(colour, 0)


def swing_after_turntable(road, colour):
    """Three quarter turns for the turntable turn the swing deck beyond three times too: it needs three presses."""
    road.turntable(colour, 3)
    road.straight(1)
    swing(road, colour, across=True)


def lift_and_bridge(road, colour):
    """The press that raises the lift lowers the bridge ahead as well."""
    road.lift(colour)
    road.straight(1)
    bridge(road, colour, raised=True)


def lift_then_lowered_bridge(road, colour, anyway=False):
    """The press that moves the lift raises the bridge ahead; the second must wait until the lift ignores it (the
    car aboard at its passing floor) or, for a lift that comes down whatever happens, until the car is off it."""
    road.lift(colour, anyway)
    road.straight(1)
    bridge(road, colour, raised=False)


def backward_stretch(road, coins):
    road.straight(1, coins=coins, backward=True)


# The plan: what each level is made of, in order; the road between acts is filled in to the level's length.
def plan(number):
    r, y, b = "red", "yellow", "blue"
    fixed = {
        1: [lambda road: bridge(road, r)],
        2: [lambda road: trap(road, y)],
        3: [lambda road: swing(road, b)],
        4: [lambda road: road.turntable(r, 1)],
        5: [lambda road: road.lift(y), lambda road: road.lift(b)],
        6: [lambda road: bridge(road, b), lambda road: trap(road, r)],
        7: [lambda road: road.turntable(y, 2), lambda road: swing(road, r)],
        8: [lambda road: backward_stretch(road, 1), lambda road: bridge(road, y), lambda road: road.turntable(b, 1)],
        9: [lambda road: road.lift(r, anyway=True), lambda road: road.lift(b)],
        10: [lambda road: swing(road, y), lambda road: road.turntable(b, 3), lambda road: trap(road, r)],
        11: [lambda road: barrier_then_bridge(road, r)],
        12: [lambda road: bridge_then_barrier(road, y), lambda road: road.turntable(b, 1)],
        13: [lambda road: trap(road, b), lambda road: bridge(road, y)],
        14: [lambda road: two_turntables(road, r, 1)],
        15: [lambda road: swing_after_turntable(road, b)],
        16: [lambda road: lift_and_bridge(road, y), lambda road: road.lift(r)],
        17: [lambda road: lift_then_lowered_bridge(road, r), lambda road: road.lift(b, anyway=True)],
        18: [lambda road: backward_stretch(road, 2), lambda road: barrier_then_bridge(road, b),
             lambda road: road.turntable(y, 2)],
        19: [lambda road: two_turntables(road, y, 2), lambda road: swing(road, r)],
        20: [lambda road: bridge(road, r), lambda road: road.turntable(b, 1)],
    }
    if number in fixed:
        return fixed[number]
    if number in BREATHERS:
        return breather(number)
    return mixture(number)


ACTS = [
    lambda road, c: barrier_then_bridge(road, c),
    lambda road, c: two_turntables(road, c, 1 + road.number % 3),
    lambda road, c: swing_after_turntable(road, c),
    lambda road, c: lift_then_lowered_bridge(road, c, anyway=road.number % 2 == 0),
    lambda road, c: bridge_then_barrier(road, c),
    lambda road, c: road.turntable(c, 1 + road.number % 3),
    lambda road, c: lift_and_bridge(road, c),
    lambda road, c: swing(road, c),
    lambda road, c: backward_stretch(road, coins_for(road.number)),
    lambda road, c: road.lift(c, anyway=True),
]
COLOURS = ("red", "yellow", "blue")


def mixture(number):
    """Later levels: more acts as the campaign goes on, each of a colour of its own where it can be."""
    count = 2 + (number - 15) // 10
    acts = []
    for index in range(count):
        act = ACTS[(number * 3 + index * 7) % len(ACTS)]
        colour = COLOURS[(number + index) % 3]
        acts.append(lambda road, act=act, colour=colour: act(road, colour))
    return acts


def breather(number):
    colour = COLOURS[number % 3]
    other = COLOURS[(number + 1) % 3]
    return [lambda road: bridge(road, colour), lambda road: swing(road, other)]


def target_seconds(number):
    """About 22 s for the first level, rising to about 55 s for the last; breathers are shorter."""
    seconds = 22.0 + (number - 1) * 33.0 / (LAST - 1)
    return seconds * 0.8 if number in BREATHERS else seconds


def compose(number, filler):
    """The level with `filler` straights before the first act and between acts."""
    road = Road(number)
    coins = coins_for(number)
    road.straight(1, coins=coins)
    acts = plan(number)
    for index, act in enumerate(acts):
        if number in JUNCTIONS and index == len(acts) - 1:
            road.junction()
        road.straight(filler[index], coins=coins if index % 2 == 0 else 0,
                      key=number % 4 == 2 and index == 0)
        if index % 2 == 1:
            road.curve(coins=coins)
        act(road)
    # Back to the ground before the finish.
    road.straight(1, coins=coins)
    while road.floor > 0:
        road.lift(COLOURS[number % 3])
        road.straight(1)
    road.straight(filler[-1], coins=coins)
    return road


def estimate(number, road, scratch):
    path = os.path.join(scratch, "Level_%02d.txt" % number)
    with open(path, "w", encoding="utf-8") as out:
        out.write(road.text("scratch"))
    return levels.build(path)


def write_level(number, scratch):
    acts = len(plan(number))
    filler = [1] * (acts + 1)
    built = None
    for _ in range(80):
        road = compose(number, filler)
        built = estimate(number, road, scratch)
        if built.figures.seconds >= target_seconds(number):
            break
        # Lengthen the shortest stretch first, keeping the stretches even.
        shortest = filler.index(min(filler))
        filler[shortest] += 1
    comment = "Level %d: %d presses; written by tools/write_campaign.py" % (number, built.figures.presses)
    with open(os.path.join(files.ROOT, levels.SOURCES, "Level_%02d.txt" % number), "w", encoding="utf-8") as out:
        out.write(road.text(comment))


def main():
    import tempfile
    with tempfile.TemporaryDirectory() as scratch:
        for number in range(1, LAST + 1):
            write_level(number, scratch)
    return 0


if __name__ == "__main__":
    sys.exit(main())
