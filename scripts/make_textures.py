#!/usr/bin/python3
"""Draws the program's own background and text textures into resources/Textures.

    /usr/bin/python3 scripts/make_textures.py [build/bin/quiltara-cli]

Pure Python: every texture is computed as a periodic picture (its noise
lattices, waves and shapes wrap around the tile's edges, so tiles meet
without seams), written as a binary PPM and converted to JPEG with
`quiltara-cli convert IN.ppm OUT.jpg --quality 85`. The output is committed,
so building needs neither this script nor its run.

  resources/Textures/*.jpg         background textures (12)
  resources/Textures/Themes/*.jpg  themed backgrounds (6)
  resources/Textures/text/*.jpg    fills for text (6)
"""
import math
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Textures")
CLI = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                         "build", "bin", "quiltara-cli")
N = 128  # tile side; every lattice size below divides it


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def smooth(t):
    return t * t * (3 - 2 * t)


class PeriodicNoise:
    """Value noise on lattices that wrap around the tile, summed over octaves."""

    def __init__(self, seed, cells=(4, 8, 16, 32), falloff=0.5):
        rnd = random.Random(seed)
        self.octaves = []
        amplitude = 1.0
        for g in cells:
            grid = [[rnd.random() for _ in range(g)] for _ in range(g)]
            self.octaves.append((g, grid, amplitude))
            amplitude *= falloff
        self.total = sum(a for _, _, a in self.octaves)

    def __call__(self, x, y):
        value = 0.0
        for g, grid, amplitude in self.octaves:
            fx = x * g / N
            fy = y * g / N
            ix = int(fx)
            iy = int(fy)
            tx = smooth(fx - ix)
            ty = smooth(fy - iy)
            x0, x1 = ix % g, (ix + 1) % g
            y0, y1 = iy % g, (iy + 1) % g
            top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            value += (top + (bottom - top) * ty) * amplitude
        return value / self.total  # 0 ... 1


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def wrapped_distance(x, y, cx, cy):
    dx = abs(x - cx)
    dy = abs(y - cy)
    dx = min(dx, N - dx)
    dy = min(dy, N - dy)
    return math.hypot(dx, dy)


def wave(k, v):
    """A sine with k whole periods across the tile."""
    return math.sin(2 * math.pi * k * v / N)


# Background textures.

def paper(x, y, n=PeriodicNoise(1, (8, 16, 32, 64))):
    v = n(x, y)
    return mix((236, 228, 210), (250, 246, 236), v)


def linen(x, y, n=PeriodicNoise(2, (16, 32, 64))):
    threads = 0.5 + 0.25 * wave(32, x) * wave(2, y) + 0.25 * wave(32, y) * wave(3, x)
    return mix((196, 186, 164), (232, 224, 206), 0.6 * threads + 0.4 * n(x, y))


def wood(x, y, n=PeriodicNoise(3, (4, 8, 16))):
    rings = 0.5 + 0.5 * math.sin(2 * math.pi * (6 * y / N + 1.5 * n(x, y)))
    grain = 0.15 * wave(40, y + 4 * n(y, x))
    return mix((122, 78, 42), (186, 132, 82), max(0.0, min(1.0, rings * 0.85 + grain)))


def marble(x, y, n=PeriodicNoise(4, (4, 8, 16, 32))):
    vein = abs(math.sin(2 * math.pi * (2 * x / N + 1 * y / N + 2.0 * n(x, y))))
    return mix((120, 124, 132), (238, 238, 242), vein ** 0.35)


