#!/usr/bin/env python3
"""Draws the sprites of the settings popup and the connection overlay.

    tools/art_camera_gate.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/NAME.png with NAME.json beside each for the sound and vibration icons, the switch knob,
the close cross and the signal icons of the no-connection overlay. ASSETS_ROOT defaults to the repository's
assets/. It draws with the shapes and the canvas of tools/art/, as tools/make_art.py does; the files are checked
in, and the same run writes the same bytes.
"""

import math
import os
import sys

# The art package sits beside this script; its caches stay out of the repository.
sys.dont_write_bytecode = True

from art.icons import icon  # noqa: E402
from art.looks import WHITE  # noqa: E402
from art.output import assets_root, write_sprites  # noqa: E402
from art.shapes import Shape, capsule, circle, minus, polygon, rbox, ring, union  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Only this script's sprites: importing the art package registers make_art's own in its list.
SPRITES = {}


def sprite(name, width, height):
    def register(draw):
        SPRITES[name] = (width, height, None, draw)
        return draw

    return register


def arc(cx, cy, radius, stroke, start, end):
    """A round-capped stroke along a circle from angle `start` to `end` (degrees, 0 = right, clockwise on
    screen)."""
    mid, half = math.radians((start + end) * 0.5), math.radians((end - start) * 0.5)

    def d(x, y):
        a = math.atan2(y - cy, x - cx) - mid
        a = (a + math.pi) % (2.0 * math.pi) - math.pi
        if abs(a) <= half:
            return abs(math.hypot(x - cx, y - cy) - radius) - stroke
        ex = cx + radius * math.cos(mid + math.copysign(half, a))
        ey = cy + radius * math.sin(mid + math.copysign(half, a))
        return math.hypot(x - ex, y - ey) - stroke

    r = radius + stroke
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


@sprite("Icon_Sound", 128, 128)
def draw_sound(c):
    """A speaker with two sound waves."""
    box = rbox(14.0, 46.0, 40.0, 82.0, 5.0)
    cone = polygon([(30.0, 48.0), (64.0, 20.0), (64.0, 108.0), (30.0, 80.0)], 2.0)
    waves = union(arc(64.0, 64.0, 22.0, 5.5, -50.0, 50.0), arc(64.0, 64.0, 42.0, 5.5, -50.0, 50.0))
    icon(c, union(box, cone, waves))


@sprite("Icon_Vibration", 128, 128)
def draw_vibration(c):
    """A phone shaking: its outline with a button, and a zigzag on each side."""
    body = ring(rbox(42.0, 18.0, 86.0, 110.0, 10.0), 4.5)
    button = capsule(58.0, 98.0, 70.0, 98.0, 3.0)

    def zigzag(x, sign):
        points = [(x, 36.0), (x + 8.0 * sign, 50.0), (x, 64.0), (x + 8.0 * sign, 78.0), (x, 92.0)]
        return union(*(capsule(ax, ay, bx, by, 4.0) for (ax, ay), (bx, by) in zip(points, points[1:])))

    icon(c, union(body, button, zigzag(26.0, -1.0), zigzag(102.0, 1.0)))


def signal(cx, base):
    """Three arcs over a dot: the network symbol."""
    arcs = [arc(cx, base, radius, 7.0, -135.0, -45.0) for radius in (26.0, 50.0, 74.0)]
    return union(circle(cx, base, 9.0), *arcs)


@sprite("Icon_Signal", 160, 160)
def draw_signal(c):
    icon(c, signal(80.0, 118.0))


@sprite("Icon_NoSignal", 160, 160)
def draw_no_signal(c):
    """The network symbol struck through, with a gap round the stroke."""
    icon(c, union(minus(signal(80.0, 118.0), capsule(34.0, 30.0, 126.0, 126.0, 15.0)),
                  capsule(34.0, 30.0, 126.0, 126.0, 7.0)))


@sprite("Icon_Close", 96, 96)
def draw_close(c):
    icon(c, union(capsule(28.0, 28.0, 68.0, 68.0, 8.0), capsule(68.0, 28.0, 28.0, 68.0, 8.0)))


@sprite("Knob", 96, 96)
def draw_knob(c):
    """The round knob of an on/off switch, with a shade below it."""
    c.fill(circle(48.0, 51.0, 38.0), (0.0, 0.0, 0.0, 0.28), soft=5.0)
    c.fill(circle(48.0, 47.0, 38.0), (0.93, 0.94, 0.96, 1.0))
    c.fill(circle(48.0, 44.0, 33.0), WHITE)


def main(arguments):
    root = assets_root(arguments, "art_camera_gate.py", ROOT)
    if root is None:
        return 2
    write_sprites(root, SPRITES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
