"""Shapes as signed distances in pixels (negative inside) with a bounding box, and ways to combine them."""

import math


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
