"""What an assembled level must get right for the car to drive it: every joint closes, the car meets the volumes at a
joint in the order it needs them, every mechanism has its entry volume, and the pieces lead from the first road to
the finish."""

from .placement import distance
from .sizes import FLOOR

# Volumes are 6 wide: a car on the road passes through one standing within this of the road's middle line.
ON_THE_ROAD = 2.0


def along(joint, point, direction):
    return sum((joint[i] - point[i]) * direction[i] for i in range(3))


def off_line(joint, point, direction):
    ahead = along(joint, point, direction)
    return distance([joint[i] - direction[i] * ahead for i in range(3)], point)


def own_volumes(placed):
    prefix = placed.model.spline_path + "/"
    return [volume for volume in placed.model.volumes if volume.path.startswith(prefix) and not volume.is_mechanism]


def world_volume(placed, volume, lifted=False):
    point = placed.world(volume.point)
    if lifted:
        point[1] += placed.model.floors * FLOOR
    return point


def handover_volume(placed):
    """The volume that hands the car over to this piece's spline: its mechanism entry volume, or the border volume of
    its spline nearest its entry joint."""
    if placed.model.mechanism is not None:
        entries = [volume for volume in placed.model.volumes
                   if volume.is_mechanism and volume.spline == placed.model.spline_path]
        return entries[0] if entries else None
    volumes = own_volumes(placed)
    return min(volumes, key=lambda volume: distance(volume.point, placed.model.entry)) if volumes else None


def end_volume(placed):
    """The border volume of the piece's own spline nearest its exit joint: the car forgets the road it is on there."""
    volumes = own_volumes(placed)
    return min(volumes, key=lambda volume: distance(volume.point, placed.model.exit)) if volumes else None


def spline_end_at(placed, joint, first):
    points = placed.model.spline_points
    point = points[0][0] if first else points[-1][0]
    return distance(placed.world(point), joint) < 0.01


def check_joint(here, after):
    problems = []
    where = "%s to %s" % (here.name, after.name)
    joint = here.world(here.model.exit)
    if distance(joint, after.world(after.model.entry)) > 1e-3:
        problems.append(where + ": the exit joint is not on the next entry joint")
    forward = here.frame.vector(here.model.exit_forward)
    # The car drives the middle of the road.
    joint = here.world(here.model.exit_middle)
    handover = handover_volume(after)
    ending = end_volume(here)
    if handover is None:
        return problems + [where + ": %s has no volume that hands the car over to its road" % after.name]
    if ending is None:
        return problems + [where + ": %s has no border volume of its own near its end" % here.name]
    handover_at = world_volume(after, handover)
    ending_at = world_volume(here, ending, lifted=True)
    for label, point in (("the next road's volume", handover_at), ("the end volume", ending_at)):
        if off_line(joint, point, forward) > ON_THE_ROAD:
            problems.append(where + ": %s stands off the road" % label)
    if not along(joint, ending_at, forward) > along(joint, handover_at, forward) > 0.0:
        problems.append(where + ": the car must meet %s's end volume, then %s's volume, then the joint"
                        % (here.name, after.name))
    enters_at_start = handover.is_in_border if handover.is_mechanism else handover.first_child
    if not spline_end_at(after, joint, enters_at_start):
        problems.append(where + ": the car enters %s at its %s, which is not at the joint"
                        % (after.name, "beginning" if enters_at_start else "end"))
    return problems


def check_mechanism(placed):
    if placed.model.mechanism is None:
        return []
    entries = [volume for volume in placed.model.volumes if volume.is_mechanism]
    if not entries:
        return ["%s: the mechanism has no entry volume" % placed.name]
    if any(volume.spline != placed.model.spline_path for volume in entries):
        return ["%s: a mechanism entry volume names another road than the mechanism's own" % placed.name]
    return []


def check_reachable(template):
    """Follows the pieces' nextSpline from the level's first spline; the last one reached must hold the finish."""
    by_spline = {}
    for child in template["children"]:
        for override in child.get("overrides", []):
            if override["field"] == "nextSpline":
                by_spline[child["name"]] = override["value"]["ref"]
    first = template["components"][0]["firstSpline"]["ref"]
    names = [child["name"] for child in template["children"]]
    seen = []
    name = first.split("/")[0]
    while name in by_spline:
        if name in seen:
            return ["the pieces name each other in a circle at " + name]
        seen.append(name)
        name = by_spline[name].split("/")[0]
        if name not in names:
            return ["a piece names the road of %s, which the level does not hold" % name]
    last = next(child for child in template["children"] if child["name"] == name)
    if last["prefab"] != "pieces/Finish.json":
        return ["the road ends at %s, which is no finish" % name]
    return []


def switched_off(child, volume_path):
    return any(override["path"] == volume_path and override["field"] == "active" and override["value"] is False
               for override in child.get("overrides", []))


def check_junctions(template):
    """At a junction the car is handed to the road ahead by its volumes, or by the game's selector to the last point
    listed: both must be the road the fork names next (which check_reachable follows to the finish), and no other
    branch may hand the car over."""
    children = {child["name"]: child for child in template["children"]}
    problems = []
    for child in template["children"]:
        for component in child.get("components", []):
            if component["type"] != "SplineConnection":
                continue
            pieces = [point["ref"].split("/")[0] for point in component["connectedControlPoints"]]
            if len(pieces) < 3 or any(piece not in children for piece in pieces):
                problems.append("%s: a junction joins a fork to two branches of the level" % child["name"])
                continue
            fork, ahead = children[pieces[0]], pieces[-1]
            named = [override["value"]["ref"].split("/")[0] for override in fork.get("overrides", [])
                     if override["field"] == "nextSpline"]
            if named != [ahead]:
                problems.append("%s: the car would take %s, but %s goes on to %s"
                                % (child["name"], ahead, pieces[0], named[0] if named else "nothing"))
            for decoy in pieces[1:-1]:
                if not switched_off(children[decoy], "Road/Start"):
                    problems.append("%s: the decoy %s would hand the car over to itself" % (child["name"], decoy))
    return problems


def check(assembly, template):
    problems = []
    for here, after in zip(assembly.placed, assembly.placed[1:]):
        problems += check_joint(here, after)
    for placed in assembly.placed:
        problems += check_mechanism(placed)
    if not assembly.placed[-1].model.has_tag("Finish"):
        problems.append("the last piece holds no finish volume")
    problems += check_reachable(template)
    problems += check_junctions(template)
    return problems
