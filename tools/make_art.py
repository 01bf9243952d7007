#!/usr/bin/env python3
"""Draws the game's sprites and synthesises its sounds.

    tools/make_art.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/NAME.png with NAME.json beside each (the sprite asset: texture, rect, pivot and, for
the stretchable ones, the 9-slice border) and ASSETS_ROOT/sounds/NAME.wav (16-bit PCM, mono, 44.1 kHz).
ASSETS_ROOT defaults to the repository's assets/. The files are checked in, so the game never runs this; run it
again after changing a drawing. The output depends on nothing but this file: the same run writes the same bytes.

Everything is drawn as signed distance fields (negative inside, in pixels), each pixel covered by how far its
centre lies from the edge, which gives smooth anti-aliased edges without supersampling. One sprite pixel is one
canvas unit of the 1080 x 1920 UI, so the 9-slice borders keep their drawn size on a phone.

Sprites that the scene tints (button bases, panels, pills, the overlay) are drawn in white and greys: the
renderer multiplies them by the Image colour, so the greys become darker shades of whatever colour a button
gets. The colour buttons, coin and keys carry their own colours and are shown with a white Image colour.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


# --- colours ------------------------------------------------------------------------------------------------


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


# --- shapes: signed distance in pixels with a bounding box ---------------------------------------------------


class Shape:
    __slots__ = ("d", "box")

    def __init__(self, d, box):
        self.d = d
        self.box = box


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def rbox(x0, y0, x1, y1, r, r_bottom=None):
    """A rectangle by its corners with rounded corners; the bottom corners may have their own radius."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hw, hh = (x1 - x0) * 0.5, (y1 - y0) * 0.5
    rb = r if r_bottom is None else r_bottom

    def d(x, y):
        radius = rb if y > cy else r
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(qx if qx > 0.0 else 0.0, qy if qy > 0.0 else 0.0)
        inside = qx if qx > qy else qy
        return outside + (inside if inside < 0.0 else 0.0) - radius

    return Shape(d, (x0, y0, x1, y1))


