"""Assembles a level description into a level template: each piece snapped by its entry joint onto the exit joint of
the piece before it, turned to the heading the road has there, painted and posed as the description says, the
coins and keys laid along the roads, and every piece naming the spline of the next."""

from .files import asset
from .joints import joints_type
from .mechanisms import flag, paint, turned
from .piece_model import piece_model
from .placement import Frame, rounded
from .themes import props_beside, scenery_component

PREFIXES = {"MovableBridge": "Bridge", "SwingBridge": "Swing", "Trap": "Trap", "Curve90Right": "Turntable",
            "Curve90Left": "Turntable", "LiftUp": "Lift", "LiftDown": "Lift"}
MECHANISMS = {"MovableBridge": "MovableBridgeMechanism", "SwingBridge": "SwingBridgeMechanism",
              "Trap": "TrapMechanism", "Curve90Right": "Curve90Mechanism", "Curve90Left": "Curve90Mechanism",
              "LiftUp": "LiftMechanism", "LiftDown": "LiftMechanism"}
# The start state each piece's prefab stands in, and the field a description's state sets.
STATE_FIELDS = {"MovableBridge": ("isOpen", True), "SwingBridge": ("isPassThrough", False), "Trap": ("isOpen", True)}


def piece_frame(position, heading):
    return Frame.of({"localPosition": position, "localEulerAngles": [0.0, float(heading), 0.0]})


class Placed:
    """A piece placed in a level: its model, name, position and heading."""

    def __init__(self, step, model, name, position, heading):
        self.step = step
        self.model = model
        self.name = name
        self.position = position
        self.heading = heading
        self.frame = piece_frame(position, heading)

    def world(self, local):
        return self.frame.point(local)

    @property
    def spline_ref(self):
        return self.name + "/" + self.model.spline_path


