#!/usr/bin/env python3
"""Draws the sprites of the settings popup and the connection overlay.

    tools/art_camera_gate.py [ASSETS_ROOT]

writes ASSETS_ROOT/sprites/NAME.png and NAME.json (the sprite asset) for the sound and vibration icons, the
switch knob, the close cross and the signal icons of the no-connection overlay. ASSETS_ROOT defaults to the
repository's assets/. Like the other art, the files are checked in and the output depends on nothing but this
file.

Shapes are signed distance fields in pixels (negative inside); a pixel is covered by how far its centre lies from
the edge. Icons are white with a soft shade under them, to sit on a tinted round button; the scene tints the knob.
"""

import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
WHITE = (1.0, 1.0, 1.0, 1.0)


class Shape:
    __slots__ = ("d", "box")

    def __init__(self, d, box):
        self.d = d
        self.box = box


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def rbox(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) * 0.5, (y0 + y1) * 0.5, (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return Shape(d, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy or 1.0

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r

    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points):
    """A convex polygon, corners in clockwise order on screen (y down)."""
    edges = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        nx, ny = by - ay, ax - bx
        n = math.hypot(nx, ny) or 1.0
        edges.append((ax, ay, -nx / n, -ny / n))

    def d(x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def union(*shapes):
    def d(x, y):
        return min(s.d(x, y) for s in shapes)

    return Shape(d, (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes), max(s.box[2] for s in shapes),
                     max(s.box[3] for s in shapes)))


def intersect(a, b):
    return Shape(lambda x, y: max(a.d(x, y), b.d(x, y)),
                 (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]), min(a.box[2], b.box[2]), min(a.box[3], b.box[3])))


def minus(a, b):
    return Shape(lambda x, y: max(a.d(x, y), -b.d(x, y)), a.box)


def ring(a, half_width):
    x0, y0, x1, y1 = a.box
    return Shape(lambda x, y: abs(a.d(x, y)) - half_width,
                 (x0 - half_width, y0 - half_width, x1 + half_width, y1 + half_width))


