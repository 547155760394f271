#!/usr/bin/python3
"""Draws the program's own ornate frame tiles into resources/Frames.

    /usr/bin/python3 scripts/make_frames.py

Pure Python. A tile is one piece of frame moulding seen from the front: its
top row is the frame's outer edge, its bottom row the edge next to the
photo, and it repeats from left to right (the editor turns it into the four
sides and mitres the corners). Each tile is a height field (the moulding's
cross-section, carvings, beads, rope strands) and a colour per point; the
script lights it from above the outer edge, adds highlights for metals and
lacquers, averages 4 x 4 samples per pixel and writes a 24-bit BMP. Every
pattern along the tile has a whole number of repeats across it, so pieces
meet without seams. The output is committed, so building needs neither this
script nor its run.

  resources/Frames/*.bmp   frame tiles (48 x 48, a few 40 or 56)
"""
import math
import os
import random
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Frames")
SAMPLES = 4  # per pixel, each way

# Light from above the outer edge and a little from the left, as a frame on a
# wall is lit; x runs along the moulding, y from the outer edge inwards, z
# out of the wall.
LIGHT = (-0.25, -0.55, 0.80)
HALF = (-0.125, -0.275, 0.90)  # half-way between the light and the viewer


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


LIGHT = normalise(LIGHT)
HALF = normalise(HALF)


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smooth(t):
    t = clamp01(t)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hexcolour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# Profile shapes across the moulding: d is the depth from the outer edge in
# pixels; each returns a height in pixels.

def dome(d, start, end, height):
    """A rounded moulding (quarter or half round) from start to end."""
    if d <= start or d >= end:
        return 0.0
    t = (d - start) / (end - start) * 2 - 1
    return height * math.sqrt(max(0.0, 1 - t * t))


def cove(d, start, end, depth):
    """A hollow from start to end."""
    if d <= start or d >= end:
        return 0.0
    t = (d - start) / (end - start) * 2 - 1
    return -depth * math.sqrt(max(0.0, 1 - t * t))


def ramp(d, start, end, low, high):
    """A flat slope from low at start to high at end."""
    return low + (high - low) * clamp01((d - start) / (end - start))


def band(d, start, end, soft=0.6):
    """1 inside start ... end with soft edges, else 0."""
    return smooth((d - start) / soft + 0.5) * smooth((end - d) / soft + 0.5)


class Ripple:
    """Smooth noise along the moulding: a sum of waves with whole numbers of
    periods across the tile, so it repeats seamlessly."""

    def __init__(self, seed, size, waves=8, across=(1, 6), down=(0.05, 0.5)):
        rnd = random.Random(seed)
        self.terms = []
        for _ in range(waves):
            k = rnd.randint(*across)
            self.terms.append((2 * math.pi * k / size, rnd.uniform(*down) * rnd.choice((-1, 1)),
                               rnd.uniform(0, 2 * math.pi), rnd.uniform(0.4, 1.0) / k ** 0.5))
        self.total = sum(t[3] for t in self.terms)

    def __call__(self, x, y):
        return sum(a * math.sin(kx * x + ky * y + p) for kx, ky, p, a in self.terms) / self.total


class Speckle:
    """Fine grain: random values on a grid that wraps along the moulding,
    smoothly interpolated. Cells are `along` pixels long and `across`
    pixels deep, so long cells make streaks that run along the moulding."""

    def __init__(self, seed, size, along=2.0, across=2.0):
        rnd = random.Random(seed)
        self.cols = max(1, round(size / along))
        self.size = size
        self.across = across
        self.grid = [[rnd.random() for _ in range(self.cols)] for _ in range(int(size / across) + 3)]

    def __call__(self, x, y):
        fx, fy = x * self.cols / self.size, y / self.across
        ix, iy = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = smooth(fx - ix), smooth(fy - iy)
        rows = len(self.grid)
        y0, y1 = min(max(iy, 0), rows - 1), min(max(iy + 1, 0), rows - 1)
        x0, x1 = ix % self.cols, (ix + 1) % self.cols
        top = self.grid[y0][x0] + (self.grid[y0][x1] - self.grid[y0][x0]) * tx
        bottom = self.grid[y1][x0] + (self.grid[y1][x1] - self.grid[y1][x0]) * tx
        return top + (bottom - top) * ty


