"""The canvas shapes are painted on, and the PNG file it becomes."""

import math
import struct
import zlib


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
