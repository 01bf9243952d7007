"""The scenery themes: the ground, the sky's tint and the props beside the road, one theme for each stretch of the
campaign so a player sees the world change as they get on. Writes the props' meshes, materials and prefabs; the
level tool dresses each level from its theme."""

import math
import random

from .files import asset, write
from .prefab import obj, renderer

# Where the ground lies under the roads of the ground floor.
GROUND_Y = -2.5
# Props stand at least this far from the middle of any road, and no further out than the far edge.
CLEAR_OF_ROADS = 6.5
FAR_EDGE = 11.0


class Theme:
    def __init__(self, name, first_level, ground, sky_top, sky_horizon, props):
        self.name = name
        self.first_level = first_level
        self.ground = ground
        self.sky_top = sky_top
        self.sky_horizon = sky_horizon
        self.props = props


THEMES = (
    Theme("Meadow", 1, "#7CC46A", "#5FB4F0", "#F4EBD8", ("Tree", "Bush", "Tree")),
    Theme("Desert", 12, "#E3BD78", "#79C3EE", "#FBE2B6", ("Cactus", "Rock", "Cactus")),
    Theme("Autumn", 23, "#B8A05A", "#8DB8E0", "#F7D9B0", ("AutumnTree", "Bush", "AutumnTree")),
    Theme("Snow", 34, "#E9F0F5", "#8FBDE4", "#EAF2F8", ("Pine", "SnowRock", "Pine")),
    Theme("Dusk", 45, "#4F7A5E", "#34407A", "#F2A06A", ("Pine", "Lamp", "Rock")),
)


def theme_for(level_number):
    chosen = THEMES[0]
    for theme in THEMES:
        if level_number >= theme.first_level:
            chosen = theme
    return chosen


def scenery_component(level_number):
    theme = theme_for(level_number)
    return {"type": "LevelScenery", "groundMaterial": asset("materials/Ground_" + theme.name + ".json"),
            "skyTop": theme.sky_top, "skyHorizon": theme.sky_horizon}


