"""A level's figures, as a skilled player with the starter car meets it: the colour presses it needs, the tightest
window in which the presses for one mechanism must fall, and its length in seconds.

The player presses a colour as early as it can without undoing a mechanism the car meets before: a press works
every mechanism of its colour, so the presses for a later one wait until the car holds every earlier one of that
colour (it is on it, and the mechanism ignores presses then) or has left it behind (a lift that comes down
whatever happens obeys every press, so only leaving it counts). A bridge, swing deck or barrier not yet passable
makes the car wait in front; a turntable curve must stand at its joining heading before the car drives onto it, or
the car drives off the road; a lift moves only with the car standing on its middle.
"""

import json
import os

from .files import ROOT

# Seconds a turning part (swing deck, turntable, lift) and a tilting or rising one (bridge, barrier) take to move.
MOTION = {"SwingBridgeMechanism": 0.5, "Curve90Mechanism": 0.5, "LiftMechanism": 0.5,
          "MovableBridgeMechanism": 0.6, "TrapMechanism": 0.6}
# A player's quickest second press of one colour: after the motion the first started has ended.
PRESS_GAP = 0.65
# The car's speed on a mechanism, as a share of its cruising speed.
ON_MECHANISM = 0.63
STARTER_VEHICLE = "vehicles/Vehicle_0.json"


class Mechanism:
    def __init__(self, placed):
        self.placed = placed
        self.kind = placed.model.mechanism["type"]
        self.colour = placed.step.colour
        step = placed.step
        if self.kind == "SwingBridgeMechanism":
            self.heading = 0 if step.state else 90
        elif self.kind == "Curve90Mechanism":
            self.heading = step.heading
        elif self.kind == "LiftMechanism":
            self.floor = 0
        else:
            self.raised = step.state
        self.arrival = 0.0
        self.leaving = 0.0

    def presses_to_pass(self):
        if self.kind == "SwingBridgeMechanism":
            return next(k for k in range(4) if (self.heading + 90 * k) % 180 == 0)
        if self.kind == "Curve90Mechanism":
            return next(k for k in range(4) if (self.heading + 90 * k) % 360 == 0)
        if self.kind == "LiftMechanism":
            return 1
        return 1 if self.raised else 0

    def press(self):
        if self.kind in ("SwingBridgeMechanism", "Curve90Mechanism"):
            self.heading = (self.heading + 90) % 360
        elif self.kind == "LiftMechanism":
            self.floor = 1 - self.floor
        else:
            self.raised = not self.raised

    @property
    def obeys_always(self):
        return self.kind == "LiftMechanism" and self.placed.step.anyway


class Figures:
    def __init__(self, name, presses, tightest, seconds, problems):
        self.name = name
        self.presses = presses
        self.tightest = tightest
        self.seconds = seconds
        self.problems = problems

    def line(self):
        tightest = "%5.1f s" % self.tightest if self.tightest is not None else "   none"
        return "%-10s presses %2d   tightest window %s   length %5.1f s" % (self.name, self.presses, tightest,
                                                                          self.seconds)


def starter_car(root=ROOT):
    with open(os.path.join(root, STARTER_VEHICLE), encoding="utf-8") as source:
        vehicle = json.load(source)
    return vehicle["vehicleSpeed"], vehicle["acceleration"]


def fastest_car(root=ROOT):
    with open(os.path.join(root, "vehicles", "Vehicles.json"), encoding="utf-8") as source:
        catalogue = json.load(source)
    cars = []
    for entry in catalogue["listVehicles"]:
        with open(os.path.join(root, entry["asset"]), encoding="utf-8") as source:
            vehicle = json.load(source)
        cars.append((vehicle["vehicleSpeed"], vehicle["acceleration"]))
    return max(cars)


def figures(assembly, root=ROOT, car=None):
    speed, ramp = car or starter_car(root)
    slow = ON_MECHANISM * speed
    ahead = [Mechanism(placed) for placed in assembly.placed if placed.model.mechanism is not None]
    met = []
    time = ramp / 2
    presses = 0
    tightest = None
    problems = []
    # Until a lift that comes down whatever happens stands at its passing floor, the player presses nothing else.
    held_until = 0.0
    for placed in assembly.placed:
        length = placed.model.spline_length
        if placed.model.mechanism is None:
            # The finish volume stands at the middle of the finish road.
            time += (length / 2 if placed.model.has_tag("Finish") else length) / speed
            continue
        here = ahead.pop(0)
        here.arrival = time
        # Presses for this one may start once the car holds or has left every earlier one of its colour.
        opens = held_until
        for earlier in met:
            if earlier.colour == here.colour:
                opens = max(opens, earlier.leaving if earlier.obeys_always else earlier.arrival)
        needed = here.presses_to_pass()
        if here.kind == "LiftMechanism":
            opens = max(opens, time + length / 2 / slow)
            if here.obeys_always:
                held_until = opens + MOTION[here.kind]
            time = opens + MOTION[here.kind] + ramp * ON_MECHANISM / 2 + length / 2 / slow
        elif needed:
            ready = opens + (needed - 1) * PRESS_GAP + MOTION[here.kind]
            window = here.arrival - opens
            tightest = window if tightest is None else min(tightest, window)
            if here.kind == "Curve90Mechanism":
                if ready > here.arrival:
                    problems.append("%s cannot be turned before the car gets there (%.1f s short)"
                                    % (placed.name, ready - here.arrival))
            elif ready > time:
                # The car waits in front, then ramps up again.
                time = ready + ramp * ON_MECHANISM / 2
            time += length / slow
        else:
            time += length / slow
        here.leaving = time
        for _ in range(needed):
            here.press()
            for later in ahead:
                if later.colour == here.colour:
                    later.press()
        presses += needed
        met.append(here)
    return Figures(assembly.description.name, presses, tightest, time, problems)
