"""Looks that several sprites share: the ink and shadow colours, drop shadows and the raised slab of a button."""

from .colours import rgb, vertical
from .shapes import circle, grow, intersect, minus, moved, union


INK = rgb("#1B2440")
SHADOW = (0.0, 0.0, 0.0, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def drop_shadow(canvas, shape, dy, blur, alpha):
    canvas.fill(moved(shape, 0.0, dy), (0.0, 0.0, 0.0, alpha), soft=blur)


def raised(canvas, body, lip_depth, top, bottom, lip, outline, outline_width, gloss=0.32):
    """A pressable slab seen from the front: a soft shadow, a darker lip below the face, an outline round both,
    the face with a top-to-bottom shade, a bright rim along its top edge and a gloss on its upper half."""
    under = moved(body, 0.0, lip_depth)
    both = union(body, under)
    drop_shadow(canvas, both, lip_depth * 0.6 + 3.0, 5.0, 0.30)
    if outline_width > 0.0:
        canvas.fill(grow(both, outline_width), outline)
    canvas.fill(under, lip)
    x0, y0, x1, y1 = body.box
    canvas.fill(body, vertical(y0, top, y1, bottom))
    # The rim: the top edge of the face, where light catches it.
    canvas.fill(minus(body, moved(body, 0.0, 5.0)), (1.0, 1.0, 1.0, 0.55))
    # The gloss: the face's upper part under a wide arc, brightest at the top.
    width, height = x1 - x0, y1 - y0
    arc = circle((x0 + x1) * 0.5, y0 + height * 0.46 - width * 1.1, width * 1.1)
    canvas.fill(intersect(grow(body, -6.0), arc),
                vertical(y0, (1.0, 1.0, 1.0, gloss), y0 + height * 0.46, (1.0, 1.0, 1.0, 0.06)))
