#!/usr/bin/python3
"""Draws the program's own mask pictures into resources/MASKS.

    /usr/bin/python3 scripts/make_masks.py [build/bin/quiltara-cli [NAME ...]]

A mask is a greyscale picture that the editor stretches over a photo: white
shows the photo, black hides it (what lies beneath shows), grey blends the
two. Every mask here is computed in pure Python from a signed distance to its
shape (negative inside), so hard edges are smoothed over one pixel and soft
ones fade over a chosen width; torn paper and brush strokes get their ragged
edges from seeded value noise, so each run draws the same pictures. Each is
written as a binary PGM and converted to JPEG with
`quiltara-cli convert IN.pgm OUT.jpg --quality 92`. The output is committed,
so building needs neither this script nor its run.

  resources/MASKS/*.jpg   400 x 400 greyscale masks (28)
"""
import math
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "MASKS")
CLI = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                         "build", "bin", "quiltara-cli")
N = 400  # side of every mask; the editor stretches it to the photo
C = N / 2.0


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def hard(d):
    """Coverage of a pixel by a shape at signed distance d: one pixel of smoothing."""
    return clamp01(0.5 - d)


def soft(d, feather):
    """Full inside, fading out over `feather` pixels that end at the shape's edge."""
    return 1.0 - smoothstep(-feather, 0.0, d)


# Signed distances in pixels, negative inside.

def sd_ellipse(x, y, a, b):
    # A close approximation to the true distance, good enough for a fade.
    k0 = math.hypot(x / a, y / b)
    k1 = math.hypot(x / (a * a), y / (b * b))
    return k0 * (k0 - 1.0) / k1 if k1 > 0 else -min(a, b)


def sd_round_box(x, y, hw, hh, r):
    qx = abs(x) - hw + r
    qy = abs(y) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_polygon(x, y, points):
    d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
    s = 1.0
    n = len(points)
    j = n - 1
    for i in range(n):
        vix, viy = points[i]
        vjx, vjy = points[j]
        ex, ey = vjx - vix, vjy - viy
        wx, wy = x - vix, y - viy
        t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        bx, by = wx - ex * t, wy - ey * t
        d = min(d, bx * bx + by * by)
        c1 = y >= viy
        c2 = y < vjy
        c3 = ex * wy > ey * wx
        if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
            s = -s
        j = i
    return s * math.sqrt(d)


def sd_heart(x, y, size):
    """A heart with its point at the bottom, `size` pixels tall, centred."""
    # Into the unit heart: point at (0, 0), lobes up to y = 1.1, y upwards.
    px = abs(x) / size
    py = (-y) / size + 0.55
    if px + py > 1.0:
        d = math.hypot(px - 0.25, py - 0.75) - math.sqrt(2.0) / 4.0
    else:
        m = 0.5 * max(px + py, 0.0)
        d = math.sqrt(min((px) ** 2 + (py - 1.0) ** 2, (px - m) ** 2 + (py - m) ** 2))
        d *= 1.0 if px - py > 0 else -1.0
    return d * size


def star_points(n, outer, inner, turn=-math.pi / 2):
    points = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = turn + math.pi * k / n
        points.append((r * math.cos(a), r * math.sin(a)))
    return points


def regular_points(n, r, turn=-math.pi / 2):
    return [(r * math.cos(turn + 2 * math.pi * k / n), r * math.sin(turn + 2 * math.pi * k / n)) for k in range(n)]


class Noise1D:
    """Smooth value noise along a line, summed over octaves; about -1 ... 1."""

    def __init__(self, seed, period=120.0, octaves=5, falloff=0.5):
        rnd = random.Random(seed)
        self.octaves = []
        amplitude = 1.0
        for o in range(octaves):
            values = [rnd.uniform(-1, 1) for _ in range(512)]
            self.octaves.append((period / (2 ** o), values, amplitude))
            amplitude *= falloff
        self.total = sum(a for _, _, a in self.octaves)

    def __call__(self, t):
        v = 0.0
        for period, values, amplitude in self.octaves:
            f = t / period
            i = math.floor(f)
            u = f - i
            u = u * u * (3 - 2 * u)
            a = values[i % 512]
            b = values[(i + 1) % 512]
            v += (a + (b - a) * u) * amplitude
        return v / self.total


# The masks. Each takes pixel coordinates relative to the centre and gives
# the brightness 0 (hidden) ... 1 (shown).

def oval(x, y):
    return hard(sd_ellipse(x, y, 185, 185))


