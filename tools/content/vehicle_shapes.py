"""Side views shared by several models: a car's shell from a handful of numbers, and standard fittings."""

from . import outline as ol


def car_outline(length, bottom, nose, screen, belt, roof_front, roof_rear, roof, deck, deck_height, tail,
                chin=0.2, tail_round=0.12):
    """A car's side view: bumper, bonnet rising to the windscreen's foot at (screen, belt), the roof from
    roof_front to roof_rear at `roof`, the rear window or hatch down to the deck at (deck, deck_height), and the
    tail face down to the bottom. `nose` and `tail` are the heights of the front and rear faces' tops."""
    half = length / 2
    return [
        (-half + tail_round, bottom), (half - 0.1, bottom), (half, bottom + chin), (half - 0.04, nose),
        (half - 0.22, nose + 0.05), (screen, belt), (roof_front, roof), (roof_rear, roof), (deck, deck_height),
        (-half + 0.03, tail), (-half, bottom + chin),
    ]


def fitted_car(model, shell, width, belt, axles, pillar=0.09, splits=(), taper=0.11, bevel=0.15, radius=0.36,
               tyre=0.3, head=None, tail=None, bumper=0.42, mirrors=True, smooth=30.0, glass=True, bumpers=True,
               rim="Car_Hub"):
    """A car shell with its glass, wheels, lights, bumpers and mirrors. `head` and `tail` are (height, x out)
    of the lamps."""
    model.body(shell, width, bevel=bevel, taper=taper, smooth=smooth)
    if glass:
        model.glasshouse(belt, pillar, splits=splits)
    model.wheels(axles, radius, tyre, rim=rim)
    z0, y0, z1, y1 = ol.bounds(shell)
    if head:
        model.headlights(head[0], head[1])
    if tail:
        model.taillights(tail[0], tail[1])
    if bumpers:
        model.bumpers(bumper, width=width - 0.04)
    if mirrors:
        screen_foot = [p for p in shell if abs(p[1] - belt) < 1e-6]
        z = screen_foot[0][0] - 0.12 if screen_foot else z1 * 0.3
        model.mirrors(belt + 0.1, z)