def moved(a, dx, dy):
    x0, y0, x1, y1 = a.box
    return Shape(lambda x, y: a.d(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def turned(a, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    x0, y0, x1, y1 = a.box
    reach = math.hypot(max(abs(x0 - cx), abs(x1 - cx)), max(abs(y0 - cy), abs(y1 - cy)))

    def d(x, y):
        rx, ry = x - cx, y - cy
        return a.d(cx + rx * c + ry * s, cy - rx * s + ry * c)

    return Shape(d, (cx - reach, cy - reach, cx + reach, cy + reach))


def arc(cx, cy, radius, stroke, start, end):
    """A round-capped stroke along a circle from angle `start` to `end` (degrees, 0 = right, clockwise on
    screen)."""
    mid, half = math.radians((start + end) * 0.5), math.radians((end - start) * 0.5)

    def d(x, y):
        a = math.atan2(y - cy, x - cx) - mid
        a = (a + math.pi) % (2.0 * math.pi) - math.pi
        if abs(a) <= half:
            return abs(math.hypot(x - cx, y - cy) - radius) - stroke
        ex = cx + radius * math.cos(mid + math.copysign(half, a))
        ey = cy + radius * math.sin(mid + math.copysign(half, a))
        return math.hypot(x - ex, y - ey) - stroke

    r = radius + stroke
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


class Canvas:
    """Premultiplied RGBA floats, rows from the top."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [0.0] * (width * height * 4)

    def fill(self, shape, colour, soft=0.0):
        margin = soft + 1.0
        x0, y0 = max(0, int(shape.box[0] - margin)), max(0, int(shape.box[1] - margin))
        x1 = min(self.width, int(math.ceil(shape.box[2] + margin)))
        y1 = min(self.height, int(math.ceil(shape.box[3] + margin)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                dist = shape.d(x + 0.5, y + 0.5)
                if soft > 0.0:
                    t = 0.5 - dist / (2.0 * soft)
                    cover = 0.0 if t <= 0.0 else 1.0 if t >= 1.0 else t * t * (3.0 - 2.0 * t)
                else:
                    cover = max(0.0, min(1.0, 0.5 - dist))
                a = colour[3] * cover
                if a <= 0.0:
                    continue
                at = (y * self.width + x) * 4
                keep = 1.0 - a
                for c in range(3):
                    self.px[at + c] = colour[c] * a + self.px[at + c] * keep
                self.px[at + 3] = a + self.px[at + 3] * keep

    def png(self):
        w, h = self.width, self.height
        raw = bytearray()
        for y in range(h):
            raw.append(0)
            for x in range(w):
                at = (y * w + x) * 4
                a = self.px[at + 3]
                # Clear pixels keep white, so filtering at an edge never blends in black.
                rgb = [self.px[at + c] / a if a > 0.0 else 1.0 for c in range(3)]
                raw.extend(int(max(0.0, min(1.0, v)) * 255.0 + 0.5) for v in rgb + [a])

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def icon(c, shape):
    """White, with a soft shade under it."""
    c.fill(moved(shape, 0.0, 5.0), (0.0, 0.0, 0.0, 0.30), soft=3.0)
    c.fill(shape, WHITE)


SPRITES = {}


def sprite(name, width, height):
    def register(draw):
        SPRITES[name] = (width, height, draw)
        return draw

    return register


@sprite("Icon_Sound", 128, 128)
def draw_sound(c):
    """A speaker with two sound waves."""
    box = rbox(16.0, 46.0, 40.0, 82.0, 4.0)
    cone = polygon([(30.0, 48.0), (62.0, 22.0), (62.0, 106.0), (30.0, 80.0)])
    waves = union(arc(62.0, 64.0, 22.0, 5.0, -50.0, 50.0), arc(62.0, 64.0, 42.0, 5.0, -50.0, 50.0))
    icon(c, union(box, cone, waves))


@sprite("Icon_Vibration", 128, 128)
def draw_vibration(c):
    """A phone shaking: its outline with a button, and a zigzag on each side."""
    body = ring(rbox(42.0, 18.0, 86.0, 110.0, 10.0), 4.5)
    button = capsule(58.0, 98.0, 70.0, 98.0, 3.0)

    def zigzag(x, sign):
        points = [(x, 36.0), (x + 8.0 * sign, 50.0), (x, 64.0), (x + 8.0 * sign, 78.0), (x, 92.0)]
        return union(*(capsule(ax, ay, bx, by, 4.0) for (ax, ay), (bx, by) in zip(points, points[1:])))

    icon(c, union(body, button, zigzag(26.0, -1.0), zigzag(102.0, 1.0)))


def signal(cx, base):
    """Three arcs over a dot: the network symbol."""
    arcs = [arc(cx, base, radius, 7.0, -135.0, -45.0) for radius in (26.0, 50.0, 74.0)]
    return union(circle(cx, base, 9.0), *arcs)


@sprite("Icon_Signal", 160, 160)
def draw_signal(c):
    icon(c, signal(80.0, 118.0))


@sprite("Icon_NoSignal", 160, 160)
def draw_no_signal(c):
    """The network symbol struck through."""
    bar = capsule(34.0, 30.0, 126.0, 126.0, 7.0)
    icon(c, union(minus(signal(80.0, 118.0), capsule(34.0, 30.0, 126.0, 126.0, 15.0)), bar))


@sprite("Icon_Close", 96, 96)
def draw_close(c):
    icon(c, union(capsule(28.0, 28.0, 68.0, 68.0, 8.0), capsule(68.0, 28.0, 28.0, 68.0, 8.0)))


@sprite("Knob", 96, 96)
def draw_knob(c):
    """The round knob of an on/off switch, with a shade below it."""
    c.fill(circle(48.0, 51.0, 38.0), (0.0, 0.0, 0.0, 0.28), soft=5.0)
    c.fill(circle(48.0, 47.0, 38.0), (0.93, 0.94, 0.96, 1.0))
    c.fill(circle(48.0, 44.0, 33.0), WHITE)


def main(root):
    folder = os.path.join(root, "sprites")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, draw) in SPRITES.items():
        c = Canvas(width, height)
        draw(c)
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(c.png())
        asset = {"type": "Sprite", "texture": {"asset": "sprites/" + name + ".png"},
                 "rect": {"x": 0, "y": 0, "width": width, "height": height}, "pivot": [0.5, 0.5]}
        with open(os.path.join(folder, name + ".json"), "w") as out:
            out.write(json.dumps(asset, indent=2) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ROOT)
