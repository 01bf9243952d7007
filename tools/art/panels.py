"""Panels, the overlay behind them, the caption pill, the glow and the pointing hand."""

import math

from .colours import grey, rgb, vertical
from .looks import INK, WHITE, drop_shadow
from .shapes import capsule, circle, grow, minus, moved, rbox, ring, turned, union
from .sprite import sprite


@sprite("Panel", 200, 212, border={"left": 72, "bottom": 84, "right": 72, "top": 72})
def draw_panel(c):
    """A rounded card with a soft shadow and a thin darker lip; the scene tints it."""
    card = rbox(18.0, 14.0, 182.0, 184.0, 52.0)
    drop_shadow(c, card, 12.0, 11.0, 0.38)
    c.fill(moved(card, 0.0, 8.0), grey(0.78))
    c.fill(card, vertical(14.0, grey(1.0), 184.0, grey(0.95)))
    c.fill(minus(card, moved(card, 0.0, 3.0)), (1.0, 1.0, 1.0, 0.9))


@sprite("Overlay", 64, 96)
def draw_overlay(c):
    """The dim behind a panel: darker towards the edges, stretched over the screen and tinted."""
    def paint(x, y):
        dx, dy = (x - 32.0) / 32.0, (y - 48.0) / 48.0
        t = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.414)
        return (1.0, 1.0, 1.0, 0.78 + 0.22 * t * t)

    c.fill(rbox(-2.0, -2.0, 66.0, 98.0, 0.0), paint)


@sprite("Pill", 200, 120, border={"left": 60, "bottom": 59, "right": 60, "top": 59})
def draw_pill(c):
    """The rounded bar behind the coin count and the level caption; the scene tints it, usually dark and
    see-through."""
    bar = rbox(3.0, 3.0, 197.0, 117.0, 57.0)
    c.fill(bar, vertical(3.0, grey(0.86), 117.0, grey(1.0)))
    # An inner shade along the top: the bar reads as set into the screen.
    c.fill(minus(bar, moved(bar, 0.0, 6.0)), grey(0.6, 0.8))
    c.fill(ring(bar, 1.5), grey(1.0, 0.9))


@sprite("Glow", 128, 128)
def draw_glow(c):
    """A soft round light for behind a title or a prize; tinted in the scene."""
    def paint(x, y):
        t = min(1.0, math.hypot(x - 64.0, y - 64.0) / 63.0)
        fade = (1.0 - t) ** 2
        return (1.0, 1.0, 1.0, fade)

    c.fill(circle(64.0, 64.0, 64.0), paint)


@sprite("Hand", 176, 208)
def draw_hand(c):
    """A pointing hand, tipped to the left, for 'tap here'."""
    def tipped(shape):
        return turned(shape, 96.0, 110.0, -18.0)

    finger = tipped(capsule(70.0, 30.0, 70.0, 104.0, 17.0))
    palm = tipped(rbox(52.0, 86.0, 150.0, 166.0, 30.0))
    knuckles = [tipped(capsule(102.0, 92.0, 102.0, 108.0, 15.0)), tipped(capsule(127.0, 97.0, 127.0, 113.0, 13.5)),
                tipped(capsule(147.0, 104.0, 147.0, 120.0, 11.5))]
    thumb = tipped(capsule(60.0, 152.0, 38.0, 114.0, 15.0))
    cuff = tipped(rbox(70.0, 160.0, 150.0, 196.0, 10.0))
    hand = union(finger, palm, thumb, *knuckles)
    whole = union(hand, cuff)
    drop_shadow(c, whole, 6.0, 5.0, 0.3)
    c.fill(grow(whole, 6.0), INK)
    c.fill(cuff, vertical(150.0, rgb("#4FB0FF"), 200.0, rgb("#2170E6")))
    skin = vertical(20.0, WHITE, 170.0, rgb("#E6EAF4"))
    c.fill(union(finger, palm), skin)
    # Each folded finger and the thumb get a thin line of their own, so the hand reads as fingers, not a blob.
    for part in knuckles + [thumb]:
        c.fill(grow(part, 3.0), INK)
        c.fill(part, skin)
    c.fill(tipped(rbox(62.0, 22.0, 78.0, 40.0, 7.0)), rgb("#F1D9D2"))
