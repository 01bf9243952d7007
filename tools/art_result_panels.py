#!/usr/bin/env python3
"""Draws the sprites of the result panels: the stars and rays of a completed level, the ribbon under its title, the
trophy of the last level, and the icons of the video, restart and fail badges.

    tools/art_result_panels.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/results/NAME.png with NAME.json beside each, drawn with the shapes, the canvas and the
looks of tools/art/ in the manner of tools/make_art.py (signed distance fields, one sprite pixel per canvas unit).
ASSETS_ROOT defaults to the repository's assets/. The files are checked in; run this again after changing a
drawing. The same run writes the same bytes.

The ribbon and the rays are drawn in white and greys for the scene to tint; the stars and the trophy carry their
own gold, and the icons are white on a tinted button or badge.
"""

import math
import os
import sys

# The art package sits beside this script; its caches stay out of the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art.colours import grey, radial, rgb, vertical  # noqa: E402
from art.icons import icon  # noqa: E402
from art.looks import INK, drop_shadow  # noqa: E402
from art.output import assets_root, write_sprites  # noqa: E402
from art.shapes import capsule, circle, grow, intersect, minus, moved, polygon, rbox, ring, star, union  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
# Beside the game's other sprites, in a folder of their own so each script owns the files it makes.
FOLDER = "results"

SPRITES = {}


def sprite(name, width, height, border=None):
    def register(draw):
        SPRITES[name] = (width, height, border, draw)
        return draw

    return register


GOLD_TOP = rgb("#FFE680")
GOLD_BOTTOM = rgb("#F2A500")
GOLD_EDGE = rgb("#9A5C00")


def gilded(c, shape, top, bottom, blur=4.0):
    """A gold piece: a soft shadow, a dark edge round it, the face in a top-to-bottom shade and a bright rim."""
    x0, y0, x1, y1 = shape.box
    drop_shadow(c, shape, 6.0, blur, 0.30)
    c.fill(grow(shape, 5.0), GOLD_EDGE)
    c.fill(shape, vertical(y0, top, y1, bottom))
    c.fill(minus(shape, moved(shape, 0.0, 4.0)), (1.0, 1.0, 1.0, 0.7))


@sprite("Star", 192, 192)
def draw_star(c):
    """One of the three stars over a completed level."""
    shape = star(96.0, 102.0, 84.0, 40.0, 5, 9.0)
    gilded(c, shape, GOLD_TOP, GOLD_BOTTOM)
    # A lighter inner star gives the face a bevel.
    inner = star(96.0, 104.0, 52.0, 25.0, 5, 5.0)
    c.fill(inner, vertical(60.0, rgb("#FFF3B8"), 140.0, rgb("#FFC928")), opacity=0.85)


@sprite("Rays", 256, 256)
def draw_rays(c):
    """A sunburst for behind a prize: twelve soft beams fading out from the middle."""
    cx, cy, reach = 128.0, 128.0, 190.0
    beams = []
    for i in range(12):
        angle = math.radians(i * 30.0)
        half = math.radians(7.5)
        beams.append(polygon([(cx, cy), (cx + reach * math.cos(angle - half), cy + reach * math.sin(angle - half)),
                              (cx + reach * math.cos(angle + half), cy + reach * math.sin(angle + half))]))
    fade = radial(cx, cy, 128.0, (1.0, 1.0, 1.0, 0.9), (1.0, 1.0, 1.0, 0.0))
    c.fill(intersect(union(*beams), circle(cx, cy, 127.0)), fade)
    c.fill(circle(cx, cy, 70.0), radial(cx, cy, 70.0, (1.0, 1.0, 1.0, 0.6), (1.0, 1.0, 1.0, 0.0)), soft=20.0)


