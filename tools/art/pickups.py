"""The coin and the two looks of a key, as the HUD shows them."""

from .colours import grey, rgb, vertical
from .looks import drop_shadow
from .shapes import circle, grow, intersect, minus, moved, rbox, ring, star, turned, union
from .sprite import sprite


@sprite("Coin", 128, 128)
def draw_coin(c):
    cx, cy = 64.0, 62.0
    drop_shadow(c, circle(cx, cy, 56.0), 4.0, 3.0, 0.28)
    c.fill(circle(cx, cy + 3.0, 57.0), rgb("#B86B00"))
    c.fill(circle(cx, cy, 55.0), rgb("#C98000"))
    c.fill(circle(cx, cy - 2.0, 52.0), vertical(cy - 52.0, rgb("#FFE27A"), cy + 52.0, rgb("#F7A90F")))
    c.fill(ring(circle(cx, cy, 39.0), 3.0), rgb("#E08E00"))
    c.fill(circle(cx, cy, 35.0), vertical(cy - 36.0, rgb("#FFC928"), cy + 36.0, rgb("#FFD75A")))
    mark = star(cx, cy + 1.0, 25.0, 11.0, 5, 2.5)
    c.fill(moved(mark, 0.0, 3.0), rgb("#D68400"))
    c.fill(mark, vertical(cy - 26.0, rgb("#FFF8D6"), cy + 26.0, rgb("#FFE58A")))
    # A glint on the rim, top left.
    c.fill(intersect(ring(circle(cx, cy - 2.0, 46.5), 2.5), rbox(0.0, 0.0, 58.0, 50.0, 0.0)),
           (1.0, 1.0, 1.0, 0.7))


def key_shape(s=1.0):
    """A key lying on its side, bow on the left, at 45 degrees: pointing down and right."""
    bow = ring(circle(36.0, 60.0, 19.0), 8.5)
    shaft = rbox(52.0, 54.0, 112.0, 66.0, 5.0)
    teeth = union(rbox(84.0, 60.0, 95.0, 82.0, 3.5), rbox(100.0, 60.0, 111.0, 78.0, 3.5))
    return turned(union(bow, shaft, teeth), 64.0, 64.0, -40.0)


@sprite("Key_Collected", 128, 128)
def draw_key_collected(c):
    key = key_shape()
    drop_shadow(c, key, 4.0, 3.0, 0.3)
    c.fill(grow(key, 4.0), rgb("#9A5C00"))
    c.fill(key, vertical(14.0, rgb("#FFE680"), 114.0, rgb("#F2A500")))
    c.fill(minus(key, moved(key, 2.0, 4.0)), (1.0, 1.0, 1.0, 0.65))


@sprite("Key_Empty", 128, 128)
def draw_key_empty(c):
    """The place of a key still to find: a grey silhouette."""
    key = key_shape()
    c.fill(grow(key, 4.0), (0.0, 0.0, 0.0, 0.32))
    c.fill(key, grey(0.62, 0.75))
    c.fill(minus(key, moved(key, -1.5, -3.0)), (0.0, 0.0, 0.0, 0.28))
