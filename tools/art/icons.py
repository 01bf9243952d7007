"""The white icons that sit on the round buttons: pause, settings, shop and no ads."""

from .colours import grey, rgb, vertical
from .looks import INK, WHITE, drop_shadow
from .shapes import capsule, circle, gear, grow, intersect, minus, polygon, rbox, rbox_sides, ring, turned, union
from .sprite import sprite


def icon(c, shape):
    """A white icon with a soft shade under it, to sit on a tinted round base."""
    drop_shadow(c, shape, 5.0, 3.0, 0.30)
    c.fill(shape, WHITE)


@sprite("Icon_Pause", 128, 128)
def draw_pause(c):
    icon(c, union(rbox(34.0, 26.0, 56.0, 102.0, 8.0), rbox(72.0, 26.0, 94.0, 102.0, 8.0)))


@sprite("Icon_Settings", 128, 128)
def draw_settings(c):
    wheel = minus(gear(64.0, 64.0, 38.0, 8, 19.0, 13.0, 5.5), circle(64.0, 64.0, 16.0))
    icon(c, wheel)


@sprite("Icon_Shop", 144, 128)
def draw_shop(c):
    """A little car: the shop sells cars."""
    body = rbox(14.0, 58.0, 130.0, 94.0, 16.0)
    cabin = polygon([(44.0, 60.0), (58.0, 34.0), (92.0, 34.0), (112.0, 60.0)], 6.0)
    car = union(body, cabin)
    windows = union(polygon([(52.0, 56.0), (62.0, 40.0), (73.0, 40.0), (73.0, 56.0)], 1.5),
                    polygon([(80.0, 56.0), (80.0, 40.0), (89.0, 40.0), (102.0, 56.0)], 1.5))
    wells = union(circle(42.0, 94.0, 20.0), circle(104.0, 94.0, 20.0))
    wheels = union(circle(42.0, 94.0, 15.0), circle(104.0, 94.0, 15.0))
    hubs = union(circle(42.0, 94.0, 5.5), circle(104.0, 94.0, 5.5))
    icon(c, union(minus(minus(car, windows), wells), minus(wheels, hubs)))


def letter_a(x, top, bottom, width, stroke):
    apex = x + width * 0.5
    return union(capsule(apex, top, x, bottom, stroke), capsule(apex, top, x + width, bottom, stroke),
                 capsule(x + width * 0.25, bottom - (bottom - top) * 0.34, x + width * 0.75,
                         bottom - (bottom - top) * 0.34, stroke * 0.9))


def letter_d(x, top, bottom, width, stroke):
    # The bowl is a rectangle rounded on its right; the ring is centred on its edge, hence the inset by a stroke.
    inner = rbox_sides(x + stroke, top + stroke, x + width - stroke, bottom - stroke, 2.0,
                       min(width, bottom - top) * 0.5 - stroke)
    return ring(inner, stroke)


@sprite("Icon_NoAds", 128, 128)
def draw_no_ads(c):
    """'AD' struck through, as a no-entry sign: white disc, dark letters, red ring and bar."""
    sign = circle(64.0, 64.0, 54.0)
    drop_shadow(c, sign, 4.0, 3.0, 0.3)
    c.fill(sign, vertical(10.0, WHITE, 118.0, grey(0.9)))
    letters = union(letter_a(22.0, 44.0, 84.0, 35.0, 6.0), letter_d(63.0, 38.0, 90.0, 37.0, 6.0))
    c.fill(letters, INK)
    red = vertical(10.0, rgb("#FF4A4A"), 118.0, rgb("#D81E2B"))
    bar = intersect(turned(rbox(10.0, 60.0, 118.0, 68.0, 4.0), 64.0, 64.0, 45.0), circle(64.0, 64.0, 47.0))
    c.fill(grow(bar, 2.5), WHITE)
    c.fill(bar, red)
    c.fill(ring(circle(64.0, 64.0, 47.0), 7.0), red)