def rbox_sides(x0, y0, x1, y1, r_left, r_right):
    """A rectangle whose left and right corners round differently (the bowl of a D)."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hw, hh = (x1 - x0) * 0.5, (y1 - y0) * 0.5

    def d(x, y):
        radius = r_right if x > cx else r_left
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(qx if qx > 0.0 else 0.0, qy if qy > 0.0 else 0.0)
        inside = qx if qx > qy else qy
        return outside + (inside if inside < 0.0 else 0.0) - radius

    return Shape(d, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def d(x, y):
        px, py = x - ax, y - ay
        t = (px * dx + py * dy) / length2
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return math.hypot(px - dx * t, py - dy * t) - r

    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points, r=0.0):
    """A convex or concave polygon, its corners rounded by growing it by r."""
    n = len(points)
    edges = [(points[i], points[(i + 1) % n]) for i in range(n)]

    def d(x, y):
        best = 1e18
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            qx, qy = wx - ex * t, wy - ey * t
            dist2 = qx * qx + qy * qy
            if dist2 < best:
                best = dist2
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        dist = math.sqrt(best)
        return (-dist if inside else dist) - r

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(d, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def union(*shapes):
    fns = [s.d for s in shapes]

    def d(x, y):
        return min(f(x, y) for f in fns)

    boxes = [s.box for s in shapes]
    return Shape(d, (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
                     max(b[3] for b in boxes)))


def intersect(a, b):
    fa, fb = a.d, b.d

    def d(x, y):
        da, db = fa(x, y), fb(x, y)
        return da if da > db else db

    box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]), min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
    return Shape(d, box)


def minus(a, b):
    fa, fb = a.d, b.d

    def d(x, y):
        da, db = fa(x, y), -fb(x, y)
        return da if da > db else db

    return Shape(d, a.box)


def grow(a, r):
    f = a.d
    return Shape(lambda x, y: f(x, y) - r, (a.box[0] - r, a.box[1] - r, a.box[2] + r, a.box[3] + r))


def ring(a, half_width):
    f = a.d
    w = half_width
    return Shape(lambda x, y: abs(f(x, y)) - w, (a.box[0] - w, a.box[1] - w, a.box[2] + w, a.box[3] + w))


def moved(a, dx, dy):
    f = a.d
    return Shape(lambda x, y: f(x - dx, y - dy), (a.box[0] + dx, a.box[1] + dy, a.box[2] + dx, a.box[3] + dy))


def turned(a, cx, cy, degrees):
    """The shape turned clockwise on the image (y runs down) about (cx, cy)."""
    f = a.d
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def d(x, y):
        px, py = x - cx, y - cy
        return f(cx + px * c + py * s, cy - px * s + py * c)

    corners = [(a.box[0], a.box[1]), (a.box[2], a.box[1]), (a.box[0], a.box[3]), (a.box[2], a.box[3])]
    xs, ys = [], []
    for x, y in corners:
        px, py = x - cx, y - cy
        xs.append(cx + px * c - py * s)
        ys.append(cy + px * s + py * c)
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def star(cx, cy, outer, inner, points=5, r=0.0):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / points
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(corners, r)


def gear(cx, cy, body, teeth, tooth_width, tooth_length, r):
    sector = 2.0 * math.pi / teeth
    half_w = tooth_width * 0.5
    reach = body + tooth_length

    def d(x, y):
        dx, dy = x - cx, y - cy
        dist = math.hypot(dx, dy)
        angle = (math.atan2(dy, dx) + sector * 0.5) % sector - sector * 0.5
        px, py = dist * math.cos(angle), abs(dist * math.sin(angle))
        # One tooth along +x: a rounded box from the body to the tip.
        mid = (body * 0.6 + reach) * 0.5
        qx = abs(px - mid) - (reach - body * 0.6) * 0.5 + r
        qy = py - half_w + r
        tooth = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
        disc = dist - body
        return tooth if tooth < disc else disc

    return Shape(d, (cx - reach, cy - reach, cx + reach, cy + reach))


# --- the canvas --------------------------------------------------------------------------------------------


class Canvas:
    """Premultiplied RGBA floats, rows from the top."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [0.0] * (width * height * 4)

    def fill(self, shape, paint, soft=0.0, opacity=1.0):
        """Covers the shape with `paint` (a colour or a function of x, y). `soft` blurs the edge that many pixels
        each way, for shadows and glows."""
        margin = soft + 1.0
        x0 = max(0, int(math.floor(shape.box[0] - margin)))
        y0 = max(0, int(math.floor(shape.box[1] - margin)))
        x1 = min(self.width, int(math.ceil(shape.box[2] + margin)))
        y1 = min(self.height, int(math.ceil(shape.box[3] + margin)))
        f = shape.d
        flat = None if callable(paint) else paint
        px = self.px
        width = self.width
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * width
            for x in range(x0, x1):
                cx = x + 0.5
                dist = f(cx, cy)
                if soft > 0.0:
                    t = 0.5 - dist / (2.0 * soft)
                    if t <= 0.0:
                        continue
                    cover = 1.0 if t >= 1.0 else t * t * (3.0 - 2.0 * t)
                else:
                    cover = 0.5 - dist
                    if cover <= 0.0:
                        continue
                    if cover > 1.0:
                        cover = 1.0
                colour = flat if flat is not None else paint(cx, cy)
                a = colour[3] * cover * opacity
                if a <= 0.0:
                    continue
                at = (row + x) * 4
                keep = 1.0 - a
                px[at] = colour[0] * a + px[at] * keep
                px[at + 1] = colour[1] * a + px[at + 1] * keep
                px[at + 2] = colour[2] * a + px[at + 2] * keep
                px[at + 3] = a + px[at + 3] * keep

    def rgba_rows(self):
        """Straight-alpha 8-bit rows. Fully clear pixels take the colour of a covered neighbour, so filtering
        at a sprite's edge never blends in black."""
        w, h, px = self.width, self.height, self.px
        out = [0] * (w * h * 4)
        for i in range(w * h):
            a = px[i * 4 + 3]
            if a <= 0.0:
                continue
            for c in range(3):
                out[i * 4 + c] = to_byte(px[i * 4 + c] / a)
            out[i * 4 + 3] = to_byte(a)
        bleed(out, w, h, 3)
        return [bytes(out[y * w * 4:(y + 1) * w * 4]) for y in range(h)]


def to_byte(value):
    value = 0.0 if value < 0.0 else 1.0 if value > 1.0 else value
    return int(value * 255.0 + 0.5)


