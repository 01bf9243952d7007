"""The level descriptions under assets/levels/src/: one small text file per level, one line per piece in driving order.

    # what the level asks of the player (comments run from # to the end of the line)
    level 12                        the levelID
    start                           the start piece (first, once)
    straight coins 2 key            a straight road, with two coins and a key along it
    right | left                    a quarter curve of road (coins and key as for a straight)
    backward                        a straight whose spline runs against the car: entered at its end
    junction left|right             a straight whose end forks: the road goes on ahead (a straight must come
                                    next) and a decoy curve to that side branches off and ends; the car is
                                    handed only to the road ahead, which is also the junction's last point
    bridge red raised|lowered       a movable bridge and its start state
    swing yellow across|along       a swing bridge
    trap blue up|down               a barrier
    turntable right|left red 180    a turntable curve and its start heading (0 joins the road)
    lift up|down blue [anyway]      a lift, the way it goes, and neOlursaOlsunAsagiIn
    finish                          the finish (last, once)
"""

import os
import re

COLOURS = {"red": "Red", "yellow": "Yellow", "blue": "Blue"}
ROADS = {"straight": "Straight", "right": "CurveRight", "left": "CurveLeft", "backward": "StraightBackward"}
STATES = {
    "bridge": ("MovableBridge", {"raised": True, "lowered": False}),
    "swing": ("SwingBridge", {"across": False, "along": True}),
    "trap": ("Trap", {"up": True, "down": False}),
}


class DescriptionError(Exception):
    """A line of a description that does not say a piece; the message names the file and the line."""


class Step:
    """One piece of a level as its description gives it."""

    def __init__(self, piece, line):
        self.piece = piece
        self.line = line
        self.colour = None
        # Bridges and traps: raised; a swing deck: laid along the road.
        self.state = None
        self.heading = 0
        self.anyway = False
        self.coins = 0
        self.key = False
        # A junction: the side its decoy branch turns to.
        self.fork = None

    @property
    def mechanism(self):
        return self.colour is not None


class Description:
    def __init__(self, path):
        self.path = path
        self.level_id = None
        self.steps = []
        self.comment = []

    @property
    def name(self):
        return os.path.splitext(os.path.basename(self.path))[0]


def parse_file(path):
    with open(path, encoding="utf-8") as source:
        return parse(source.read(), path)


def parse(text, path="<text>"):
    description = Description(path)
    for number, raw in enumerate(text.splitlines(), start=1):
        words = raw.split("#", 1)[0].split()
        if not words:
            if raw.strip().startswith("#") and not description.steps:
                description.comment.append(raw.strip()[1:].strip())
            continue
        place = "%s:%d: " % (path, number)
        try:
            read_line(description, words, number)
        except DescriptionError as error:
            raise DescriptionError(place + str(error)) from None
    where = path + ": "
    if description.level_id is None:
        raise DescriptionError(where + "no 'level N' line; give the levelID")
    pieces = [step.piece for step in description.steps]
    if not pieces or pieces[0] != "Start" or pieces.count("Start") != 1:
        raise DescriptionError(where + "a level begins with one 'start'")
    if pieces[-1] != "Finish" or pieces.count("Finish") != 1:
        raise DescriptionError(where + "a level ends with one 'finish'")
    for step, after in zip(description.steps, description.steps[1:]):
        if step.fork and after.piece != "Straight":
            raise DescriptionError("%s:%d: a junction's road goes on with a straight" % (path, after.line))
    return description


def read_line(description, words, number):
    head, rest = words[0], words[1:]
    if head == "level":
        if len(rest) != 1 or not re.fullmatch(r"\d+", rest[0]):
            raise DescriptionError("'level' takes the level's number, as in 'level 12'")
        description.level_id = rest[0]
        return
    if head in ("start", "finish"):
        description.steps.append(pickups(Step(head.capitalize(), number), rest))
        return
    if head in ROADS:
        description.steps.append(pickups(Step(ROADS[head], number), rest))
        return
    if head in STATES:
        piece, states = STATES[head]
        colour, state = expect(rest, 2, "'%s COLOUR %s'" % (head, "|".join(states)))
        step = Step(piece, number)
        step.colour = colour_of(colour)
        if state not in states:
            raise DescriptionError("a %s is %s, not '%s'" % (head, " or ".join(states), state))
        step.state = states[state]
        description.steps.append(step)
        return
    if head == "junction":
        if not rest or rest[0] not in ("left", "right"):
            raise DescriptionError("'junction left|right', the side its decoy branch turns to")
        step = pickups(Step("Straight", number), rest[1:])
        step.fork = rest[0]
        description.steps.append(step)
        return
    if head == "turntable":
        side, colour, heading = expect(rest, 3, "'turntable right|left COLOUR HEADING'")
        if side not in ("right", "left"):
            raise DescriptionError("a turntable turns right or left, not '%s'" % side)
        if heading not in ("0", "90", "180", "270"):
            raise DescriptionError("a turntable starts at heading 0, 90, 180 or 270, not '%s'" % heading)
        step = Step("Curve90" + side.capitalize(), number)
        step.colour = colour_of(colour)
        step.heading = int(heading)
        description.steps.append(step)
        return
    if head == "lift":
        if len(rest) not in (2, 3) or (len(rest) == 3 and rest[2] != "anyway"):
            raise DescriptionError("'lift up|down COLOUR [anyway]'")
        if rest[0] not in ("up", "down"):
            raise DescriptionError("a lift goes up or down, not '%s'" % rest[0])
        step = Step("Lift" + rest[0].capitalize(), number)
        step.colour = colour_of(rest[1])
        step.anyway = len(rest) == 3
        description.steps.append(step)
        return
    raise DescriptionError("'%s' is no piece; say one of start, straight, right, left, backward, junction, bridge, "
                           "swing, trap, turntable, lift, finish" % head)


def expect(words, count, form):
    if len(words) != count:
        raise DescriptionError("write it as " + form)
    return words


def colour_of(word):
    if word not in COLOURS:
        raise DescriptionError("'%s' is no colour; say red, yellow or blue" % word)
    return COLOURS[word]


def pickups(step, words):
    index = 0
    while index < len(words):
        if words[index] == "key":
            step.key = True
            index += 1
        elif words[index] == "coin":
            step.coins += 1
            index += 1
        elif words[index] == "coins" and index + 1 < len(words) and words[index + 1].isdigit():
            step.coins += int(words[index + 1])
            index += 2
        else:
            raise DescriptionError("after a road come only 'coins N', 'coin' and 'key', not '%s'" % words[index])
    return step
