#!/usr/bin/env python3
"""Draws the sprites of the shop and the spinner that no other screen uses.

    tools/art_shop.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/NAME.png and NAME.json for each sprite below, with the art package's shapes, canvas and
sprite files (see make_art.py), so they look of a piece with the rest. ASSETS_ROOT defaults to the repository's
assets/. The files are checked in; run this again after changing a drawing here. The same run writes the same bytes.

Tinted sprites (the stat bar, the swatch, the tab, the highlight, the strip's band) are drawn in white and greys;
the pin, the rays, the stage's floor and the icons carry their own colours or are white icons.
"""

import math
import os
import sys

sys.dont_write_bytecode = True

from art.colours import grey, mix, rgb, vertical  # noqa: E402
from art.looks import INK, WHITE, drop_shadow  # noqa: E402
from art.output import assets_root, write_sprites  # noqa: E402
from art.shapes import capsule, circle, grow, intersect, minus, moved, polygon, rbox, ring, union  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

SHOP_SPRITES = {}


def shop_sprite(name, width, height, border=None):
    def register(draw):
        SHOP_SPRITES[name] = (width, height, border, draw)
        return draw

    return register


def white_icon(c, shape):
    drop_shadow(c, shape, 4.0, 3.0, 0.30)
    c.fill(shape, WHITE)


@shop_sprite("Icon_Speed", 96, 96)
def draw_speed(c):
    """A speedometer: an open dial with its needle swung to the right."""
    dial = minus(ring(circle(48.0, 56.0, 34.0), 6.0), rbox(0.0, 70.0, 96.0, 96.0, 0.0))
    ticks = union(*[capsule(48.0 + 22.0 * math.cos(a), 56.0 - 22.0 * math.sin(a), 48.0 + 26.0 * math.cos(a),
                            56.0 - 26.0 * math.sin(a), 2.5)
                    for a in (math.pi * 0.95, math.pi * 0.7, math.pi * 0.5, math.pi * 0.3, math.pi * 0.05)])
    needle = union(capsule(48.0, 56.0, 68.0, 36.0, 4.5), circle(48.0, 56.0, 8.0))
    white_icon(c, union(dial, ticks, needle))


@shop_sprite("Icon_Acceleration", 96, 96)
def draw_acceleration(c):
    """A lightning bolt: how quickly the vehicle gets going."""
    bolt = polygon([(56.0, 10.0), (22.0, 54.0), (44.0, 54.0), (36.0, 88.0), (74.0, 40.0), (52.0, 40.0)], 3.0)
    white_icon(c, bolt)


@shop_sprite("Icon_Brush", 96, 96)
def draw_brush(c):
    """A paint roller: the paint of the chosen vehicle."""
    roller = rbox(14.0, 12.0, 76.0, 36.0, 10.0)
    arm = union(capsule(76.0, 24.0, 84.0, 24.0, 4.0), capsule(84.0, 24.0, 84.0, 46.0, 4.0),
                capsule(84.0, 46.0, 48.0, 52.0, 4.0), capsule(48.0, 52.0, 48.0, 60.0, 4.0))
    handle = rbox(40.0, 58.0, 56.0, 88.0, 7.0)
    white_icon(c, union(roller, arm, handle))


@shop_sprite("Backdrop", 64, 128)
def draw_backdrop(c):
    """A full-screen backdrop that hides the road: opaque, lighter at the top and darker towards the corners;
    tinted in the scene."""
    def paint(x, y):
        dx, dy = (x - 32.0) / 32.0, (y - 40.0) / 88.0
        t = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.4)
        level = 1.0 - 0.28 * (y / 128.0) - 0.22 * t * t
        return (level, level, level, 1.0)

    c.fill(rbox(-2.0, -2.0, 66.0, 130.0, 0.0), paint)


@shop_sprite("StatBar", 400, 44, border={"left": 22, "bottom": 21, "right": 22, "top": 21})
def draw_stat_bar(c):
    """A rounded bar for the speed and acceleration readings, white with a soft top light; the scene tints the
    dark track and the coloured fill."""
    bar = rbox(2.0, 2.0, 398.0, 42.0, 20.0)
    c.fill(bar, vertical(2.0, grey(1.0), 42.0, grey(0.82)))
    c.fill(intersect(bar, rbox(0.0, 0.0, 400.0, 18.0, 0.0)), (1.0, 1.0, 1.0, 0.35))


@shop_sprite("Swatch", 128, 128)
def draw_swatch(c):
    """A round drop of paint: tinted with the paint's colour, with a light on its upper left."""
    drop = circle(64.0, 64.0, 52.0)
    drop_shadow(c, drop, 4.0, 4.0, 0.35)
    c.fill(drop, vertical(12.0, grey(1.0), 116.0, grey(0.78)))
    c.fill(circle(46.0, 44.0, 16.0), (1.0, 1.0, 1.0, 0.45), soft=6.0)
    c.fill(ring(drop, 1.5), (0.0, 0.0, 0.0, 0.25))


