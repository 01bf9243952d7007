"""Side views of vehicle parts as polygons of (z, y) corners: forward and up, counter-clockwise."""

import math


def area(points):
    total = 0.0
    for i, (z0, y0) in enumerate(points):
        z1, y1 = points[(i + 1) % len(points)]
        total += z0 * y1 - z1 * y0
    return total * 0.5


def ccw(points):
    points = [(float(z), float(y)) for z, y in points]
    return points if area(points) > 0.0 else points[::-1]


def bounds(points):
    zs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(zs), min(ys), max(zs), max(ys)


def clip(points, axis, value, keep_above):
    """The part of the polygon on one side of the line where coordinate `axis` (0: z, 1: y) equals `value`."""
    def inside(p):
        return p[axis] >= value if keep_above else p[axis] <= value

    result = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        if inside(current):
            if not inside(previous):
                result.append(_cross(previous, current, axis, value))
            result.append(current)
        elif inside(previous):
            result.append(_cross(previous, current, axis, value))
    return distinct(result)


def distinct(points):
    """The polygon without corners that repeat the one before."""
    result = []
    for point in points:
        if not result or math.hypot(point[0] - result[-1][0], point[1] - result[-1][1]) > 1e-6:
            result.append(point)
    while len(result) > 1 and math.hypot(result[0][0] - result[-1][0], result[0][1] - result[-1][1]) <= 1e-6:
        result.pop()
    return result


def _cross(a, b, axis, value):
    t = (value - a[axis]) / (b[axis] - a[axis])
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def inset(points, distance):
    """A convex counter-clockwise polygon with every edge moved inwards by `distance`: what is left inside all the
    moved edges, so edges too short to survive simply go."""
    n = len(points)
    result = list(points)
    for i in range(n):
        (z0, y0), (z1, y1) = points[i], points[(i + 1) % n]
        length = math.hypot(z1 - z0, y1 - y0)
        if length < 1e-9:
            continue
        # The inward side of a counter-clockwise edge is on its left.
        nz, ny = -(y1 - y0) / length, (z1 - z0) / length
        result = _keep_inside(result, (z0 + nz * distance, y0 + ny * distance), (nz, ny))
        if len(result) < 3:
            return []
    return result


def _keep_inside(points, on_line, normal):
    def side(p):
        return (p[0] - on_line[0]) * normal[0] + (p[1] - on_line[1]) * normal[1]

    result = []
    for i, current in enumerate(points):
        previous = points[i - 1]
        a, b = side(previous), side(current)
        if b >= 0.0:
            if a < 0.0:
                t = a / (a - b)
                result.append((previous[0] + (current[0] - previous[0]) * t,
                               previous[1] + (current[1] - previous[1]) * t))
            result.append(current)
        elif a >= 0.0:
            t = a / (a - b)
            result.append((previous[0] + (current[0] - previous[0]) * t, previous[1] + (current[1] - previous[1]) * t))
    return distinct(result)


def convex_part(points):
    """A counter-clockwise polygon cut upright at its inward corners until none is left, keeping the taller side
    of each cut: a car's glasshouse without the boot lid behind its rear window."""
    points = list(points)
    for _ in range(len(points)):
        n = len(points)
        reflex = None
        for i in range(n):
            a, b, c = points[i - 1], points[i], points[(i + 1) % n]
            if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) < -1e-9:
                reflex = b
                break
        if reflex is None:
            return points
        ahead, behind = clip(points, 0, reflex[0], True), clip(points, 0, reflex[0], False)
        taller = max((side for side in (ahead, behind) if len(side) >= 3), key=lambda side: bounds(side)[3],
                     default=[])
        if len(taller) < 3:
            return []
        points = taller
    return points


def rounded(points, radius, steps=3):
    """Every corner of a convex counter-clockwise polygon cut round to about `radius`."""
    n = len(points)
    result = []
    for i in range(n):
        prev, here, nxt = points[i - 1], points[i], points[(i + 1) % n]
        a = _towards(here, prev, radius)
        b = _towards(here, nxt, radius)
        for k in range(steps + 1):
            t = k / steps
            # A quadratic curve from a through the corner to b.
            z = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * here[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * here[1] + t * t * b[1]
            result.append((z, y))
    return result


def _towards(a, b, distance):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    t = min(distance, 0.45 * length) / length
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def arc(centre, radius, start, end, steps):
    """Points round a circle in the side view, degrees from +z towards +y."""
    return [(centre[0] + radius * math.cos(math.radians(start + (end - start) * k / steps)),
             centre[1] + radius * math.sin(math.radians(start + (end - start) * k / steps))) for k in range(steps + 1)]


def edge_at(points, y, front):
    """Where the frontmost (or rearmost) edge crossing height y is, and how far its face leans back from upright,
    in degrees (positive: it looks up as well as out, as a windscreen does)."""
    best = None
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        if (a[1] - y) * (b[1] - y) > 0 or a[1] == b[1]:
            continue
        t = (y - a[1]) / (b[1] - a[1])
        z = a[0] + (b[0] - a[0]) * t
        if best is None or (z > best[0] if front else z < best[0]):
            low, high = (a, b) if a[1] < b[1] else (b, a)
            back = (low[0] - high[0]) if front else (high[0] - low[0])
            best = (z, math.degrees(math.atan2(back, high[1] - low[1])))
    return best


def rounded_values(points, digits=4):
    return [[round(z, digits), round(y, digits)] for z, y in points]
