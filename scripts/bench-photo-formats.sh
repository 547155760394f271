#!/usr/bin/env bash
# Times the program's HEIC, AVIF and WebP decoding (bench/photo_formats_bench)
# and, in the same run and on the same files, the formats' own tools:
# heif-convert (libheif-examples) and dwebp (webp). The 12-megapixel photo is
# made by Pillow (python3-pil) and encoded with heif-enc and cwebp; missing
# packages are installed with apt-get for the benchmark only. Prints each
# figure and the ratio ours / theirs (below 1 means faster).
#
#   scripts/bench-photo-formats.sh [BUILD_DIR]     (default build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

"$root/scripts/install-packages.sh" python3-pil libheif-examples webp

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTARA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target photo_formats_bench >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export QUILTARA_BENCH_DATA=$data
python=/usr/bin/python3

# A 4032 x 3024 photo-like picture (a phone camera's size): smooth gradients
# with grain in every channel, softened a little as a camera's is, so that
# the encoders keep texture to decode.
"$python" - "$data" <<'PY'
import sys
from PIL import Image, ImageChops, ImageFilter
folder = sys.argv[1]
width, height = 4032, 3024
grad = Image.linear_gradient("L").resize((width, height))
rad = Image.radial_gradient("L").resize((width, height))
flip = grad.transpose(Image.FLIP_LEFT_RIGHT)
grain = [Image.effect_noise((width, height), 40 + 8 * i).filter(ImageFilter.GaussianBlur(0.7)) for i in range(3)]
photo = Image.merge("RGB", [ImageChops.add(base, noise, 2) for base, noise in zip((grad, rad, flip), grain)])
photo.save(f"{folder}/photo.png", compress_level=1)
photo.save(f"{folder}/photo.ppm")
PY
heif-enc -q 80 "$data/photo.png" -o "$data/photo.heic" >/dev/null
heif-enc -A -q 80 -p speed=8 "$data/photo.png" -o "$data/photo.avif" >/dev/null
cwebp -quiet -q 80 "$data/photo.png" -o "$data/photo.webp"

"$build/bench/photo_formats_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$data/ours.json" --benchmark_out_format=json >/dev/null

# The tools, as commands on the file (heif-convert to its cheapest output,
# raw YUV, and to JPEG, its usual one), and dwebp also by its own report of
# the decoding time alone.
"$python" - "$data" <<'PY'
import json, re, statistics, subprocess, sys, time
folder = sys.argv[1]

def ours(name):
    with open(f"{folder}/ours.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b["name"] == f"{name}/real_time_median":
                return b["real_time"]
    raise KeyError(name)

def command(arguments, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)

def dwebp_decode_only(runs=5):
    times = []
    for _ in range(runs):
        out = subprocess.run(["dwebp", "-v", f"{folder}/photo.webp", "-ppm", "-o", f"{folder}/out.ppm"],
                             capture_output=True, text=True, check=True)
        times.append(float(re.search(r"Time to decode picture: ([0-9.]+)s", out.stdout + out.stderr)[1]) * 1000)
    return statistics.median(times)

rows = [
    ("HEIC 12 MP decode, reduced", "BM_HeicDecodeReduced_12MP", "heif-convert to .y4m",
     command(["heif-convert", "--quiet", f"{folder}/photo.heic", f"{folder}/out.y4m"])),
    ("HEIC 12 MP decode, reduced", "BM_HeicDecodeReduced_12MP", "heif-convert to .jpg",
     command(["heif-convert", "--quiet", f"{folder}/photo.heic", f"{folder}/out.jpg"])),
    ("AVIF 12 MP decode, reduced", "BM_AvifDecodeReduced_12MP", "heif-convert to .y4m",
     command(["heif-convert", "--quiet", f"{folder}/photo.avif", f"{folder}/out.y4m"])),
    ("WebP 12 MP decode, full", "BM_WebpDecodeFull_12MP", "dwebp -ppm (command)",
     command(["dwebp", "-quiet", f"{folder}/photo.webp", "-ppm", "-o", f"{folder}/out.ppm"])),
    ("WebP 12 MP decode, full", "BM_WebpDecodeFull_12MP", "dwebp (its decode time)", dwebp_decode_only()),
    ("WebP 12 MP decode, reduced", "BM_WebpDecodeReduced_12MP", "dwebp (its decode time)", dwebp_decode_only()),
    ("WebP 12 MP encode q90", "BM_WebpEncodeQuality90_12MP", "cwebp -q 90",
     command(["cwebp", "-quiet", "-q", "90", f"{folder}/photo.ppm", "-o", f"{folder}/out.webp"])),
]
print(f"{'task':30} {'ours ms':>9} {'theirs ms':>10} {'ratio':>6}  compared with")
for task, name, tool, theirs in rows:
    mine = ours(name)
    print(f"{task:30} {mine:9.1f} {theirs:10.1f} {mine / theirs:6.2f}  {tool}")
PY
