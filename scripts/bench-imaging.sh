#!/usr/bin/env bash
# Runs the imaging benchmarks and, in the same run and on the same pictures,
# the tools a user would otherwise pick: vips (libvips-tools), Pillow
# (python3-pil) and djpeg (libjpeg-turbo-progs), installed here with apt-get
# for the benchmark only. Prints each figure and the ratio ours / theirs
# (below 1 means faster).
#
#   scripts/bench-imaging.sh [BUILD_DIR]     (default build-bench/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

"$root/scripts/install-packages.sh" libvips-tools python3-pil libjpeg-turbo-progs

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILTARA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target imaging_kernels_bench imaging_codecs_bench blur_bench color_effects_bench >/dev/null

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export QUILTARA_BENCH_DATA=$data QUILTARA_BENCH_BUILD=$build
# Debian's own Python, where python3-pil lives.
python=/usr/bin/python3

# The pictures: photo-like (smooth gradients with noise), made once by Pillow.
"$python" - "$data" <<'PY'
import sys
from PIL import Image, ImageChops
folder = sys.argv[1]
def photo(width, height, seed):
    grad = Image.linear_gradient("L").resize((width, height))
    rad = Image.radial_gradient("L").resize((width, height))
    noise = Image.effect_noise((width, height), 24 + seed)
    return Image.merge("RGB", (grad, rad, ImageChops.add(grad.transpose(Image.FLIP_LEFT_RIGHT), noise, 2)))
photo(6000, 4000, 0).save(f"{folder}/large.ppm")
photo(6000, 4000, 0).save(f"{folder}/photo.jpg", quality=90)
photo(400, 300, 1).save(f"{folder}/small.ppm")
photo(1600, 1200, 2).save(f"{folder}/screen.ppm")
photo(4000, 3000, 3).save(f"{folder}/export.ppm")
PY
vips copy "$data/large.ppm" "$data/large.v"
vips copy "$data/screen.ppm" "$data/screen.v"

for program in imaging_kernels_bench imaging_codecs_bench blur_bench color_effects_bench; do
  "$build/bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$data/$program.json" --benchmark_out_format=json >/dev/null
done

# The other tools, each timed the way it is best measured: vips by its own
# report of the evaluation time (no start-up, no file writing), Pillow in
# process on a picture already decoded, djpeg as a command on the file.
"$python" - "$data" <<'PY'
import json, os, re, statistics, subprocess, sys, time
from PIL import Image
folder = sys.argv[1]

def ours(name):
    for program in ("imaging_kernels_bench", "imaging_codecs_bench", "blur_bench", "color_effects_bench"):
        with open(f"{folder}/{program}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b["name"] == f"{name}/real_time_median":
                    return b["real_time"]
    raise KeyError(name)

def best_of(function, runs=7):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)

def vips_time(arguments, runs=5):
    times = []
    for _ in range(runs):
        out = subprocess.run(["vips"] + arguments + ["--vips-progress"], capture_output=True, text=True, check=True)
        found = re.findall(r"done in ([0-9.]+)s", out.stdout + out.stderr)
        times.append(float(found[-1]) * 1000)
    return statistics.median(times)

def vips_reduce():
    return vips_time(["reduce", f"{folder}/large.v", f"{folder}/reduced.v", "4", "4", "--kernel", "lanczos3"])

def paired_blur(radius, pairs=9):
    """Ours and vips in turn, pair after pair, on a machine whose load
    changes from second to second: our blur in process on the picture in
    memory (Google Benchmark, a few runs), vips by its own report of the
    evaluation (reading its uncompressed .v file, blurring, writing one, no
    start-up). Returns the medians and the median of the pairs' ratios."""
    build = os.environ["QUILTARA_BENCH_BUILD"]
    ours, theirs = [], []
    for _ in range(pairs):
        out = subprocess.run([f"{build}/bench/blur_bench", f"--benchmark_filter=BM_GSBlur_1600x1200_radius{radius}/",
                              "--benchmark_min_time=0.1", "--benchmark_format=json"],
                             capture_output=True, text=True, check=True).stdout
        ours.append(json.loads(out)["benchmarks"][0]["real_time"])
        theirs.append(vips_time(["gaussblur", f"{folder}/screen.v", f"{folder}/blurred.v", str(radius),
                                 "--min-ampl", "0.01"], runs=1))
    ratios = [a / b for a, b in zip(ours, theirs)]
    return statistics.median(ours), statistics.median(theirs), statistics.median(ratios)