@sprite("Ribbon", 420, 170, border={"left": 112, "bottom": 0, "right": 112, "top": 0})
def draw_ribbon(c):
    """The banner under a result title: a band with its ends folded back into notched tails. Only the middle of the
    band stretches, so the tails keep their shape at any width."""
    band = rbox(58.0, 18.0, 362.0, 128.0, 14.0)
    tails = union(polygon([(2.0, 52.0), (96.0, 52.0), (96.0, 150.0), (2.0, 150.0), (32.0, 101.0)], 3.0),
                  polygon([(418.0, 52.0), (324.0, 52.0), (324.0, 150.0), (418.0, 150.0), (388.0, 101.0)], 3.0))
    folds = union(polygon([(58.0, 128.0), (96.0, 128.0), (96.0, 150.0)]),
                  polygon([(362.0, 128.0), (324.0, 128.0), (324.0, 150.0)]))
    drop_shadow(c, union(band, tails), 7.0, 5.0, 0.30)
    c.fill(grow(tails, 3.0), grey(0.40))
    c.fill(tails, vertical(52.0, grey(0.80), 150.0, grey(0.66)))
    c.fill(folds, grey(0.46))
    c.fill(grow(band, 3.0), grey(0.40))
    c.fill(band, vertical(18.0, grey(1.0), 128.0, grey(0.84)))
    c.fill(minus(band, moved(band, 0.0, 5.0)), (1.0, 1.0, 1.0, 0.6))
    c.fill(minus(band, moved(band, 0.0, -6.0)), grey(0.70, 0.8))


@sprite("Trophy", 256, 256)
def draw_trophy(c):
    """The cup for the last level: gold on a dark plinth with a gold plate."""
    cup = union(rbox(66.0, 34.0, 190.0, 66.0, 10.0),
                intersect(circle(128.0, 62.0, 64.0), rbox(60.0, 60.0, 196.0, 128.0, 0.0)))
    handles = union(intersect(ring(circle(70.0, 80.0, 28.0), 8.0), rbox(30.0, 40.0, 72.0, 120.0, 0.0)),
                    intersect(ring(circle(186.0, 80.0, 28.0), 8.0), rbox(184.0, 40.0, 226.0, 120.0, 0.0)))
    stem = union(rbox(114.0, 122.0, 142.0, 168.0, 6.0), rbox(90.0, 160.0, 166.0, 184.0, 10.0))
    plinth = rbox(66.0, 184.0, 190.0, 236.0, 12.0)
    drop_shadow(c, union(cup, handles, stem, plinth), 7.0, 6.0, 0.32)
    c.fill(grow(plinth, 4.0), INK)
    c.fill(plinth, vertical(184.0, rgb("#44568F"), 236.0, rgb("#2A3A66")))
    c.fill(rbox(96.0, 198.0, 160.0, 222.0, 5.0), vertical(198.0, GOLD_TOP, 222.0, GOLD_BOTTOM))
    gilded(c, union(cup, handles, stem), GOLD_TOP, GOLD_BOTTOM)
    # The cup's mouth, a star on its front and a gleam down its left side.
    c.fill(rbox(78.0, 40.0, 178.0, 52.0, 6.0), rgb("#E39200"))
    emblem = star(128.0, 92.0, 26.0, 12.0, 5, 2.5)
    c.fill(moved(emblem, 0.0, 3.0), rgb("#D68400"))
    c.fill(emblem, vertical(66.0, rgb("#FFF8D6"), 118.0, rgb("#FFE58A")))
    c.fill(intersect(capsule(84.0, 64.0, 92.0, 108.0, 5.0), cup), (1.0, 1.0, 1.0, 0.35))


@sprite("Icon_Video", 128, 128)
def draw_video(c):
    """A film camera with a play mark: watch a video."""
    body = rbox(12.0, 34.0, 84.0, 96.0, 13.0)
    lens = polygon([(82.0, 58.0), (116.0, 38.0), (116.0, 92.0), (82.0, 72.0)], 4.0)
    play = polygon([(38.0, 50.0), (38.0, 80.0), (62.0, 65.0)], 2.5)
    icon(c, minus(union(body, lens), play))


@sprite("Icon_Retry", 128, 128)
def draw_retry(c):
    """A circling arrow: play the level again."""
    cx, cy = 62.0, 68.0
    arc = ring(circle(cx, cy, 34.0), 9.0)
    gap = polygon([(cx, cy), (cx, cy - 80.0), (cx + 80.0 * math.cos(math.radians(-35.0)),
                                               cy + 80.0 * math.sin(math.radians(-35.0)))])
    head = polygon([(cx - 6.0, cy - 58.0), (cx + 24.0, cy - 34.0), (cx - 6.0, cy - 10.0)], 3.0)
    icon(c, union(minus(arc, gap), head))


@sprite("Icon_Cross", 128, 128)
def draw_cross(c):
    """The fail badge's mark."""
    icon(c, union(capsule(38.0, 38.0, 90.0, 90.0, 13.0), capsule(90.0, 38.0, 38.0, 90.0, 13.0)))


def main(arguments):
    root = assets_root(arguments, "art_result_panels.py", ROOT)
    if root is None:
        return 2
    write_sprites(root, SPRITES, FOLDER)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