def oval_soft(x, y):
    return soft(sd_ellipse(x, y, 190, 190), 28)


def oval_feathered(x, y):
    return soft(sd_ellipse(x, y, 196, 196), 90)


def cameo(x, y):
    return soft(sd_ellipse(x, y, 140, 175), 40)


def rounded_rectangle(x, y):
    return hard(sd_round_box(x, y, 186, 186, 36))


def rounded_rectangle_large(x, y):
    return hard(sd_round_box(x, y, 186, 186, 95))


def rounded_rectangle_soft(x, y):
    return soft(sd_round_box(x, y, 192, 192, 50), 34)


def heart(x, y):
    return hard(sd_heart(x, y, 310))


def heart_soft(x, y):
    return soft(sd_heart(x, y, 325), 30)


STAR5 = star_points(5, 195, 80, -math.pi / 2)
STAR6 = star_points(6, 195, 112, -math.pi / 2)
BURST = star_points(16, 196, 150, -math.pi / 2)
HEXAGON = regular_points(6, 196, 0.0)
DIAMOND = [(0, -196), (196, 0), (0, 196), (-196, 0)]


def star(x, y):
    return hard(sd_polygon(x, y + 14, STAR5))


def star_soft(x, y):
    return soft(sd_polygon(x, y + 14, STAR5), 16)


def star_six(x, y):
    return hard(sd_polygon(x, y, STAR6))


def star_burst(x, y):
    return hard(sd_polygon(x, y, BURST))


def hexagon(x, y):
    return hard(sd_polygon(x, y, HEXAGON))


def diamond_soft(x, y):
    return soft(sd_polygon(x, y, DIAMOND), 30)


def vignette_soft(x, y):
    r = math.hypot(x / C, y / C)
    return 1.0 - smoothstep(0.55, 1.05, r)


def vignette_strong(x, y):
    r = math.hypot(x / C, y / C)
    return 1.0 - smoothstep(0.35, 0.85, r)


def vignette_rectangle(x, y):
    return soft(sd_round_box(x, y, 200, 200, 70), 80)


def cloud(x, y):
    # Puffs joined with a smooth minimum.
    puffs = [(-110, 40, 70), (-60, -40, 80), (20, -80, 95), (105, -20, 80), (130, 60, 60), (50, 70, 85),
             (-40, 80, 80), (-140, 95, 45), (160, 110, 35)]
    k = 10.0
    total = 0.0
    for cx, cy, r in puffs:
        total += math.exp(-(math.hypot(x - cx, y - cy) - r) / k)
    d = -k * math.log(total)
    return soft(d, 10)


def arch(x, y):
    # A window: a half circle over a box.
    d_box = sd_round_box(x, y - 75, 150, 115, 0)
    d_top = math.hypot(x, y + 40) - 150
    return hard(min(d_box, d_top))


def postage_stamp(x, y):
    # A rectangle with round bites along its edges, as a stamp's perforation.
    d = sd_round_box(x, y, 180, 180, 0)
    pitch = 360 / 12
    for px, py in ((x, y), (y, x)):
        # The nearest hole on the nearer of the two edges along this axis.
        edge = 180 if py > 0 else -180
        hx = (math.floor((px + 180) / pitch) + 0.5) * pitch - 180
        d = max(d, -(math.hypot(px - hx, py - edge) - 9))
    return hard(d)


TORN = [Noise1D(s, 90, 6, 0.55) for s in range(1, 10)]


def torn(x, y, margin, tear, seed=0, sides="lrtb"):
    # Each edge wanders by low and high frequencies: a long tear with fine
    # fibres; a half-transparent fringe shows the paper's thin edge.
    edges = []
    if "l" in sides:
        edges.append(x - (-C + margin + tear * TORN[seed](y + C)))
    if "r" in sides:
        edges.append((C - margin - tear * TORN[seed + 1](y + C)) - x)
    if "t" in sides:
        edges.append(y - (-C + margin + tear * TORN[seed + 2](x + C)))
    if "b" in sides:
        edges.append((C - margin - tear * TORN[seed + 3](x + C)) - y)
    d = -min(edges)
    # The fringe is a few pixels wide where the paper tore thin, and absent
    # elsewhere.
    along = 3 * (x + y) + 11 * seed
    width = 6 * max(0.0, TORN[seed + 4](along))
    fibre = 0.6 + 0.3 * TORN[seed + 5](9 * along)
    return max(hard(d), fibre * hard(d - width))


def torn_paper(x, y):
    return torn(x, y, 24, 16)