@shop_sprite("Tab", 180, 112, border={"left": 48, "bottom": 48, "right": 48, "top": 48})
def draw_tab(c):
    """A rarity tab: a rounded slab in greys, tinted with its group's colour."""
    body = rbox(6.0, 6.0, 174.0, 100.0, 40.0)
    drop_shadow(c, body, 5.0, 4.0, 0.3)
    c.fill(moved(body, 0.0, 6.0), grey(0.55))
    c.fill(body, vertical(6.0, grey(1.0), 100.0, grey(0.8)))
    c.fill(minus(body, moved(body, 0.0, 4.0)), (1.0, 1.0, 1.0, 0.6))


@shop_sprite("TabHighlight", 200, 132, border={"left": 58, "bottom": 58, "right": 58, "top": 58})
def draw_tab_highlight(c):
    """The ring round the tab on display: a white rim with a soft glow outside it."""
    outline = rbox(12.0, 12.0, 188.0, 120.0, 48.0)
    c.fill(ring(outline, 9.0), (1.0, 1.0, 1.0, 0.45), soft=6.0)
    c.fill(ring(outline, 4.5), WHITE)


@shop_sprite("Floor", 256, 72)
def draw_floor(c):
    """The shadow a preview vehicle stands on: a soft dark ellipse."""
    def paint(x, y):
        dx, dy = (x - 128.0) / 124.0, (y - 36.0) / 32.0
        t = min(1.0, math.sqrt(dx * dx + dy * dy))
        return (0.0, 0.0, 0.0, 0.55 * (1.0 - t) ** 1.6)

    c.fill(rbox(0.0, 0.0, 256.0, 72.0, 0.0), paint)


@shop_sprite("Rays", 512, 512)
def draw_rays(c):
    """A burst of light for behind a prize: twelve soft wedges fading outwards; tinted in the scene."""
    def paint(x, y):
        dx, dy = x - 256.0, y - 256.0
        radius = math.hypot(dx, dy) / 256.0
        if radius >= 1.0:
            return (0.0, 0.0, 0.0, 0.0)
        wedge = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 12.0)
        fade = (1.0 - radius) ** 1.2
        return (1.0, 1.0, 1.0, (0.12 + 0.88 * wedge * wedge) * fade)

    c.fill(circle(256.0, 256.0, 256.0), paint)


@shop_sprite("Pin", 112, 168)
def draw_pin(c):
    """The spinner's pointer: a gold drop hanging from a pivot at its top, pointing down into the strip."""
    head = circle(56.0, 40.0, 32.0)
    point = polygon([(30.0, 52.0), (82.0, 52.0), (56.0, 156.0)], 4.0)
    pin = union(head, point)
    drop_shadow(c, pin, 6.0, 5.0, 0.4)
    c.fill(grow(pin, 4.0), rgb("#7E4A00"))
    c.fill(pin, vertical(8.0, rgb("#FFE27A"), 156.0, rgb("#F39C12")))
    c.fill(intersect(pin, rbox(0.0, 0.0, 56.0, 168.0, 0.0)), (1.0, 1.0, 1.0, 0.22))
    c.fill(circle(56.0, 40.0, 12.0), rgb("#B36B00"))
    c.fill(circle(52.0, 36.0, 5.0), (1.0, 1.0, 1.0, 0.8))


@shop_sprite("StripBand", 120, 120, border={"left": 40, "bottom": 40, "right": 40, "top": 40})
def draw_strip_band(c):
    """The dark band the spinner's cells run along, with bright rims above and below; tinted in the scene."""
    band = rbox(2.0, 6.0, 118.0, 114.0, 24.0)
    c.fill(band, vertical(6.0, grey(0.72), 114.0, grey(1.0)))
    c.fill(minus(band, moved(band, 0.0, 8.0)), grey(0.45, 0.9))
    c.fill(ring(band, 2.0), (1.0, 1.0, 1.0, 0.9))


@shop_sprite("CellSlot", 120, 120, border={"left": 36, "bottom": 36, "right": 36, "top": 36})
def draw_cell_slot(c):
    """An empty place for a vehicle card: a sunken rounded square; tinted in the scene."""
    slot = rbox(6.0, 6.0, 114.0, 114.0, 30.0)
    c.fill(slot, grey(0.85))
    c.fill(minus(slot, moved(slot, 0.0, 6.0)), grey(0.55))
    c.fill(ring(slot, 1.5), (1.0, 1.0, 1.0, 0.5))


@shop_sprite("Frame_Glow", 200, 200, border={"left": 70, "bottom": 70, "right": 70, "top": 70})
def draw_frame_glow(c):
    """The golden frame round the cell under the pin."""
    frame = rbox(16.0, 16.0, 184.0, 184.0, 44.0)
    c.fill(ring(frame, 12.0), (1.0, 0.85, 0.3, 0.5), soft=8.0)
    c.fill(ring(frame, 6.0), vertical(10.0, rgb("#FFF1A8"), 190.0, rgb("#F5A623")))


def main(arguments):
    root = assets_root(arguments, "art_shop.py", ROOT)
    if root is None:
        return 2
    write_sprites(root, SHOP_SPRITES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
