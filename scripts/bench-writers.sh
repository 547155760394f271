#!/usr/bin/env bash
# Times the picture writers on a 12-megapixel collage and, in the same run
# and on the same picture, the tools a user would otherwise pick: Pillow
# (python3-pil) for JPEG, PNG and GIF, and `vips pngsave` (libvips-tools) at
# its default settings. Prints each figure with the ratio ours / theirs
# (below 1 means faster), the PNG file sizes and the GIF quality (PSNR
# against the picture, higher is better). Pillow and vips are installed with
# apt-get for the benchmark only.
#
#   scripts/bench-writers.sh [BUILD_DIR]     (default build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

"$root/scripts/install-packages.sh" libvips-tools python3-pil

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTARA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target imaging_writers_bench quiltara-cli >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export QUILTARA_BENCH_DATA=$data QUILTARA_BENCH_BUILD=$build
# Debian's own Python, where python3-pil lives.
python=/usr/bin/python3

# The picture: a collage of 30 photo-like pictures (random fields at several
# scales with a little grain), half of them with a soft shadow, on a
# gradient, 4000 x 3000.
"$python" - "$data/collage.ppm" <<'PY'
import random, sys
from PIL import Image, ImageChops, ImageDraw, ImageFilter
random.seed(7)
W, H = 4000, 3000
def field(w, h):
    result = None
    for scale, weight in ((6, 0.5), (24, 0.25), (96, 0.15), (384, 0.1)):
        size = (max(2, w * scale // 1000), max(2, h * scale // 1000))
        layer = Image.effect_noise(size, 64).resize((w, h), Image.BICUBIC)
        result = layer if result is None else Image.blend(result, layer, weight / (weight + 0.5))
    return result
def photo(w, h):
    grain = Image.effect_noise((w, h), 6)
    return Image.merge("RGB", [ImageChops.add(ImageChops.subtract(field(w, h), grain, 1, 3), grain, 1, -3)
                               for _ in range(3)])
ramp = Image.linear_gradient("L").rotate(90).resize((W, H))
canvas = Image.merge("RGB", (ramp, ramp.point(lambda v: 200 - v // 4), Image.new("L", (W, H), 230)))
for i in range(30):
    w, h = random.randint(500, 1100), random.randint(400, 900)
    x, y = random.randint(0, W - w), random.randint(0, H - h)
    if i % 2 == 0:
        shadow = Image.new("L", (w + 60, h + 60), 0)
        ImageDraw.Draw(shadow).rectangle((30, 30, w + 30, h + 30), fill=160)
        canvas.paste((0, 0, 0), (x - 15, y - 15), shadow.filter(ImageFilter.GaussianBlur(10)))
    canvas.paste(photo(w, h), (x, y))
canvas.save(sys.argv[1])
PY
vips copy "$data/collage.ppm" "$data/collage.v"

"$build/bench/imaging_writers_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$data/ours.json" --benchmark_out_format=json >/dev/null
for type in png gif; do
  "$build/bin/quiltara-cli" convert "$data/collage.ppm" "$data/ours.$type" >/dev/null
done

# Pillow in process on the picture already decoded; vips by its own report
# of the evaluation time (no start-up).
"$python" - "$data" <<'PY'
import io, json, math, os, re, statistics, subprocess, sys, time
from PIL import Image, ImageChops, ImageStat
folder = sys.argv[1]
picture = Image.open(f"{folder}/collage.ppm"); picture.load()

def ours(name):
    with open(f"{folder}/ours.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b["name"] == f"{name}/real_time_median":
                return b["real_time"]
    raise KeyError(name)

def median_ms(function, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)

def pillow(kind, **options):
    out = io.BytesIO()
    picture.save(out, kind, **options)
    return out.getvalue()

def vips_pngsave():
    times = []
    for _ in range(3):
        out = subprocess.run(["vips", "pngsave", f"{folder}/collage.v", f"{folder}/vips.png", "--vips-progress"],
                             capture_output=True, text=True, check=True)
        times.append(float(re.findall(r"done in ([0-9.]+)s", out.stdout + out.stderr)[-1]) * 1000)
    return statistics.median(times)

def psnr(data):
    decoded = Image.open(io.BytesIO(data)).convert("RGB")
    stat = ImageStat.Stat(ImageChops.difference(picture, decoded))
    return 10 * math.log10(255 * 255 / (sum(stat.sum2) / (3 * picture.size[0] * picture.size[1])))

def paired_jpeg(pairs=9):
    """Ours and Pillow in turn, pair after pair, as the machine's load comes
    and goes: both encode the picture in memory into memory at quality 90
    with the same settings (4:2:0, no optimised tables, baseline); ours in a
    benchmark program (a few runs), Pillow here (three runs)."""
    ours, theirs = [], []
    for _ in range(pairs):
        out = subprocess.run([f"{os.environ['QUILTARA_BENCH_BUILD']}/bench/imaging_writers_bench",
                              "--benchmark_filter=BM_WriteJpeg90_4000x3000", "--benchmark_min_time=0.2",
                              "--benchmark_format=json"], capture_output=True, text=True, check=True).stdout
        ours.append(json.loads(out)["benchmarks"][0]["real_time"])
        theirs.append(median_ms(lambda: pillow("JPEG", quality=90), 3))
    return statistics.median(ours), statistics.median(theirs), statistics.median(a / b for a, b in zip(ours, theirs))

rows = [
    ("PNG 4000x3000", "BM_WritePng_4000x3000", "vips pngsave (defaults)", vips_pngsave()),
    ("PNG 4000x3000", "BM_WritePng_4000x3000", "Pillow save PNG", median_ms(lambda: pillow("PNG"), 3)),
    ("GIF 4000x3000", "BM_WriteGif_4000x3000", "Pillow save GIF (median cut)",
     median_ms(lambda: pillow("GIF"), 3)),
]
print(f"{'task':22} {'ours ms':>9} {'theirs ms':>10} {'ratio':>6}  compared with")
mine, theirs, ratio = paired_jpeg()
print(f"{'JPEG q90 4000x3000':22} {mine:9.1f} {theirs:10.1f} {ratio:6.2f}  Pillow save JPEG q90 (9 pairs in turn, median ratio)")
for task, name, tool, theirs in rows:
    mine = ours(name)
    print(f"{task:22} {mine:9.1f} {theirs:10.1f} {mine / theirs:6.2f}  {tool}")

def size(path):
    with open(path, "rb") as f:
        return len(f.read())
print()
print(f"PNG bytes: ours {size(f'{folder}/ours.png')}, Pillow {len(pillow('PNG'))}, vips {size(f'{folder}/vips.png')}")
with open(f"{folder}/ours.gif", "rb") as f:
    print(f"GIF PSNR: ours {psnr(f.read()):.2f} dB, Pillow median cut {psnr(pillow('GIF')):.2f} dB")
with open("/proc/loadavg") as f:
    print("load average:", " ".join(f.read().split()[:3]))
PY
