#!/usr/bin/env python3
"""Draws Quiltara's own program icon: a patchwork of photo tiles on a rounded
square. Writes desktop/icons/quiltara.svg and the PNG sizes desktops look for
(desktop/icons/NxN/quiltara.png), all from the one list of shapes below, with
nothing but the Python standard library.

    python3 scripts/make_icon.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop", "icons")
SIZES = [16, 24, 32, 48, 64, 128, 256]
SAMPLES = 4  # per pixel and axis

# The shapes on a 256 x 256 canvas, back to front:
# ("rect", x0, y0, x1, y1, radius, colour) or ("circle", cx, cy, r, colour)
# or ("triangle", (x, y), (x, y), (x, y), colour).
SHAPES = [
    ("rect", 8, 8, 248, 248, 44, "#2f4a7a"),
    # Four photos with white borders, laid like a quilt.
    ("rect", 30, 30, 150, 134, 10, "#ffffff"),
    ("rect", 38, 38, 142, 126, 6, "#f2b134"),
    ("rect", 158, 30, 226, 116, 10, "#ffffff"),
    ("rect", 166, 38, 218, 108, 6, "#e35d5b"),
    ("rect", 30, 142, 112, 226, 10, "#ffffff"),
    ("rect", 38, 150, 104, 218, 6, "#4fb286"),
    ("rect", 120, 124, 226, 226, 10, "#ffffff"),
    ("rect", 128, 132, 218, 218, 6, "#7cc4f0"),
    # A landscape in the largest photo: sun and hills.
    ("circle", 196, 156, 13, "#ffe066"),
    ("triangle", (128, 218), (162, 168), (196, 218), "#2f7a45"),
    ("triangle", (160, 218), (190, 182), (218, 218), "#3f9a58"),
]


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def inside(shape, x, y):
    kind = shape[0]
    if kind == "rect":
        _, x0, y0, x1, y1, r, _ = shape
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "circle":
        _, cx, cy, r, _ = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    _, a, b, c, _ = shape

    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def bounds(shape):
    if shape[0] == "rect":
        return shape[1:5]
    if shape[0] == "circle":
        _, cx, cy, r, _ = shape
        return cx - r, cy - r, cx + r, cy + r
    xs = [p[0] for p in shape[1:4]]
    ys = [p[1] for p in shape[1:4]]
    return min(xs), min(ys), max(xs), max(ys)


def render(size):
    n = size * SAMPLES
    scale = 256.0 / n
    # Per sample: the index of the front-most shape covering it, or -1.
    cover = [[-1] * n for _ in range(n)]
    for index, shape in enumerate(SHAPES):
        x0, y0, x1, y1 = bounds(shape)
        for sy in range(max(0, int(y0 / scale) - 1), min(n, int(y1 / scale) + 2)):
            y = (sy + 0.5) * scale
            row = cover[sy]
            for sx in range(max(0, int(x0 / scale) - 1), min(n, int(x1 / scale) + 2)):
                if inside(shape, (sx + 0.5) * scale, y):
                    row[sx] = index
    colours = [colour(shape[-1]) for shape in SHAPES]
    pixels = bytearray()
    for py in range(size):
        pixels.append(0)  # PNG filter: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(py * SAMPLES, (py + 1) * SAMPLES):
                for sx in range(px * SAMPLES, (px + 1) * SAMPLES):
                    index = cover[sy][sx]
                    if index >= 0:
                        c = colours[index]
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            total = SAMPLES * SAMPLES
            if a:
                pixels += bytes((r // a, g // a, b // a, 255 * a // total))
            else:
                pixels += bytes(4)
    return bytes(pixels)


def write_png(path, size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
                  chunk(b"IEND", b""))


def write_svg(path):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for shape in SHAPES:
        if shape[0] == "rect":
            _, x0, y0, x1, y1, r, fill = shape
            parts.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{fill}"/>')
        elif shape[0] == "circle":
            _, cx, cy, r, fill = shape
            parts.append(f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')
        else:
            _, a, b, c, fill = shape
            points = " ".join(f"{x},{y}" for x, y in (a, b, c))
            parts.append(f'  <polygon points="{points}" fill="{fill}"/>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_svg(os.path.join(ROOT, "quiltara.svg"))
    for size in SIZES:
        folder = os.path.join(ROOT, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "quiltara.png"), size, render(size))


if __name__ == "__main__":
    main()