class Assembly:
    def __init__(self, description, root=None):
        self.description = description
        self.placed = []
        self.pickups = []
        # Junctions: (the forking piece, its decoy branch), in driving order.
        self.junctions = []
        kwargs = {"root": root} if root else {}
        counts = {}
        exit_point, heading = None, 0
        for step in description.steps:
            model = piece_model(step.piece, **kwargs)
            # The first piece stands at the level's origin, heading +Z.
            exit_point = exit_point or model.entry
            prefix = PREFIXES.get(step.piece, "Road")
            counts[prefix] = counts.get(prefix, 0) + 1
            name = "%s_%02d" % (prefix, counts[prefix])
            # Snap: the piece's entry joint, turned to the road's heading, lands on the exit joint before it.
            turned_entry = piece_frame([0.0, 0.0, 0.0], heading).point(model.entry)
            position = rounded([exit_point[i] - turned_entry[i] for i in range(3)])
            placed = Placed(step, model, name, position, heading)
            self.placed.append(placed)
            exit_point = placed.world(model.exit)
            heading = (heading + model.turn) % 360
            self.lay_pickups(placed)
            if step.fork:
                self.junctions.append((placed, self.decoy(step, exit_point, heading, len(self.junctions) + 1, kwargs)))

    @staticmethod
    def decoy(step, joint, heading, number, kwargs):
        """The branch a junction offers and the car never takes: a quarter curve snapped on the fork's exit joint."""
        piece = "Curve" + step.fork.capitalize()
        model = piece_model(piece, **kwargs)
        turned_entry = piece_frame([0.0, 0.0, 0.0], heading).point(model.entry)
        position = rounded([joint[i] - turned_entry[i] for i in range(3)])
        return Placed(step, model, "Decoy_%02d" % number, position, heading)

    def fork_side(self, placed):
        """The side a decoy branches off to just past this piece's start, or None: the piece is the road ahead of a
        junction."""
        for fork, decoy in self.junctions:
            if self.placed[self.placed.index(fork) + 1] is placed:
                return fork.step.fork
        return None

    def junction_objects(self):
        """Each decoy, with its border volumes off so that no car is ever handed to it, and the junction that joins
        the fork's end to both branches. The road ahead comes last: a follower asking the game's selector takes it,
        as one left to the volumes does."""
        children = []
        for number, (fork, decoy) in enumerate(self.junctions, start=1):
            ahead = self.placed[self.placed.index(fork) + 1]
            quiet = [{"path": decoy.model.spline_path + "/" + volume, "component": "", "field": "active",
                      "value": False} for volume in ("Start", "End")]
            quiet.append(open_curbs(DECOY_CURBS[fork.step.fork]))
            children.append(placement(decoy.model.name, decoy.name, decoy.position, decoy.heading, quiet))
            points = [fork.spline_ref + "/P1", decoy.spline_ref + "/P0", ahead.spline_ref + "/P0"]
            children.append({"name": "Junction_%02d" % number, "components": [{
                "type": "SplineConnection",
                "connectedControlPoints": [{"ref": path, "component": "ControlPoint"} for path in points]}]})
        return children

    def lay_pickups(self, placed):
        step = placed.step
        slots = step.coins + (1 if step.key else 0)
        for slot in range(slots):
            point, heading = placed.model.road_point((slot + 0.5) / slots)
            is_key = step.key and slot == slots // 2
            kind = "Key" if is_key else "Coin"
            number = 1 + sum(1 for each in self.pickups if each["prefab"] == "pieces/%s.json" % kind)
            self.pickups.append(placement(kind, "%s_%02d" % (kind, number), rounded(placed.world(point)),
                                          (placed.heading + heading) % 360))

    def overrides(self, placed, after):
        step = placed.step
        result = []
        kind = MECHANISMS.get(step.piece)
        if kind:
            result += paint(kind, step.colour)
            if step.piece in STATE_FIELDS:
                field, stored = STATE_FIELDS[step.piece]
                if step.state != stored:
                    result.append(flag(kind, field, step.state))
            if kind == "Curve90Mechanism" and step.heading:
                result += turned(float(step.heading))
            if kind == "LiftMechanism" and step.anyway:
                result.append(flag(kind, "neOlursaOlsunAsagiIn", True))
        side = self.fork_side(placed)
        if side and step.piece in FORK_CURBS:
            result.append(open_curbs(FORK_CURBS[step.piece][side]))
        if after is not None:
            result.append({"path": "", "component": joints_type(step.piece), "field": "nextSpline",
                           "value": {"ref": after.spline_ref, "component": "Spline"}})
        return result

    def template(self):
        children = []
        for index, placed in enumerate(self.placed):
            after = self.placed[index + 1] if index + 1 < len(self.placed) else None
            children.append(placement(placed.step.piece, placed.name, placed.position, placed.heading,
                                      self.overrides(placed, after)))
        number = int(self.description.level_id)
        return {
            "name": self.description.name,
            "components": [{"type": "Level", "levelID": self.description.level_id,
                            "firstSpline": {"ref": self.placed[0].spline_ref, "component": "Spline"}},
                           scenery_component(number)],
            "children": children + self.junction_objects() + self.pickups + props_beside(self, number),
        }


# Where a decoy branches off, the curbs that would cross the other road's surface begin only past it: the decoy's
# outer curb and the road ahead's curb on the decoy's side (meshes whose curb on that side starts part way along).
DECOY_CURBS = {"right": "meshes/Curb_CurveRightDecoy.json", "left": "meshes/Curb_CurveLeftDecoy.json"}
FORK_CURBS = {"Straight": {"right": "meshes/Curb_StraightForkRight.json", "left": "meshes/Curb_StraightForkLeft.json"}}


def open_curbs(mesh):
    return {"path": "Curbs", "component": "MeshRenderer", "field": "mesh", "value": {"asset": mesh}}


def placement(piece, name, position, heading, overrides=None):
    transform = {}
    if any(position):
        transform["localPosition"] = position
    if heading:
        transform["localEulerAngles"] = [0.0, float(heading), 0.0]
    result = {"prefab": "pieces/" + piece + ".json", "name": name}
    if transform:
        result["transform"] = transform
    if overrides:
        result["overrides"] = overrides
    return result


def catalogue(names):
    return {"type": "Levels", "listLevel": [asset("levels/" + name + ".json") for name in names]}
