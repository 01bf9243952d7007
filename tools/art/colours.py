"""Colours as floats 0..1 with alpha, and paints: a colour for every pixel of a shape."""

import math


def rgb(hex_text, alpha=1.0):
    """'#RRGGBB' as floats 0..1 with the given alpha."""
    value = int(hex_text.lstrip("#"), 16)
    return ((value >> 16 & 255) / 255.0, (value >> 8 & 255) / 255.0, (value & 255) / 255.0, alpha)


def grey(level, alpha=1.0):
    return (level, level, level, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def vertical(y0, top, y1, bottom):
    """A paint that runs from `top` at row y0 to `bottom` at row y1, held beyond both."""
    span = (y1 - y0) or 1.0

    def paint(x, y):
        t = (y - y0) / span
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return mix(top, bottom, t)

    return paint


def radial(cx, cy, radius, inner, outer):
    def paint(x, y):
        t = math.hypot(x - cx, y - cy) / radius
        return mix(inner, outer, 1.0 if t > 1.0 else t)

    return paint