class Grain:
    """Wood grain running along the moulding: growth rings cut at a slant
    (bands that drift gently in depth) and fine fibres. Returns two values
    from 0 to 1: the ring (late wood high) and the fibre."""

    def __init__(self, seed, size, rings=1.2, drift=1.4):
        self.rings = rings
        self.drift = drift
        self.wobble = Ripple(seed, size, 5, (1, 2), (0.01, 0.06))
        self.fibres = Speckle(seed + 1, size, size / 6, 0.7)

    def __call__(self, x, y):
        ring = 0.5 + 0.5 * math.sin(y * self.rings + self.drift * self.wobble(x, y))
        return ring ** 1.5, self.fibres(x, y)


def periodic(x, size, repeats):
    """Position within one of `repeats` equal cells across the tile: 0 ... 1."""
    cell = size / repeats
    return (x % cell) / cell


class Tile:
    """A frame tile: height(x, y) in pixels and surface(x, y) giving the
    colour (0 ... 1 per channel), the strength of its highlights and their
    sharpness."""

    size = 48
    metal = False

    def height(self, x, y):
        return 0.0

    def surface(self, x, y):
        return (0.5, 0.5, 0.5), 0.0, 10


def shade(tile, x, y):
    e = 0.35
    n = tile.size
    dx = (tile.height((x + e) % n, y) - tile.height((x - e) % n, y)) / (2 * e)
    dy = (tile.height(x, min(y + e, n)) - tile.height(x, max(y - e, 0))) / (2 * e)
    normal = normalise((-dx, -dy, 1.0))
    colour, gloss, sharpness = tile.surface(x, y)
    diffuse = max(0.0, sum(normal[i] * LIGHT[i] for i in range(3)))
    facing = max(0.0, sum(normal[i] * HALF[i] for i in range(3)))
    highlight = gloss * facing ** sharpness
    if tile.metal:
        # Metals take their colour from what they reflect: dark in the
        # slopes that face away, bright and tinted where they face the light.
        lit = 0.22 + 1.05 * diffuse ** 1.6
        return tuple(clamp01(c * lit + highlight * (0.55 + 0.45 * c)) for c in colour)
    lit = 0.38 + 0.72 * diffuse
    return tuple(clamp01(c * lit + highlight) for c in colour)


