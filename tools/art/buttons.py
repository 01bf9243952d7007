"""The button bases, the three colour buttons and the colours' symbols."""

import math

from .colours import grey, mix, rgb, vertical
from .looks import SHADOW, WHITE, drop_shadow, raised
from .shapes import circle, moved, polygon, rbox, ring
from .sprite import sprite


@sprite("Button", 168, 184, border={"left": 60, "bottom": 72, "right": 60, "top": 60})
def draw_button(c):
    """A neutral rounded slab for text buttons; the scene gives it its colour and its size."""
    body = rbox(12.0, 10.0, 156.0, 154.0, 46.0)
    raised(c, body, 14.0, grey(1.0), grey(0.84), grey(0.60), grey(0.40), 3.0)


@sprite("RoundButton", 208, 222)
def draw_round_button(c):
    """The round base of the icon buttons (pause, shop, settings, no ads)."""
    body = circle(104.0, 100.0, 88.0)
    raised(c, body, 12.0, grey(1.0), grey(0.84), grey(0.60), grey(0.40), 3.0)


COLOUR_BUTTONS = {
    # face top, face bottom, lip, outline, symbol shade
    "Red": ("#FF5B52", "#E0302E", "#A81E24", "#6E1218"),
    "Yellow": ("#FFE259", "#FBBF1A", "#C98800", "#7E5400"),
    "Blue": ("#4FB0FF", "#2170E6", "#1650AD", "#0D3170"),
}


def symbol_shape(kind, cx, cy, size):
    """The mark that tells the three colours apart without their colour: red a circle, yellow a triangle, blue
    a square."""
    if kind == "Circle":
        return circle(cx, cy, size * 0.46)
    if kind == "Triangle":
        half = size * 0.52
        corner = size * 0.10
        height = half * math.sqrt(3.0)
        top = cy - height * 0.58
        bottom = cy + height * 0.42
        inset = corner * 1.7
        return polygon([(cx, top + inset), (cx + half - inset, bottom - corner),
                        (cx - half + inset, bottom - corner)], corner)
    half = size * 0.40
    corner = size * 0.10
    return rbox(cx - half, cy - half, cx + half, cy + half, corner)


SYMBOLS = {"Red": "Circle", "Yellow": "Triangle", "Blue": "Square"}


def draw_colour_button(c, colour):
    top, bottom, lip, outline = (rgb(h) for h in COLOUR_BUTTONS[colour])
    cx, cy, radius = 140.0, 132.0, 118.0
    body = circle(cx, cy, radius)
    raised(c, body, 16.0, top, bottom, lip, outline, 5.0, gloss=0.30)
    # A sunken well round the symbol, then the symbol in white, pressed into the face.
    c.fill(ring(circle(cx, cy + 2.0, 84.0), 3.0), mix(bottom, SHADOW, 0.18))
    mark = symbol_shape(SYMBOLS[colour], cx, cy + 4.0, 150.0)
    c.fill(moved(mark, 0.0, 6.0), mix(lip, SHADOW, 0.25))
    c.fill(mark, vertical(cy - 70.0, WHITE, cy + 70.0, grey(0.90)))


for _colour in COLOUR_BUTTONS:
    sprite("ColorButton_" + _colour, 280, 300)(lambda c, colour=_colour: draw_colour_button(c, colour))


def draw_symbol(c, kind):
    """The colour's mark alone, white, for the mechanisms and any place that shows a colour."""
    mark = symbol_shape(kind, 64.0, 64.0, 118.0)
    drop_shadow(c, mark, 4.0, 3.0, 0.28)
    c.fill(mark, WHITE)


for _kind in ("Circle", "Triangle", "Square"):
    sprite("Symbol_" + _kind, 128, 128)(lambda c, kind=_kind: draw_symbol(c, kind))