def bleed(out, w, h, passes):
    for _ in range(passes):
        filled = []
        for y in range(h):
            for x in range(w):
                at = (y * w + x) * 4
                if out[at + 3] != 0 or (out[at] | out[at + 1] | out[at + 2]) != 0:
                    continue
                total = [0, 0, 0]
                count = 0
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < w and 0 <= ny < h:
                        n = (ny * w + nx) * 4
                        if out[n + 3] != 0:
                            total[0] += out[n]
                            total[1] += out[n + 1]
                            total[2] += out[n + 2]
                            count += 1
                if count:
                    filled.append((at, [(t + count // 2) // count for t in total]))
        for at, colour in filled:
            out[at:at + 3] = colour


def png_bytes(canvas):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    previous = bytes(canvas.width * 4)
    for row in canvas.rgba_rows():
        # The Up filter: rows of a sprite change little from one to the next.
        raw.append(2)
        raw.extend((row[i] - previous[i]) & 255 for i in range(len(row)))
        previous = row
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


# --- shared looks ------------------------------------------------------------------------------------------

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


# --- sprites -----------------------------------------------------------------------------------------------

SPRITES = {}


def sprite(name, width, height, border=None):
    def register(draw):
        SPRITES[name] = (width, height, border, draw)
        return draw

    return register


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


# --- sounds ------------------------------------------------------------------------------------------------

RATE = 44100


class Noise:
    """A fixed linear congruential source: the same hiss on every run and every Python."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def note(frequency, start, length, decay, partials=((1.0, 1.0),), attack=0.004, vibrato=0.0, release=0.008):
    """One struck or blown note: a sum of partials (ratio, level), an attack ramp, an exponential decay and a
    release that fades its last seconds, so no note ends in a click."""
    return (frequency, start, length, decay, partials, attack, vibrato, release)


def render(seconds, notes, extra=None):
    count = int(seconds * RATE)
    samples = [0.0] * count
    for frequency, start, length, decay, partials, attack, vibrato, release in notes:
        first = int(start * RATE)
        last = min(count, int((start + length) * RATE))
        phase = 0.0
        for i in range(first, last):
            t = (i - first) / RATE
            env = min(1.0, t / attack) * math.exp(-t / decay)
            tail = (last - i) / (release * RATE)
            if tail < 1.0:
                env *= tail
            wobble = 1.0 + vibrato * math.sin(2.0 * math.pi * 5.5 * t) * min(1.0, t / 0.15)
            phase += 2.0 * math.pi * frequency * wobble / RATE
            value = 0.0
            for ratio, level in partials:
                value += level * math.sin(phase * ratio)
            samples[i] += value * env
    if extra is not None:
        extra(samples)
    return samples


def wav_bytes(samples, peak=0.8):
    """Scaled so the loudest sample reaches `peak` of full scale: every sound sits at the same level and none
    clips. The first and last milliseconds fade in and out."""
    loudest = max(abs(s) for s in samples) or 1.0
    gain = peak / loudest
    count = len(samples)
    ramp = int(0.002 * RATE)
    data = bytearray()
    for i, s in enumerate(samples):
        edge = min(1.0, i / ramp, (count - 1 - i) / ramp)
        value = int(round(s * gain * edge * 32767.0))
        data += struct.pack("<h", max(-32767, min(32767, value)))
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\x00"
    return b"RIFF" + struct.pack("<I", len(body)) + body


BRIGHT = ((1.0, 1.0), (2.0, 0.28), (3.0, 0.10))
BELL = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.06))
MELLOW = ((1.0, 1.0), (2.0, 0.22), (3.0, 0.16), (5.0, 0.05))
HORN = ((1.0, 1.0), (2.0, 0.55), (3.0, 0.32), (4.0, 0.16), (5.0, 0.08))


def midi(number):
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def sound_click():
    """A soft, short tick for UI buttons."""
    return render(0.06, [note(1750.0, 0.0, 0.06, 0.010, ((1.0, 0.6),), attack=0.0008),
                         note(880.0, 0.0, 0.06, 0.018, ((1.0, 0.45), (2.0, 0.1)), attack=0.0008)])


def sound_coin():
    """The classic two-note pickup: a short low note and a ringing high one."""
    return render(0.45, [note(midi(83), 0.0, 0.08, 0.2, BRIGHT, attack=0.002),
                         note(midi(88), 0.075, 0.375, 0.11, BRIGHT, attack=0.002)])


def sound_key():
    """A sparkling rising arpeggio with a shimmer."""
    notes = [note(midi(n), i * 0.065, 0.7 - i * 0.065, 0.22, BELL, attack=0.003)
             for i, n in enumerate((88, 92, 95, 100))]
    notes.append(note(midi(104), 0.26, 0.44, 0.16, ((1.0, 0.35),), attack=0.01, vibrato=0.004))
    return render(0.7, notes)


def sound_complete():
    """A bright little fanfare that lands on a major chord."""
    notes = []
    for i, n in enumerate((72, 76, 79)):
        notes.append(note(midi(n), i * 0.11, 0.16, 0.3, MELLOW, attack=0.006))
    for n, level in ((84, 1.0), (88, 0.55), (91, 0.45), (60, 0.5)):
        notes.append(note(midi(n), 0.33, 1.42, 0.45, tuple((r, l * level) for r, l in MELLOW), attack=0.01,
                          vibrato=0.003, release=0.5))
    for i, n in enumerate((96, 100, 103)):
        notes.append(note(midi(n), 0.38 + i * 0.07, 0.5, 0.12, ((1.0, 0.22),), attack=0.003))
    return render(1.8, notes)


def sound_fail():
    """A sad falling 'wah wah wah waah', soft and round rather than harsh."""
    notes = []
    steps = ((67, 0.0, 0.25), (66, 0.26, 0.25), (65, 0.52, 0.25), (64, 0.78, 0.8))
    for n, start, length in steps:
        last = length > 0.3
        notes.append(note(midi(n - 12), start, length, 0.6 if last else 0.5, HORN, attack=0.035,
                          vibrato=0.012 if last else 0.0, release=0.45 if last else 0.06))
    return render(1.6, notes, extra=lowpass(0.25))


def lowpass(amount):
    def apply(samples):
        value = 0.0
        for i, s in enumerate(samples):
            value += (s - value) * amount
            samples[i] = value

    return apply


def sound_press():
    """A mechanism set going: a round thunk with a light clack on top."""
    count = int(0.2 * RATE)
    noise = Noise(20240611)

    def thunk(samples):
        phase = 0.0
        for i in range(count):
            t = i / RATE
            frequency = 95.0 + 140.0 * math.exp(-t / 0.03)
            phase += 2.0 * math.pi * frequency / RATE
            samples[i] += math.sin(phase) * min(1.0, t / 0.002) * math.exp(-t / 0.06) * 0.9
        hiss = 0.0
        for i in range(int(0.02 * RATE)):
            t = i / RATE
            hiss += (noise.next() - hiss) * 0.35
            samples[i] += hiss * math.exp(-t / 0.004) * 0.5

    return render(0.2, [note(660.0, 0.0, 0.2, 0.035, ((1.0, 0.35), (1.5, 0.12)), attack=0.001)], extra=thunk)


SOUNDS = {
    "Click": sound_click,
    "Coin": sound_coin,
    "Key": sound_key,
    "Complete": sound_complete,
    "Fail": sound_fail,
    "Press": sound_press,
}


# --- writing -----------------------------------------------------------------------------------------------


def sprite_json(name, width, height, border):
    asset = {
        "type": "Sprite",
        "texture": {"asset": "sprites/" + name + ".png"},
        "rect": {"x": 0, "y": 0, "width": width, "height": height},
        "pivot": [0.5, 0.5],
    }
    if border is not None:
        asset["border"] = border
    return json.dumps(asset, indent=2) + "\n"


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main(arguments):
    if len(arguments) > 1:
        print("usage: make_art.py [ASSETS_ROOT]", file=sys.stderr)
        return 2
    root = arguments[0] if arguments else ROOT
    for name, (width, height, border, draw) in SPRITES.items():
        canvas = Canvas(width, height)
        draw(canvas)
        write_file(os.path.join(root, "sprites", name + ".png"), png_bytes(canvas))
        write_file(os.path.join(root, "sprites", name + ".json"), sprite_json(name, width, height, border).encode())
    for name, make in SOUNDS.items():
        write_file(os.path.join(root, "sounds", name + ".wav"), wav_bytes(make()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
