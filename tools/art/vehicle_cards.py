"""The vehicle cells of the shop and the spinner: a card per rarity group that frames a vehicle's icon, the rarity
stars, empty and filled, and the lock over a vehicle not yet won."""

from .colours import mix, radial, rgb, vertical
from .looks import WHITE, drop_shadow
from .shapes import circle, intersect, minus, moved, polygon, rbox, ring, star, union
from .sprite import sprite

# Each group's card: the light top and dark foot of its face, and the rim round it. Grey for the everyday cars,
# then green, blue, purple and gold as they get rarer.
GROUP_CARDS = {
    "Base": ("#E3E9EF", "#A9B6C4", "#7D8B9A"),
    "Core": ("#C9F2B5", "#62BF4A", "#3E8E2F"),
    "Rare": ("#BFE3FF", "#3F8EEA", "#2562B8"),
    "Epic": ("#E8C8FF", "#9D4FE0", "#6E2CAE"),
    "Elite": ("#FFF0B0", "#F5B324", "#C27C0E"),
}
CARD = 288


def draw_card(c, light, dark, rim):
    """A rounded card with a soft shadow and a rim, lit from the middle where the vehicle stands, a floor of
    slightly darker colour under it and a glassy sheen across the top."""
    outer = rbox(10.0, 8.0, CARD - 10.0, CARD - 14.0, 38.0)
    drop_shadow(c, outer, 6.0, 6.0, 0.32)
    c.fill(outer, vertical(8.0, mix(rgb(rim), WHITE, 0.25), CARD - 14.0, rgb(rim)))
    face = rbox(20.0, 18.0, CARD - 20.0, CARD - 24.0, 30.0)
    middle = (CARD * 0.5, CARD * 0.44)
    c.fill(face, radial(middle[0], middle[1], CARD * 0.62, rgb(light), rgb(dark)))
    # The floor: an ellipse the vehicle seems to stand on.
    floor = intersect(face, circle(CARD * 0.5, CARD * 1.38, CARD * 0.78))
    c.fill(floor, (0.0, 0.0, 0.0, 0.10))
    # Sheen over the upper part, and a thin bright line inside the rim.
    sheen = intersect(face, circle(CARD * 0.5, -CARD * 0.9, CARD * 1.25))
    c.fill(sheen, vertical(18.0, (1.0, 1.0, 1.0, 0.34), CARD * 0.36, (1.0, 1.0, 1.0, 0.04)))
    c.fill(ring(face, 1.6), (1.0, 1.0, 1.0, 0.55))


def _register_cards():
    for group, (light, dark, rim) in GROUP_CARDS.items():
        sprite("VehicleFrame_" + group, CARD, CARD)(lambda c, light=light, dark=dark, rim=rim:
                                                    draw_card(c, light, dark, rim))


_register_cards()

STAR = 72


def star_shape(inset=0.0):
    return star(STAR * 0.5, STAR * 0.53, STAR * 0.46 - inset, STAR * 0.22 - inset * 0.5, 5, 5.0)


@sprite("Star_Filled", STAR, STAR)
def draw_star_filled(c):
    """A gold star with a darker rim, a bright upper half and a small glint."""
    drop_shadow(c, star_shape(), 3.0, 2.5, 0.35)
    c.fill(star_shape(), rgb("#C9780A"))
    c.fill(star_shape(4.0), vertical(8.0, rgb("#FFE86B"), STAR - 8.0, rgb("#FFA81C")))
    upper = intersect(star_shape(4.0), rbox(0.0, 0.0, STAR, STAR * 0.5, 0.0))
    c.fill(upper, (1.0, 1.0, 1.0, 0.25))
    c.fill(circle(STAR * 0.38, STAR * 0.36, 3.6), (1.0, 1.0, 1.0, 0.85))


@sprite("Star_Empty", STAR, STAR)
def draw_star_empty(c):
    """The same star as a dark, see-through hollow: a group's stars still to come."""
    c.fill(star_shape(), (0.11, 0.14, 0.25, 0.55))
    c.fill(star_shape(4.0), (0.2, 0.24, 0.36, 0.45))
    c.fill(intersect(star_shape(4.0), rbox(0.0, 0.0, STAR, STAR * 0.5, 0.0)), (1.0, 1.0, 1.0, 0.08))


@sprite("Lock", 112, 128)
def draw_lock(c):
    """A padlock: a steel shackle over a gold body with a keyhole, to sit over a darkened vehicle."""
    shackle = minus(ring(rbox(30.0, 10.0, 82.0, 80.0, 26.0), 7.5), rbox(0.0, 62.0, 112.0, 128.0, 0.0))
    body = rbox(16.0, 54.0, 96.0, 118.0, 16.0)
    drop_shadow(c, union(shackle, body), 5.0, 4.0, 0.4)
    c.fill(shackle, vertical(10.0, rgb("#F4F6F8"), 62.0, rgb("#9AA5B1")))
    c.fill(moved(body, 0.0, 5.0), rgb("#B56F07"))
    c.fill(body, vertical(54.0, rgb("#FFD25A"), 118.0, rgb("#F29A13")))
    c.fill(intersect(body, rbox(16.0, 54.0, 96.0, 76.0, 0.0)), (1.0, 1.0, 1.0, 0.28))
    keyhole = union(circle(56.0, 80.0, 8.5), polygon([(51.0, 84.0), (61.0, 84.0), (63.5, 104.0), (48.5, 104.0)],
                                                     1.5))
    c.fill(keyhole, rgb("#5A3604"))
