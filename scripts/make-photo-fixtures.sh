#!/usr/bin/env bash
# Writes the HEIF, AVIF and WebP test pictures under tests/data/photos/ with
# the formats' own command-line encoders (heif-enc from libheif-examples,
# cwebp from webp), and beside each the reference decode made by the
# formats' own decoders (heif-convert, dwebp) as PNG, which the tests
# compare the program's decoding with. The output is committed; building
# and testing need none of these tools.
#
#   scripts/make-photo-fixtures.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/tests/data/photos
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources: a 64 x 48 photo-like gradient, and the same with an alpha
# ramp from left to right.
python3 - "$work" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(path, width, height, alpha):
    raw = b""
    for y in range(height):
        raw += b"\0"
        for x in range(width):
            r, g, b = x * 255 // (width - 1), y * 255 // (height - 1), 64 + (x * y) % 128
            raw += bytes((r, g, b, 255 - x * 255 // (width - 1))) if alpha else bytes((r, g, b))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                chunk(b"IEND", b""))
png(sys.argv[1] + "/photo.png", 64, 48, False)
png(sys.argv[1] + "/alpha.png", 64, 48, True)
PY

heif-enc -q 80 "$work/photo.png" -o "$out/photo.heic" >/dev/null
heif-enc -q 80 "$work/alpha.png" -o "$out/alpha.heic" >/dev/null
heif-enc -A -q 80 "$work/photo.png" -o "$out/photo.avif" >/dev/null
cwebp -quiet -q 80 "$work/photo.png" -o "$out/photo.webp"
cwebp -quiet -q 80 "$work/alpha.png" -o "$out/alpha.webp"
cwebp -quiet -lossless "$work/alpha.png" -o "$out/lossless.webp"

for picture in photo.heic alpha.heic photo.avif; do
  heif-convert --quiet "$out/$picture" "$out/$picture.png" >/dev/null
done
for picture in photo.webp alpha.webp lossless.webp; do
  dwebp -quiet "$out/$picture" -o "$out/$picture.png"
done