def command(arguments):
    return best_of(lambda: subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL), runs=5)

small = Image.open(f"{folder}/small.ppm"); small.load()
screen = Image.open(f"{folder}/screen.ppm"); screen.load()
export = Image.open(f"{folder}/export.ppm"); export.load()
import io
from PIL import ImageOps
# The colour effects on the same 4000 x 3000 picture, which Pillow holds in
# four bytes per pixel as our 32-bit working format does.
export_rgb = export.convert("RGB")
grey_mask = Image.radial_gradient("L").resize(export.size)
under = Image.new("RGB", export.size, (64, 128, 192))
table = [min(255, int(max(v, 1) * (1 + 40 / 255))) for v in range(256)] * 3
rows_effects = [
    ("brightness/contrast 4000x3000", "BM_BrightnessContrast_4000x3000_32bit", "Pillow point (table)",
     best_of(lambda: export_rgb.point(table))),
    ("sepia 4000x3000", "BM_Sepia_4000x3000_32bit", "Pillow grayscale + colorize",
     best_of(lambda: ImageOps.colorize(ImageOps.grayscale(export_rgb), "black", (255, 225, 165)))),
    ("negative 4000x3000", "BM_Negative_4000x3000_32bit", "Pillow invert",
     best_of(lambda: ImageOps.invert(export_rgb))),
    ("mask blend 4000x3000", "BM_MaskBlend_4000x3000_32bit", "Pillow composite",
     best_of(lambda: Image.composite(export_rgb, under, grey_mask))),
    ("transparency 128 4000x3000", "BM_TransparencyBlend_4000x3000_32bit", "Pillow blend",
     best_of(lambda: Image.blend(export_rgb, under, 128 / 255))),
]
rows = rows_effects + [
    ("Lanczos3 6000x4000 -> 1500x1000", "BM_ResampleLanczos3_6000x4000_to_1500x1000", "vips reduce", vips_reduce()),
    ("Lanczos3 400x300 -> 1600x1200", "BM_ResampleLanczos3_400x300_to_1600x1200", "Pillow resize LANCZOS",
     best_of(lambda: small.resize((1600, 1200), Image.LANCZOS))),
    ("bilinear rotation 1600x1200 by 30", "BM_RotateBilinear_1600x1200_by_30", "Pillow rotate BILINEAR",
     best_of(lambda: screen.rotate(30, resample=Image.BILINEAR))),
    ("JPEG decode 6000x4000 reduced", "BM_JpegDecodeReduced_6000x4000", "djpeg -scale 1/4",
     command(["djpeg", "-scale", "1/4", "-outfile", "/dev/null", f"{folder}/photo.jpg"])),
    ("JPEG decode 6000x4000 full", "BM_JpegDecodeFull_6000x4000", "djpeg",
     command(["djpeg", "-outfile", "/dev/null", f"{folder}/photo.jpg"])),
    ("JPEG encode 4000x3000 q90", "BM_JpegEncodeQuality90_4000x3000", "Pillow save JPEG q90",
     best_of(lambda: export.save(io.BytesIO(), "JPEG", quality=90))),
]
print(f"{'task':36} {'ours ms':>9} {'theirs ms':>10} {'ratio':>6}  compared with")
for task, name, tool, theirs in rows:
    mine = ours(name)
    print(f"{task:36} {mine:9.1f} {theirs:10.1f} {mine / theirs:6.2f}  {tool}")
for radius in (3, 8):
    mine, theirs, ratio = paired_blur(radius)
    print(f"{f'Gaussian blur 1600x1200 radius {radius}':36} {mine:9.1f} {theirs:10.1f} {ratio:6.2f}  "
          f"vips gaussblur {radius} --min-ampl 0.01 (9 pairs in turn, median ratio)")
with open("/proc/loadavg") as f:
    print("load average:", " ".join(f.read().split()[:3]))
PY