def torn_paper_rough(x, y):
    return torn(x, y, 40, 34, 2)


def torn_top_bottom(x, y):
    return torn(x, y, 60, 26, 3, "tb")


BRISTLES = [Noise1D(20 + s, 9, 3, 0.6) for s in range(12)]
WOBBLE = [Noise1D(40 + s, 140, 4, 0.5) for s in range(12)]


def stroke(x, y, cx, cy, length, width, angle, seed):
    """One brush stroke: a band with wobbling sides, ragged bristle ends and
    dry streaks towards its ends."""
    ca, sa = math.cos(angle), math.sin(angle)
    u = (x - cx) * ca + (y - cy) * sa  # along the stroke
    v = -(x - cx) * sa + (y - cy) * ca  # across it
    half = width / 2 * (1 + 0.12 * WOBBLE[seed](u + 400))
    across = abs(v + 10 * WOBBLE[seed + 1](u + 900)) - half
    if across > 2:
        return 0.0
    # Each bristle (a line across the stroke) ends at its own place.
    b = BRISTLES[seed](v + 300)
    start = -length / 2 + 28 * abs(BRISTLES[seed + 1](v + 500)) + 6 * b
    end = length / 2 - 34 * abs(BRISTLES[seed + 2](v + 700)) - 6 * b
    along = max(start - u, u - end)
    coverage = hard(along) * hard(across)
    # Dry streaks: the paint thins in bristle lines near the ends.
    to_end = min(u - start, end - u)
    if to_end < 70:
        streak = 0.5 + 0.5 * BRISTLES[seed + 3](v * 3 + 100)
        coverage *= 1.0 - (1.0 - to_end / 70) * (1.0 - clamp01(streak * 1.6))
    return coverage


def brush_stroke(x, y):
    return stroke(x, y, 0, 0, 390, 230, -0.06, 0)


def brush_strokes(x, y):
    return max(stroke(x, y, -4, -110, 380, 120, 0.03, 0), stroke(x, y, 6, 0, 390, 125, -0.02, 3),
               stroke(x, y, -8, 112, 376, 118, 0.04, 6))


def brush_diagonal(x, y):
    return stroke(x, y, 0, 0, 450, 170, -math.pi / 4, 4)


def brush_dab(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    edge = 170 + 16 * BRISTLES[5](a * 180 / math.pi * 2 + 360) + 6 * BRISTLES[6](a * 900 / math.pi)
    return hard(r - edge) * (0.85 + 0.15 * clamp01((edge - r) / 30))


MASKS = [
    ("oval", oval), ("oval_soft", oval_soft), ("oval_feathered", oval_feathered), ("cameo", cameo),
    ("rounded_rectangle", rounded_rectangle), ("rounded_rectangle_large", rounded_rectangle_large),
    ("rounded_rectangle_soft", rounded_rectangle_soft), ("heart", heart), ("heart_soft", heart_soft),
    ("star", star), ("star_soft", star_soft), ("star_six", star_six), ("star_burst", star_burst),
    ("hexagon", hexagon), ("diamond_soft", diamond_soft), ("vignette_soft", vignette_soft),
    ("vignette_strong", vignette_strong), ("vignette_rectangle", vignette_rectangle), ("cloud", cloud),
    ("arch", arch), ("postage_stamp", postage_stamp), ("torn_paper", torn_paper),
    ("torn_paper_rough", torn_paper_rough), ("torn_top_bottom", torn_top_bottom),
    ("brush_stroke", brush_stroke), ("brush_strokes", brush_strokes), ("brush_diagonal", brush_diagonal),
    ("brush_dab", brush_dab),
]


def write_pgm(path, shade):
    data = bytearray()
    for j in range(N):
        y = j + 0.5 - C
        for i in range(N):
            data.append(int(round(255 * clamp01(shade(i + 0.5 - C, y)))))
    with open(path, "wb") as out:
        out.write(b"P5\n%d %d\n255\n" % (N, N))
        out.write(bytes(data))


def main():
    only = set(sys.argv[2:])
    os.makedirs(ROOT, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for name, shade in MASKS:
            if only and name not in only:
                continue
            pgm = os.path.join(scratch, name + ".pgm")
            write_pgm(pgm, shade)
            jpg = os.path.join(ROOT, name + ".jpg")
            subprocess.run([CLI, "convert", pgm, jpg, "--quality", "92"], check=True, stdout=subprocess.DEVNULL)
            print(os.path.relpath(jpg, os.path.join(ROOT, "..")))


if __name__ == "__main__":
    main()