def render(tile):
    n = tile.size
    rows = []
    for py in range(n):
        row = []
        for px in range(n):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(tile, px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        acc[i] += c[i]
            # Outer and inner edges fall into shadow, so the frame stands
            # out from the wall and the photo sits in its rebate.
            edge = 1 - 0.35 * (1 - smooth(py / 2.0)) - 0.45 * (1 - smooth((n - 1 - py) / 2.5))
            row.append(tuple(int(round(255 * clamp01(a / SAMPLES ** 2 * edge))) for a in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # BMP rows run bottom-up
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


# ---------------------------------------------------------------- the tiles

GOLD = hexcolour("d9a93f")
GOLD_DEEP = hexcolour("8a5a16")
SILVER = hexcolour("c9ccd2")


class Gilt(Tile):
    """Classic gilded moulding: a rounded outer lip, a cove, a row of pearls
    and a leaf-and-dart band falling to a fine inner bead."""

    metal = True

    def __init__(self):
        self.patina = Speckle(11, self.size, 3)

    def height(self, x, y):
        u = periodic(x, self.size, 6)
        h = dome(y, -2, 11, 6.0) + ramp(y, 9, 48, 5.0, 0.0)
        h += cove(y, 10, 19, 2.5)
        pearl = math.hypot((u - 0.5) * 8.0, y - 22.5)
        h += 2.6 * math.sqrt(max(0.0, 1 - (pearl / 3.6) ** 2))
        leaf_u = periodic(x, self.size, 4)
        leaf = abs(leaf_u - 0.5) * 2
        if 27 <= y <= 39:
            t = (y - 27) / 12
            width = 0.9 * math.sin(math.pi * t) ** 0.7
            h += 2.2 * smooth((width - leaf) / 0.15) * (1 - t * 0.4)
            h += 1.2 * smooth((leaf - 0.92) / 0.06) * math.sin(math.pi * t)
        h += dome(y, 42, 47, 1.6)
        return h

    def surface(self, x, y):
        worn = self.patina(x, y)
        recess = band(y, 17.5, 19.5) + band(y, 39.5, 42) * 0.6
        colour = mix(GOLD, GOLD_DEEP, 0.35 * worn + 0.5 * recess)
        return colour, 0.9, 24


class Baroque(Gilt):
    """A deep, richly carved gilt frame: scrolls and shells between a heavy
    torus and an egg-and-dart inner edge."""

    size = 56

    def __init__(self):
        self.patina = Speckle(12, self.size, 3)

    def height(self, x, y):
        u = periodic(x, self.size, 2)
        h = dome(y, -3, 14, 8.0) + ramp(y, 12, 56, 6.0, 1.0)
        # Two C-scrolls facing each other, with a shell between them.
        for centre, turn in ((0.28, 1), (0.72, -1)):
            dx = (u - centre) * 28.0
            dy = y - 24.0
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx * turn)
            spiral = abs(math.sin(a * 0.5 + r * 0.45))
            h += 3.2 * smooth((9.5 - r) / 2.0) * (0.4 + 0.6 * spiral)
        shell = math.hypot((u - 0.5) * 28.0, (y - 30) * 1.2)
        if shell < 7:
            fan = abs(math.cos(math.atan2(y - 30, (u - 0.5) * 28.0) * 5))
            h += 2.5 * (1 - shell / 7) * (0.5 + 0.5 * fan)
        egg_u = periodic(x, self.size, 7)
        egg = math.hypot((egg_u - 0.5) * 7.0, (y - 46.0) * 0.8)
        h += 2.0 * math.sqrt(max(0.0, 1 - (egg / 3.0) ** 2))
        h += 1.2 * band(y, 45, 48) * smooth((abs(egg_u - 0.5) - 0.42) / 0.05)
        h += dome(y, 50, 55, 1.5)
        return h


class Wood(Tile):
    """A rounded walnut moulding with the grain running along it and a
    narrow gold sight edge."""

    def __init__(self):
        self.grain = Grain(21, self.size, 1.3, 1.6)

    def height(self, x, y):
        return dome(y, -4, 30, 7.0) + ramp(y, 26, 44, 3.0, 1.0) + dome(y, 43, 47.5, 1.4)

    def surface(self, x, y):
        if y > 43:
            return GOLD, 0.6, 20
        ring, fibre = self.grain(x, y)
        colour = mix(hexcolour("8e5b34"), hexcolour("4a2b17"), 0.7 * ring + 0.3 * fibre)
        return colour, 0.22, 14


class Oak(Tile):
    """Light oak, flat with a bevelled inner edge and a dark inner line."""

    def __init__(self):
        self.grain = Grain(31, self.size, 0.8, 2.0)
        self.rays = Speckle(33, self.size, 4, 1.2)

    def height(self, x, y):
        return ramp(y, 0, 4, 2.0, 4.0) + ramp(y, 32, 45, 0.0, -3.0) + dome(y, 44.5, 48, 0.8)

    def surface(self, x, y):
        if y > 44.5:
            return hexcolour("3b2a1c"), 0.1, 10
        ring, fibre = self.grain(x, y)
        colour = mix(hexcolour("e2c493"), hexcolour("b08250"), 0.6 * ring + 0.4 * fibre)
        fleck = smooth((self.rays(x, y) - 0.8) / 0.08)
        return mix(colour, hexcolour("f0dcb4"), 0.45 * fleck), 0.12, 10


class Silver(Tile):
    """Polished silver: stepped profile, a bead row and a bright inner lip."""

    metal = True

    def __init__(self):
        self.tarnish = Speckle(41, self.size, 4)

    def height(self, x, y):
        u = periodic(x, self.size, 8)
        h = dome(y, -2, 9, 4.5) + ramp(y, 8, 40, 4.0, 2.0)
        h += ramp(y, 14, 15, 0.0, -1.2) + ramp(y, 30, 31, 0.0, -1.0)
        bead = math.hypot((u - 0.5) * 6.0, y - 22.5)
        h += 2.0 * math.sqrt(max(0.0, 1 - (bead / 2.6) ** 2))
        h += dome(y, 39, 46, 2.8)
        return h

    def surface(self, x, y):
        colour = mix(SILVER, hexcolour("7c8088"), 0.35 * self.tarnish(x, y) + 0.4 * band(y, 14, 15.5))
        return colour, 1.1, 36


class Carved(Tile):
    """Dark carved mahogany: acanthus leaves curling along the moulding
    between plain rounded edges."""

    def __init__(self):
        self.grain = Grain(51, self.size, 1.1, 1.2)

    def leaf(self, x, y):
        """How much of a leaf is at (x, y), and how near its middle vein."""
        if not 9 < y < 40:
            return 0.0, 0.0, 0.0
        t = (y - 9) / 31
        u = periodic(x, self.size, 2)
        # A leaf leaning along the moulding, its tip curling back.
        spine = 0.5 + 0.28 * math.sin(math.pi * t * 1.2 - 0.6)
        dist = abs(u - spine)
        width = 0.36 * math.sin(math.pi * t) ** 0.6
        lobes = 0.6 + 0.4 * abs(math.sin(t * math.pi * 5))
        return smooth((width * lobes - dist) / 0.05), smooth((0.02 - dist) / 0.02), t

    def height(self, x, y):
        h = dome(y, -3, 10, 5.0) + dome(y, 38, 48, 4.0) + 1.0
        leaf, vein, t = self.leaf(x, y)
        h += 4.0 * leaf * (0.6 + 0.4 * math.sin(math.pi * t)) - 0.8 * vein * leaf
        if 9 < y < 40:
            berry = math.hypot((periodic(x + self.size / 4, self.size, 2) - 0.5) * 24, y - 31)
            h += 2.2 * math.sqrt(max(0.0, 1 - (berry / 3.0) ** 2))
        return h

    def surface(self, x, y):
        ring, fibre = self.grain(x, y)
        colour = mix(hexcolour("8a4428"), hexcolour("4e200f"), 0.5 * ring + 0.2 * fibre)
        leaf, _, _ = self.leaf(x, y)
        # The carver's ground between the leaves is darker than the leaves.
        ground = (1 - leaf) * band(y, 11, 37, 1.5)
        return mix(colour, hexcolour("2e120a"), 0.45 * ground), 0.3, 16


class Rope(Tile):
    """A twisted hemp rope laid in a pale pine frame."""

    def __init__(self):
        self.fibres = Speckle(61, self.size, 1.5, 0.8)
        self.grain = Grain(62, self.size, 0.9, 1.2)

    def strand(self, x, y):
        # Three strands twisted at an angle: the phase runs diagonally and
        # repeats six times across the tile.
        centre, radius = 24.0, 11.0
        v = (y - centre) / radius
        if abs(v) >= 1:
            return 0.0, 0.0
        phase = (x / self.size * 6 + v * 0.55) % 1.0
        bump = math.sin(math.pi * phase)
        return radius * 0.45 * math.sqrt(1 - v * v) * (0.55 + 0.45 * bump), phase

    def height(self, x, y):
        h = dome(y, -2, 8, 3.0) + 1.0 + dome(y, 41, 48, 2.5)
        rope, _ = self.strand(x, y)
        return h + rope

    def surface(self, x, y):
        rope, phase = self.strand(x, y)
        if rope > 0:
            # Fibres run along each strand, across the phase.
            fibre = self.fibres(x + (y - 24) * 0.9, y)
            groove = smooth((0.1 - min(phase, 1 - phase)) / 0.1)
            colour = mix(hexcolour("dcc090"), hexcolour("9a7444"), 0.35 * fibre + 0.6 * groove)
            return colour, 0.08, 8
        ring, fibre = self.grain(x, y)
        return mix(hexcolour("ecd7ae"), hexcolour("c9a571"), 0.6 * ring + 0.4 * fibre), 0.1, 10


class Floral(Tile):
    """A cream painted frame with roses and leaves and thin gold lines."""

    def height(self, x, y):
        return dome(y, -2, 8, 3.0) + 2.0 + dome(y, 41, 48, 2.2)

    def surface(self, x, y):
        if y < 7 or y > 41.5:
            return GOLD, 0.8, 22
        cream = hexcolour("f3ead6")
        u = periodic(x, self.size, 2) * 24
        # A rose: petals as rings around its heart.
        r = math.hypot(u - 12, y - 24)
        if r < 6.5:
            a = math.atan2(y - 24, u - 12)
            petals = 0.5 + 0.5 * math.cos(5 * a + r * 0.9)
            colour = mix(hexcolour("c2405a"), hexcolour("f29aa8"), 0.35 + 0.5 * petals * (r / 6.5))
            return mix(colour, cream, smooth((r - 5.8) / 0.7)), 0.15, 10
        # Two leaves on either side of it and small blue buds.
        for lx, ly, ang in ((4.5, 19.0, -0.6), (19.5, 29.0, -0.6)):
            dx, dy = u - lx, y - ly
            ca, sa = math.cos(ang), math.sin(ang)
            along, across = dx * ca + dy * sa, -dx * sa + dy * ca
            if abs(along) < 4.5 and abs(across) < 2.0 * math.sqrt(max(0.0, 1 - (along / 4.5) ** 2)):
                return mix(hexcolour("4f7d3a"), hexcolour("89b060"), 0.5 + 0.5 * across / 2.0), 0.1, 10
        for bx, by in ((2.0, 32.0), (22.0, 16.0)):
            if math.hypot(u - bx, y - by) < 1.8:
                return hexcolour("6f8fd0"), 0.1, 10
        # A fine gold line inside the painted band.
        if 10 <= y <= 11 or 37 <= y <= 38:
            return GOLD, 0.6, 20
        return cream, 0.12, 10


class Ebony(Tile):
    """Black lacquer with a narrow gold sight edge: the quiet modern choice."""

    size = 40

    def height(self, x, y):
        return dome(y, -6, 34, 6.0) + dome(y, 34, 40, 1.8)

    def surface(self, x, y):
        if y > 34:
            return GOLD, 0.7, 20
        return hexcolour("16130f"), 0.55, 40


class WhiteWash(Tile):
    """Distressed white paint over pine, worn through along the edges."""

    def __init__(self):
        self.grain = Grain(81, self.size, 0.9, 1.2)
        self.wear = Speckle(83, self.size, 6, 1.5)

    def height(self, x, y):
        return dome(y, -6, 20, 5.0) + ramp(y, 18, 46, 3.0, 1.5) + ramp(y, 30, 31, 0.0, -0.8)

    def surface(self, x, y):
        ring, fibre = self.grain(x, y)
        wood = mix(hexcolour("d2ab78"), hexcolour("9c7048"), 0.6 * ring + 0.4 * fibre)
        paint = mix(hexcolour("f6f3ec"), hexcolour("ddd7cb"), 0.35 * fibre)
        # Paint wears off where hands and cloths touch: the rounded outer
        # edge and the step, in streaks along the grain.
        exposed = 0.7 * (1 - band(y, 7, 60, 4.0)) + 0.3 * band(y, 28, 32, 1.0)
        rubbed = smooth((self.wear(x, y) * 0.6 + exposed - 0.5) / 0.08)
        return mix(paint, wood, rubbed), 0.12, 10


class Bamboo(Tile):
    """Two bamboo canes side by side, their nodes staggered, in a honey
    lacquer."""

    def __init__(self):
        self.streak = Speckle(91, self.size, 8, 0.8)

    def cane(self, y):
        """Which cane (0 or 1) and the depth within it from -1 to 1."""
        k = 0 if y < 24 else 1
        return k, (y - 12 - 24 * k) / 11.5

    def node(self, x, k):
        u = periodic(x + k * self.size / 2, self.size, 1)
        return abs(u - 0.5) * self.size  # pixels from the node

    def height(self, x, y):
        k, v = self.cane(y)
        if abs(v) >= 1:
            return 0.0
        d = self.node(x, k)
        swell = 0.9 * smooth((2.5 - d) / 1.5) - 0.5 * smooth((0.8 - abs(d - 1.6)) / 0.5)
        return (6.0 + swell) * math.sqrt(1 - v * v)

    def surface(self, x, y):
        k, v = self.cane(y)
        d = self.node(x, k)
        streak = self.streak(x, y)
        colour = mix(hexcolour("cfa553"), hexcolour("9a7130"), 0.6 * streak + 0.4 * abs(v))
        colour = mix(colour, hexcolour("9c9440"), 0.2 * (1 - abs(v)))  # a green cast on top
        ring = smooth((0.7 - abs(d - 1.6)) / 0.5)
        return mix(colour, hexcolour("6a4a1c"), 0.7 * ring), 0.45, 20


class Pewter(Tile):
    """Hammered pewter: a soft grey metal beaten into shallow facets, with
    a plain raised rim."""

    metal = True

    def __init__(self):
        rnd = random.Random(101)
        self.dents = [(rnd.uniform(0, self.size), rnd.uniform(8, 42), rnd.uniform(3.5, 5.5)) for _ in range(30)]
        self.grey = Speckle(102, self.size, 6, 3)

    def height(self, x, y):
        h = dome(y, -2, 10, 4.0) + 2.5 + dome(y, 40, 48, 3.0)
        if 9 < y < 41:
            deepest = 0.0
            for cx, cy, r in self.dents:
                for shift in (-self.size, 0, self.size):
                    d = math.hypot(x - cx - shift, y - cy)
                    if d < r:
                        deepest = max(deepest, 1 - (d / r) ** 2)
            h -= 0.45 * deepest * band(y, 10, 40, 2.0)
        return h

    def surface(self, x, y):
        return mix(hexcolour("8a8f93"), hexcolour("5d6266"), 0.5 * self.grey(x, y)), 0.45, 12


class Mahogany(Tile):
    """Reddish mahogany with a cove and a gilt inner slip."""

    def __init__(self):
        self.grain = Grain(111, self.size, 1.5, 1.2)

    def height(self, x, y):
        return (dome(y, -2, 12, 5.0) + ramp(y, 10, 36, 4.0, 2.0) + cove(y, 14, 26, 2.0)
                + ramp(y, 36, 37, 0.0, -0.5) + dome(y, 37, 48, 2.5))

    def surface(self, x, y):
        if y > 37:
            return mix(GOLD, GOLD_DEEP, 0.3), 0.8, 22
        ring, fibre = self.grain(x, y)
        return mix(hexcolour("9a432b"), hexcolour("5a1f14"), 0.65 * ring + 0.35 * fibre), 0.35, 24


class Deco(Tile):
    """Art deco: black lacquer stepped into gold chevrons."""

    def height(self, x, y):
        return ramp(y, 0, 12, 1.0, 4.0) + ramp(y, 36, 48, 0.0, -2.5)

    def surface(self, x, y):
        u = periodic(x, self.size, 4)
        v = abs(u - 0.5) * 2  # 0 in the middle of a chevron, 1 at its sides
        if y < 3 or 45 < y:
            return GOLD, 0.8, 22
        if 12 <= y <= 36:
            # Nested chevrons pointing outwards, gold lines on black.
            level = (y - 12) - v * 8
            if level % 6 < 1.4:
                return GOLD, 0.8, 22
        if 8 <= y < 10 or 38 <= y < 40:
            return GOLD, 0.8, 22
        return hexcolour("14110e"), 0.5, 36


class Barnwood(Tile):
    """Weathered grey barn boards with open grain, a knot and a nail."""

    def __init__(self):
        self.grain = Grain(131, self.size, 1.0, 1.5)
        self.weather = Speckle(133, self.size, 12, 0.6)

    def height(self, x, y):
        ring, fibre = self.grain(x, y)
        h = 3.0 - 0.5 * ring - 0.4 * smooth((fibre - 0.7) / 0.1)  # soft wood wears away
        h -= 1.5 * band(y, 23.3, 24.7, 0.4)  # the gap between two boards
        h -= 1.0 * (math.hypot(x - 12, y - 36) < 1.2)
        return h + ramp(y, 0, 3, -2.0, 0.0)

    def surface(self, x, y):
        ring, fibre = self.grain(x, y)
        rough = self.weather(x, y)
        colour = mix(hexcolour("aaa294"), hexcolour("5f5a54"), 0.5 * ring + 0.3 * rough + 0.2 * fibre)
        knot = math.hypot((x - 34) * 0.8, y - 12)
        if knot < 4:
            colour = mix(hexcolour("4a3a2c"), colour, smooth(knot / 4))
        if math.hypot(x - 12, y - 36) < 1.2:
            colour = hexcolour("2a2420")
        return colour, 0.05, 8


class Copper(Tile):
    """Brushed copper with a touch of verdigris in its cove."""

    metal = True

    def __init__(self):
        self.brush = Speckle(141, self.size, 12, 0.6)
        self.green = Speckle(142, self.size, 6, 3)

    def height(self, x, y):
        return dome(y, -2, 14, 5.5) + ramp(y, 12, 48, 4.0, 1.0) + cove(y, 20, 34, 2.2) + dome(y, 40, 47, 2.0)

    def surface(self, x, y):
        colour = mix(hexcolour("6e3014"), hexcolour("b35f2e"), self.brush(x, y))
        patina = smooth((self.green(x, y) - 0.55) / 0.25) * band(y, 22, 32, 3.0)
        return mix(colour, hexcolour("4f8c72"), 0.6 * patina), 0.45 * (1 - 0.6 * patina), 16


TILES = [
    ("gilt", Gilt), ("baroque", Baroque), ("wood", Wood), ("oak", Oak), ("silver", Silver),
    ("carved", Carved), ("rope", Rope), ("floral", Floral), ("ebony", Ebony), ("whitewash", WhiteWash),
    ("bamboo", Bamboo), ("pewter", Pewter), ("mahogany", Mahogany), ("deco", Deco), ("barnwood", Barnwood),
    ("copper", Copper),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, kind in TILES:
        path = os.path.join(ROOT, name + ".bmp")
        write_bmp(path, render(kind()))
        print(os.path.relpath(path, os.path.join(ROOT, "..")))


if __name__ == "__main__":
    main()
