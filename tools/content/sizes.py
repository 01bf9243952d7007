"""The sizes every piece, mesh and level agrees on, in world units and degrees."""

import math


ROAD_WIDTH = 4.0
ROAD_THICKNESS = 0.4
# The low curbs outside a road's width.
CURB_WIDTH = 0.3
CURB_HEIGHT = 0.12
VOLUME = [6.0, 6.0, 1.0]
START_LENGTH = 10.0
STRAIGHT_LENGTH = 20.0
FINISH_LENGTH = 20.0
LIFT_LENGTH = 10.0
CURVE_RADIUS = 10.0
# Bezier handle length for a quarter circle.
QUARTER_HANDLE = CURVE_RADIUS * 4.0 / 3.0 * math.tan(math.pi / 8.0)
FLOOR = 10.0
BRIDGE_LENGTH = 12.0
SWING_LENGTH = 12.0
TRAP_LENGTH = 10.0
# A raised bridge leaf tilts this far about its hinge.
LEAF_TILT = 60.0
# Where a turntable curve turns, in its piece's space (mirrored for a left curve). Picked so that at each of the
# three wrong headings the turned curve ends clear of the road before it and of the next road's start volume: the
# car drives it, runs off its end and falls, rather than being handed back onto a road it has left.
TURNTABLE_PIVOT = (2.5, 7.5)
TURNTABLE_RADIUS = 8.0
# The deck model of a swing bridge stands upright at X = -90, Z = 90; its flat child undoes that.
SWING_UPRIGHT = (-90.0, 90.0)
SWING_FLAT = [0.0, 270.0, 270.0]
COLORS = ("Red", "Yellow", "Blue")
# Slices along each road mesh: a straight road, a quarter curve, one leaf of a movable bridge.
STRAIGHT_SEGMENTS = 4
CURVE_SEGMENTS = 24
LEAF_SEGMENTS = 2

# Where a deck's rails sit on it: over the road curbs' line, as high above the road as they are.
RAIL_X = ROAD_WIDTH / 2 + CURB_WIDTH / 2
RAIL_Y = ROAD_THICKNESS / 2 + CURB_HEIGHT - 0.16