def themes():
    """The materials, meshes and prefabs of the themes."""
    def material(name, color, emission=None):
        value = {"type": "Material", "color": color}
        if emission:
            value["emissionColor"] = emission
            value["keywords"] = ["_EMISSION"]
        write("materials/" + name + ".json", value)

    for theme in THEMES:
        material("Ground_" + theme.name, theme.ground)
    material("Prop_Trunk", "#7A5236")
    material("Prop_Leaves", "#3E9B4F")
    material("Prop_LeavesLight", "#5DB85E")
    material("Prop_Autumn", "#E0822F")
    material("Prop_AutumnDeep", "#C2512A")
    material("Prop_Cactus", "#4E9A4A")
    material("Prop_Rock", "#9AA1A6")
    material("Prop_Snow", "#FFFFFF")
    material("Prop_Pine", "#2F6B4A")
    material("Prop_LampPost", "#2B3440")
    material("Prop_Lamp", "#FFE6A0", [1.0, 0.85, 0.45, 1.0])

    def cylinder(name, radius, height, bevel=0.0, segments=20):
        value = {"type": "Mesh", "shape": "Cylinder", "radius": radius, "height": height, "segments": segments}
        if bevel:
            value["bevel"] = bevel
        write("meshes/Prop_" + name + ".json", value)

    def box(name, size, bevel):
        write("meshes/Prop_" + name + ".json", {"type": "Mesh", "shape": "Box", "size": size, "bevel": bevel,
                                                "bevelSegments": 3})

    cylinder("Trunk", 0.32, 2.4, 0.08, 12)
    cylinder("Crown", 1.7, 2.4, 0.9)
    cylinder("CrownSmall", 1.1, 1.6, 0.6)
    cylinder("Bush", 1.1, 1.2, 0.55)
    cylinder("CactusStem", 0.45, 3.6, 0.42, 14)
    cylinder("CactusArm", 0.3, 1.4, 0.28, 12)
    box("Rock", [2.0, 1.3, 1.6], 0.5)
    cylinder("PineTier", 1.6, 1.2, 0.3, 16)
    cylinder("LampPost", 0.12, 4.2, 0.04, 10)
    box("Lamp", [0.7, 0.35, 0.7], 0.12)

    def part(name, mesh, material_name, position, euler=None, scale=None):
        return obj(name, [renderer("Prop_" + mesh, "Prop_" + material_name)], position=position, euler=euler,
                   scale=scale)

    def prop(name, parts):
        write("props/" + name + ".json", obj(name, children=parts), prefab=True)

    prop("Tree", [part("Trunk", "Trunk", "Trunk", [0.0, 1.2, 0.0]),
                  part("Crown", "Crown", "Leaves", [0.0, 3.3, 0.0]),
                  part("Top", "CrownSmall", "LeavesLight", [0.2, 4.6, -0.1])])
    prop("AutumnTree", [part("Trunk", "Trunk", "Trunk", [0.0, 1.2, 0.0]),
                        part("Crown", "Crown", "Autumn", [0.0, 3.3, 0.0]),
                        part("Top", "CrownSmall", "AutumnDeep", [-0.2, 4.6, 0.1])])
    prop("Bush", [part("Bush", "Bush", "LeavesLight", [0.0, 0.5, 0.0]),
                  part("Side", "CrownSmall", "Leaves", [0.8, 0.5, 0.3], scale=[0.7, 0.6, 0.7])])
    prop("Cactus", [part("Stem", "CactusStem", "Cactus", [0.0, 1.8, 0.0]),
                    part("ArmLeft", "CactusArm", "Cactus", [-0.6, 2.2, 0.0]),
                    part("ArmRight", "CactusArm", "Cactus", [0.6, 2.7, 0.0], scale=[1.0, 0.8, 1.0])])
    prop("Rock", [part("Rock", "Rock", "Rock", [0.0, 0.5, 0.0], euler=[0.0, 25.0, 0.0]),
                  part("Pebble", "Rock", "Rock", [1.2, 0.25, 0.6], euler=[0.0, 70.0, 0.0], scale=[0.45, 0.5, 0.45])])
    prop("SnowRock", [part("Rock", "Rock", "Rock", [0.0, 0.5, 0.0], euler=[0.0, 25.0, 0.0]),
                      part("Cap", "Rock", "Snow", [0.0, 1.05, 0.0], euler=[0.0, 25.0, 0.0],
                           scale=[0.85, 0.3, 0.85])])
    prop("Pine", [part("Trunk", "Trunk", "Trunk", [0.0, 1.0, 0.0], scale=[1.0, 0.8, 1.0]),
                  part("Tier0", "PineTier", "Pine", [0.0, 2.4, 0.0]),
                  part("Tier1", "PineTier", "Pine", [0.0, 3.5, 0.0], scale=[0.72, 1.0, 0.72]),
                  part("Tier2", "PineTier", "Pine", [0.0, 4.5, 0.0], scale=[0.45, 1.0, 0.45]),
                  part("Snow", "PineTier", "Snow", [0.0, 5.2, 0.0], scale=[0.25, 0.5, 0.25])])
    prop("Lamp", [part("Post", "LampPost", "LampPost", [0.0, 2.1, 0.0]),
                  part("Lamp", "Lamp", "Lamp", [0.0, 4.3, 0.0])])


def props_beside(assembly, level_number):
    """Props along the level's straights, on either side, clear of every road; the same ones every run."""
    theme = theme_for(level_number)
    chance = random.Random(level_number * 7919)
    road_points = []
    # A junction's decoy branch is road a player must see clearly too.
    for placed in assembly.placed + [decoy for _, decoy in assembly.junctions]:
        for step in range(9):
            road_points.append(placed.world(placed.model.spline_point(step / 8.0)))
    placements = []
    for placed in assembly.placed:
        if placed.step.piece not in ("Straight", "StraightBackward", "Start"):
            continue
        for _ in range(2):
            point, heading = placed.model.road_point(chance.uniform(0.1, 0.9))
            side = chance.choice((-1.0, 1.0))
            out = chance.uniform(CLEAR_OF_ROADS + 0.5, FAR_EDGE)
            world = placed.world(point)
            yaw = math.radians(placed.heading + heading)
            right = [math.cos(yaw), 0.0, -math.sin(yaw)]
            spot = [world[0] + right[0] * side * out, GROUND_Y, world[2] + right[2] * side * out]
            if any(math.hypot(spot[0] - p[0], spot[2] - p[2]) < CLEAR_OF_ROADS for p in road_points):
                continue
            if any(math.hypot(spot[0] - each[1][0], spot[2] - each[1][2]) < 3.0 for each in placements):
                continue
            placements.append((chance.choice(theme.props), spot, chance.uniform(0.0, 360.0)))
    return [{"prefab": "props/" + kind + ".json", "name": "Prop_%02d" % (index + 1),
             "transform": {"localPosition": [round(value, 3) + 0.0 for value in spot],
                           "localEulerAngles": [0.0, round(yaw, 1), 0.0]}}
            for index, (kind, spot, yaw) in enumerate(placements)]