def canvas_weave(x, y, n=PeriodicNoise(5, (32, 64))):
    over = ((x // 4) + (y // 4)) % 2
    shade = 0.55 + 0.2 * (wave(32, y) if over else wave(32, x)) + 0.25 * n(x, y)
    return mix((176, 168, 150), (226, 220, 204), shade)


def bokeh(x, y, spots=[]):
    if not spots:
        rnd = random.Random(6)
        for _ in range(22):
            spots.append((rnd.uniform(0, N), rnd.uniform(0, N), rnd.uniform(6, 16),
                          rnd.choice([(255, 214, 140), (255, 170, 120), (190, 220, 255), (255, 240, 200)])))
    base = mix((28, 22, 48), (60, 34, 70), y / N if y < N / 2 else (N - y) / N)
    colour = list(base)
    for cx, cy, r, c in spots:
        d = wrapped_distance(x, y, cx, cy)
        if d < r:
            t = 0.55 * (1 - smooth(max(0.0, (d - r + 3) / 3)))
            colour = [colour[i] + (c[i] - colour[i]) * t for i in range(3)]
    return colour


def cork(x, y, n=PeriodicNoise(7, (16, 32, 64), 0.8)):
    v = n(x, y)
    return mix((150, 104, 60), (214, 170, 112), v * v * 1.4)


def denim(x, y, n=PeriodicNoise(8, (32, 64))):
    twill = 0.5 + 0.5 * math.sin(2 * math.pi * (x + y) * 16 / N)
    return mix((40, 62, 104), (96, 124, 170), 0.55 * twill + 0.45 * n(x, y))


def sand(x, y, n=PeriodicNoise(9, (4, 8, 64), 0.9)):
    ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (5 * y / N + 0.8 * n(x, y)))
    return mix((206, 178, 128), (238, 216, 170), 0.5 * ripple + 0.5 * n(y, x))


def slate(x, y, n=PeriodicNoise(10, (4, 8, 16, 32, 64), 0.65)):
    return mix((54, 60, 68), (104, 112, 122), n(x, y))


def clouds(x, y, n=PeriodicNoise(11, (4, 8, 16, 32), 0.55)):
    v = max(0.0, n(x, y) - 0.35) / 0.65
    return mix((104, 160, 222), (250, 252, 255), smooth(min(1.0, v * 1.5)))


def brick(x, y, n=PeriodicNoise(12, (16, 32, 64))):
    row = y // 16
    offset = 16 if row % 2 else 0
    bx = (x + offset) % 32
    mortar = bx < 2 or y % 16 < 2
    if mortar:
        return mix((190, 184, 172), (214, 208, 198), n(x, y))
    return mix((140, 58, 40), (186, 92, 62), n(x, y))


# Themes.

def hearts(x, y):
    u = ((x % 32) - 16) / 11.0
    v = (16 - (y % 32)) / 11.0 + 0.25
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return (226, 64, 96) if inside else (252, 226, 232)


def stars(x, y, n=PeriodicNoise(13, (4, 8))):
    sky = mix((12, 20, 56), (34, 30, 88), n(x, y))
    cx, cy = (x % 32) - 16, (y % 32) - 16
    r = math.hypot(cx, cy)
    a = math.atan2(cy, cx)
    edge = 6 + 3.5 * math.cos(5 * a)
    return (255, 230, 120) if r < edge else sky


def polka(x, y):
    d = min(wrapped_distance(x, y, 16, 16), wrapped_distance(x, y, 48, 48),
            wrapped_distance(x, y, 80, 16), wrapped_distance(x, y, 112, 48),
            wrapped_distance(x, y, 16, 80), wrapped_distance(x, y, 48, 112),
            wrapped_distance(x, y, 80, 80), wrapped_distance(x, y, 112, 112))
    return (246, 246, 240) if d < 9 else (42, 157, 143)


def confetti(x, y, bits=[]):
    if not bits:
        rnd = random.Random(14)
        colours = [(231, 111, 81), (244, 162, 97), (233, 196, 106), (42, 157, 143), (125, 92, 168),
                   (86, 160, 211), (214, 93, 140)]
        for _ in range(60):
            bits.append((rnd.uniform(0, N), rnd.uniform(0, N), rnd.uniform(2.5, 4.5), rnd.choice(colours)))
    for cx, cy, r, c in bits:
        if wrapped_distance(x, y, cx, cy) < r:
            return c
    return (255, 252, 244)


def waves(x, y):
    v = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * y / N + 0.12 * wave(2, x) + 0.05 * wave(5, x)))
    return mix((16, 90, 140), (120, 200, 226), v)


def tartan(x, y):
    bx = 0.5 + 0.5 * wave(4, x)
    by = 0.5 + 0.5 * wave(4, y)
    thin = 1.0 if (x % 32 in (15, 16) or y % 32 in (15, 16)) else 0.0
    c = mix((120, 24, 30), (24, 60, 40), (bx + by) / 2)
    return mix(c, (236, 210, 120), 0.7 * thin)


# Text fills.

def gold(x, y, n=PeriodicNoise(15, (4, 8, 16))):
    v = 0.5 + 0.5 * math.sin(2 * math.pi * (2 * (x + y) / N + n(x, y)))
    return mix((150, 104, 20), (255, 222, 120), v)


def silver(x, y, n=PeriodicNoise(16, (4, 8, 16))):
    v = 0.5 + 0.5 * math.sin(2 * math.pi * (3 * y / N + 0.6 * n(x, y)))
    return mix((120, 124, 132), (242, 244, 248), v)


def rainbow(x, y):
    h = (x + y) / N % 1.0
    return tuple(clamp(127.5 + 127.5 * math.cos(2 * math.pi * (h - k / 3))) for k in range(3))


def fire(x, y, n=PeriodicNoise(17, (4, 8, 16, 32))):
    v = n(x, y)
    return mix((180, 20, 0), (255, 220, 60), v * v)


def ice(x, y, n=PeriodicNoise(18, (8, 16, 32))):
    crack = abs(math.sin(2 * math.pi * (3 * x / N + 2 * n(x, y))))
    return mix((150, 200, 236), (240, 250, 255), crack ** 0.4)


def grass(x, y, n=PeriodicNoise(19, (16, 32, 64), 0.8)):
    blade = 0.5 + 0.5 * wave(24, x + 6 * wave(1, y))
    return mix((34, 96, 30), (118, 178, 64), 0.5 * blade + 0.5 * n(x, y))


TEXTURES = {
    "": [("paper", paper), ("linen", linen), ("wood", wood), ("marble", marble), ("canvas", canvas_weave),
         ("bokeh", bokeh), ("cork", cork), ("denim", denim), ("sand", sand), ("slate", slate),
         ("clouds", clouds), ("brick", brick)],
    "Themes": [("hearts", hearts), ("stars", stars), ("polka", polka), ("confetti", confetti),
               ("waves", waves), ("tartan", tartan)],
    "text": [("gold", gold), ("silver", silver), ("rainbow", rainbow), ("fire", fire), ("ice", ice),
             ("grass", grass)],
}


def write_ppm(path, pixel):
    data = bytearray()
    for y in range(N):
        for x in range(N):
            data.extend(clamp(c) for c in pixel(x, y))
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (N, N))
        out.write(bytes(data))


def main():
    with tempfile.TemporaryDirectory() as scratch:
        for folder, textures in TEXTURES.items():
            target = os.path.join(ROOT, folder) if folder else ROOT
            os.makedirs(target, exist_ok=True)
            for name, pixel in textures:
                ppm = os.path.join(scratch, name + ".ppm")
                write_ppm(ppm, pixel)
                jpg = os.path.join(target, name + ".jpg")
                subprocess.run([CLI, "convert", ppm, jpg, "--quality", "85"], check=True,
                               stdout=subprocess.DEVNULL)
                print(os.path.relpath(jpg, os.path.join(ROOT, "..")))


if __name__ == "__main__":
    main()
